// The SVG writer: number and colour formatting, XML escaping, and element assembly.
#include "Svg.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "Number.h"
#include "Utf.h"

// Builds an SVG document as one growing UTF-8 string. The constructor writes the declaration and
// the root tag, and the stack of open tags then supplies both the indentation and the names for
// the end tags. Numbers pass through SvgNum, attribute values through XmlEscapeUtf8 and element
// text through XmlEscape on their way into the output. Tag and attribute names are written as
// given, so they must already be valid XML names. Finish comes last, as it closes what is open and
// hands the string over.
std::string SvgNum(double v) {
  if (!std::isfinite(v)) NoteNonFiniteWritten();
  if (!std::isfinite(v) || v == 0.0) return "0";
  // Room for the sign, twelve digits, the point, leading zeros and an exponent. The conversion
  // ignores the locale, so the decimal separator is a point everywhere.
  std::array<char, 40> buf{};
  auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::general,
                           SvgNumDigits);
  if (res.ec != std::errc()) return "0";
  return std::string(buf.data(), res.ptr);
}

std::string SvgColor(int32_t rgb) {
  static constexpr char kHex[] = "0123456789abcdef";
  // Red sits in the lowest byte, the reverse of the written order: 0xFF0000 comes out as
  // "#0000ff".
  const auto u = static_cast<uint32_t>(rgb);
  const uint32_t r = u & 0xFFu, g = (u >> 8) & 0xFFu, b = (u >> 16) & 0xFFu;
  std::string s = "#";
  for (uint32_t c : {r, g, b}) {
    s += kHex[c >> 4];
    s += kHex[c & 0xFu];
  }
  return s;
}

namespace {

// Code units that XML 1.0 allows as they stand (surrogates are checked in pairs by the caller).
bool XmlAllowed(char16_t c) {
  if (c < 0x20) return c == u'\t' || c == u'\n' || c == u'\r';
  return c != 0xFFFE && c != 0xFFFF;
}

// The entity or character reference that replaces c, or null when c stands as it is.
const char16_t* XmlReference(char16_t c) {
  switch (c) {
    case u'&':
      return u"&amp;";
    case u'<':
      return u"&lt;";
    case u'>':
      return u"&gt;";
    case u'"':
      return u"&quot;";
    case u'\'':
      return u"&apos;";
    // Written raw in an attribute value, a tab or line break would be turned into a space by the
    // XML parser; a reference survives.
    case u'\t':
      return u"&#9;";
    case u'\n':
      return u"&#10;";
    case u'\r':
      return u"&#13;";
    default:
      return nullptr;
  }
}

}  // namespace

std::string XmlEscape(std::u16string_view s) {
  std::u16string esc;
  esc.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    // A valid pair is copied as a unit and the index moves past its second half, so only unpaired
    // surrogates reach the replacement below.
    if (IsHighSurrogate(c) && i + 1 < s.size() && IsLowSurrogate(s[i + 1])) {
      esc += c;
      esc += s[++i];
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c) || !XmlAllowed(c)) {
      esc += u'\uFFFD';
    } else if (const char16_t* ref = XmlReference(c)) {
      esc += ref;
    } else {
      esc += c;
    }
  }
  return Utf16ToUtf8(esc);
}

std::string XmlEscapeUtf8(std::string_view s) { return XmlEscape(Utf8ToUtf16(s)); }

SvgWriter::SvgWriter(double width, double height) {
  const double w = std::isfinite(width) && width > 0.0 ? width : 0.0;
  const double h = std::isfinite(height) && height > 0.0 ? height : 0.0;
  out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  StartTag("svg", {{"xmlns", "http://www.w3.org/2000/svg"},
                   {"width", w},
                   {"height", h},
                   {"viewBox", "0 0 " + SvgNum(w) + " " + SvgNum(h)}});
  out_ += ">\n";
  // Pushed after the root tag is written, so the root has no indent and its children get two
  // spaces.
  open_.emplace_back("svg");
}

void SvgWriter::StartTag(std::string_view tag, const SvgAttrs& attrs) {
  out_.append(open_.size() * 2, ' ');
  out_ += '<';
  out_ += tag;
  for (const SvgAttr& a : attrs) {
    out_ += ' ';
    out_ += a.name;
    out_ += "=\"";
    out_ += XmlEscapeUtf8(a.value);
    out_ += '"';
  }
}

void SvgWriter::Open(std::string_view tag, const SvgAttrs& attrs) {
  StartTag(tag, attrs);
  out_ += ">\n";
  open_.emplace_back(tag);
}

void SvgWriter::Close() {
  // The root stays open until Finish, so a surplus Close cannot end the document early.
  if (open_.size() <= 1) return;
  // The name is moved out first because pop_back destroys the element.
  const std::string tag = std::move(open_.back());
  open_.pop_back();
  out_.append(open_.size() * 2, ' ');
  out_ += "</" + tag + ">\n";
}

void SvgWriter::Leaf(std::string_view tag, const SvgAttrs& attrs) {
  StartTag(tag, attrs);
  out_ += "/>\n";
}

void SvgWriter::TextElement(std::string_view tag, const SvgAttrs& attrs, std::u16string_view text) {
  StartTag(tag, attrs);
  // No line break or indent goes between the tags and the text, since it would become part of the
  // text.
  out_ += '>';
  out_ += XmlEscape(text);
  out_ += "</";
  out_ += tag;
  out_ += ">\n";
}

std::string SvgWriter::Finish() {
  while (open_.size() > 1) Close();
  // After a first Finish the stack is empty, so a second call adds no end tag and returns an empty
  // string.
  if (!open_.empty()) {
    open_.clear();
    out_ += "</svg>\n";
  }
  std::string doc = std::move(out_);
  // A moved-from string has an unspecified value, so it is emptied explicitly.
  out_.clear();
  return doc;
}
