// Tests of the SVG writer: number and colour forms, XML escaping, and documents that a strict
// XML parser accepts and reads back unchanged.
#include "Svg.h"

#include <gtest/gtest.h>

#include <limits>

#include "SvgDom.h"
#include "Utf.h"

namespace {

// One row of the SvgNum table: the double passed in and the exact text expected back.
struct NumCase {
  const char* name;
  double v;
  const char* want;
};
// The rows pin twelve significant digits: 1/3 is cut to 0.333333333333, while 123456789012 has
// exactly twelve digits and so still prints without an exponent. 1e-7 shows that exponent form is
// accepted for small values. NaN, the infinities and negative zero must all come out as a plain
// "0".
const NumCase kNumCases[] = {
    {"whole", 100.0, "100"},
    {"fraction", 12.5, "12.5"},
    {"negative", -3.0, "-3"},
    {"twelve significant digits", 1.0 / 3.0, "0.333333333333"},
    {"large", 123456789012.0, "123456789012"},
    {"small", 1e-7, "1e-07"},
    {"negative zero", -0.0, "0"},
    {"NaN", std::numeric_limits<double>::quiet_NaN(), "0"},
    {"infinity", std::numeric_limits<double>::infinity(), "0"},
    {"minus infinity", -std::numeric_limits<double>::infinity(), "0"},
};

TEST(SvgNum, WritesShortFiniteNumbers) {
  for (const auto& c : kNumCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SvgNum(c.v), c.want);
  }
}

struct ColorCase {
  const char* name;
  int32_t rgb;
  const char* want;
};
// Colours are packed with red in the lowest byte, the reverse of the order in "#rrggbb". For
// 0x123456 red is 0x56, green 0x34 and blue 0x12, which gives "#563412". In 0x7F0000FF the top
// byte is dropped and only red remains.
const ColorCase kColorCases[] = {
    {"red is the lowest byte", 255, "#ff0000"},        {"green", 65280, "#00ff00"},
    {"blue is the highest byte", 16711680, "#0000ff"}, {"mixed", 0x123456, "#563412"},
    {"bits above 24 ignored", 0x7F0000FF, "#ff0000"},  {"black", 0, "#000000"},
};

TEST(SvgColor, UnpacksRedGreenBlue) {
  for (const auto& c : kColorCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SvgColor(c.rgb), c.want);
  }
}

// Two expectations are kept because the written form and the parsed form differ: references such
// as &lt; turn back into their characters, but a character replaced by U+FFFD stays replaced.
struct EscapeCase {
  const char* name;
  std::u16string text;
  std::string escaped;  // as written
  std::string parsed;   // as a strict parser reads it back
};
// Tab, line feed and carriage return must be written as character references, since an XML parser
// turns the raw characters into spaces inside an attribute value. The NUL row uses the count
// constructor because a literal would end at its first NUL and give an empty string.
const EscapeCase kEscapeCases[] = {
    {"markup characters", u"<a & \"b\" 'c'>", "&lt;a &amp; &quot;b&quot; &apos;c&apos;&gt;",
     "<a & \"b\" 'c'>"},
    {"already an entity", u"&amp;", "&amp;amp;", "&amp;"},
    {"tab, line feed, carriage return", u"a\tb\nc\rd", "a&#9;b&#10;c&#13;d", "a\tb\nc\rd"},
    {"control character", u"a\x01z", "a\xEF\xBF\xBDz", "a\xEF\xBF\xBDz"},
    {"NUL", std::u16string(1, u'\0'), "\xEF\xBF\xBD", "\xEF\xBF\xBD"},
    {"non-characters FFFE and FFFF", u"\uFFFE\uFFFF", "\xEF\xBF\xBD\xEF\xBF\xBD",
     "\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"lone high surrogate", std::u16string{0xD83D, u'x'}, "\xEF\xBF\xBDx", "\xEF\xBF\xBDx"},
    {"lone low surrogate", std::u16string{0xDE00}, "\xEF\xBF\xBD", "\xEF\xBF\xBD"},
    {"surrogate pair", std::u16string{0xD83D, 0xDE00}, "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    {"Japanese", u"面取", "\xE9\x9D\xA2\xE5\x8F\x96", "\xE9\x9D\xA2\xE5\x8F\x96"},
};

TEST(XmlEscape, EscapesMarkupAndReplacesWhatXmlCannotHold) {
  for (const auto& c : kEscapeCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(XmlEscape(c.text), c.escaped);
  }
}

// Each case as element text and as an attribute value: a strict parser accepts the document
// and reads the text back.
TEST(SvgWriter, TextAndAttributesSurviveAStrictParser) {
  for (const auto& c : kEscapeCases) {
    SCOPED_TRACE(c.name);
    SvgWriter w(10, 10);
    // The attribute value is passed as UTF-8 and the element text as UTF-16, so both input forms
    // are covered. Utf16ToUtf8 has already replaced lone surrogates in the attribute, but markup
    // and control characters are still left to the writer.
    w.TextElement("text", {{"data-v", Utf16ToUtf8(c.text)}}, c.text);
    const XmlDoc doc = ParseXml(w.Finish());
    ASSERT_TRUE(doc.ok()) << doc.error;
    // Stops the test before children[0] is read from an empty list.
    ASSERT_EQ(doc.root->children.size(), 1u);
    EXPECT_EQ(doc.root->children[0]->text, c.parsed);
    EXPECT_EQ(doc.root->children[0]->Attr("data-v"), c.parsed);
  }
}

TEST(SvgWriter, RootCarriesSizeAndViewBox) {
  SvgWriter w(640.5, 480);
  const XmlDoc doc = ParseXml(w.Finish());
  ASSERT_TRUE(doc.ok()) << doc.error;
  EXPECT_EQ(doc.root->name, "svg");
  EXPECT_EQ(doc.root->Attr("xmlns"), "http://www.w3.org/2000/svg");
  EXPECT_EQ(doc.root->Attr("width"), "640.5");
  EXPECT_EQ(doc.root->Attr("height"), "480");
  EXPECT_EQ(doc.root->Attr("viewBox"), "0 0 640.5 480");
}

// NaN covers the non-finite width and -5 the negative height; the viewBox must show the same
// corrected values as the two attributes.
TEST(SvgWriter, NonFiniteOrNegativeSizeBecomesZero) {
  SvgWriter w(std::numeric_limits<double>::quiet_NaN(), -5);
  const XmlDoc doc = ParseXml(w.Finish());
  ASSERT_TRUE(doc.ok()) << doc.error;
  EXPECT_EQ(doc.root->Attr("width"), "0");
  EXPECT_EQ(doc.root->Attr("height"), "0");
  EXPECT_EQ(doc.root->Attr("viewBox"), "0 0 0 0");
}

// Both groups are left open on purpose, so Finish has to close inner, outer and the root. The line
// is written before inner opens and is therefore its sibling, while the circle lands inside inner.
TEST(SvgWriter, NestsElementsAndFinishClosesWhatIsOpen) {
  SvgWriter w(1, 1);
  w.Open("g", {{"id", "outer"}});
  w.Leaf("line", {{"x1", 1.5}, {"y1", -2.0}});
  w.Open("g", {{"id", "inner"}});
  w.Leaf("circle", {{"r", 3.0}});
  const XmlDoc doc = ParseXml(w.Finish());
  ASSERT_TRUE(doc.ok()) << doc.error;
  ASSERT_EQ(doc.root->children.size(), 1u);
  const XmlNode& outer = *doc.root->children[0];
  EXPECT_EQ(outer.Attr("id"), "outer");
  ASSERT_EQ(outer.children.size(), 2u);
  EXPECT_EQ(outer.children[0]->name, "line");
  EXPECT_EQ(outer.children[0]->Attr("y1"), "-2");
  EXPECT_EQ(outer.children[1]->Attr("id"), "inner");
  ASSERT_EQ(outer.children[1]->children.size(), 1u);
  EXPECT_EQ(outer.children[1]->children[0]->Attr("r"), "3");
}

// If a surplus Close ended the root, the rect would follow it as a second top-level element and
// the parse would fail.
TEST(SvgWriter, ExtraCloseLeavesTheRootOpen) {
  SvgWriter w(1, 1);
  w.Close();
  w.Close();
  w.Leaf("rect");
  const XmlDoc doc = ParseXml(w.Finish());
  ASSERT_TRUE(doc.ok()) << doc.error;
  ASSERT_EQ(doc.root->children.size(), 1u);
  EXPECT_EQ(doc.root->children[0]->name, "rect");
}

// Attribute numbers follow the same rule as SvgNum: infinity becomes "0".
TEST(SvgWriter, NonFiniteAttributeNumberIsWrittenAsZero) {
  SvgWriter w(1, 1);
  w.Leaf("circle", {{"r", std::numeric_limits<double>::infinity()}});
  const XmlDoc doc = ParseXml(w.Finish());
  ASSERT_TRUE(doc.ok()) << doc.error;
  EXPECT_EQ(doc.root->children[0]->Attr("r"), "0");
}

}  // namespace
