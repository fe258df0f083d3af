// Tests of the nearest code page 932 forms: the table against the platform's own encoder, the
// search that finds them in long text, and the safe batch-file line.
#include "Cp932Forms.h"

#include <gtest/gtest.h>

#include <string>

#include "CodePage932.h"
#include "PlatformCodePage.h"
#include "Utf.h"

namespace {

/// The bytes the platform's legacy encoder gives for text, nearest forms not applied.
std::string PlatformAnsi(std::u16string_view text) {
  std::string out;
  Platform::Utf16ToAnsi(text, out);
  return out;
}

// Every key is a character that code page 932 lacks, and every form one that it holds: a key the
// code page held would change text for nothing, a form it lacked would still come out as "?".
TEST(Cp932Forms, EveryKeyIsLackingAndEveryFormIsHeld) {
  for (const Cp932Form& f : kCp932Forms) {
    SCOPED_TRACE(static_cast<int>(f.from));
    EXPECT_EQ(PlatformAnsi(std::u16string(1, f.from)), "?");
    const std::string form = PlatformAnsi(std::u16string(1, f.to));
    EXPECT_NE(form, "?");
    EXPECT_FALSE(form.empty());
  }
}

TEST(Cp932Forms, EveryBestFitCharacterHasAForm) {
  for (const char16_t c : Cp932::kNotInWindows932) {
    SCOPED_TRACE(static_cast<int>(c));
    EXPECT_TRUE(NearestCp932Form(c).has_value());
  }
}

struct FormCase {
  const char* name;
  char16_t c;
  std::optional<char16_t> want;
};

const FormCase kFormCases[] = {
    {"minus sign", u'\u2212', u'－'},
    {"wave dash", u'\u301C', u'～'},
    {"double vertical line", u'\u2016', u'∥'},
    {"em dash", u'\u2014', u'―'},
    {"cent", u'\u00A2', u'￠'},
    {"pound", u'\u00A3', u'￡'},
    {"not sign", u'\u00AC', u'￢'},
    {"yen", u'\u00A5', u'￥'},
    {"overline", u'\u203E', u'￣'},
    {"broken bar", u'\u00A6', u'￤'},
    {"no-break space", u'\u00A0', u' '},
    {"en quad", u'\u2000', u' '},
    {"thin space", u'\u2009', u' '},
    {"hair space", u'\u200A', u' '},
    {"narrow no-break space", u'\u202F', u' '},
    {"medium mathematical space", u'\u205F', u' '},
    {"non-breaking hyphen", u'\u2011', u'-'},
    {"en dash", u'\u2013', u'-'},
    {"A grave", u'À', u'A'},
    {"A ring", u'Å', u'A'},
    {"C cedilla", u'Ç', u'C'},
    {"O stroke", u'Ø', u'O'},
    {"u umlaut", u'ü', u'u'},
    {"n tilde", u'ñ', u'n'},
    {"y umlaut, the last Latin-1 letter", u'ÿ', u'y'},
    // Code page 932 holds these: they keep themselves.
    {"hyphen U+2010 is in code page 932", u'\u2010', std::nullopt},
    {"multiplication sign", u'×', std::nullopt},
    {"division sign", u'÷', std::nullopt},
    {"full-width minus", u'－', std::nullopt},
    {"ideographic space", u'\u3000', std::nullopt},
    {"kanji", u'壁', std::nullopt},
    {"ASCII", u'a', std::nullopt},
    // Lacking, but no one character stands for them.
    {"AE ligature", u'Æ', std::nullopt},
    {"sharp s", u'ß', std::nullopt},
    {"thorn", u'þ', std::nullopt},
    {"euro sign", u'€', std::nullopt},
    {"zero width space", u'\u200B', std::nullopt},
};

TEST(NearestCp932Form, GivesTheFormOfWhatCodePage932Lacks) {
  for (const FormCase& c : kFormCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NearestCp932Form(c.c), c.want);
  }
}

// Every position of a form in long ASCII text, across the thirty-two, eight and four code units
// the search skips at a time and the tail after them, and in Japanese text.
TEST(FindCp932Form, FindsTheFirstFormAtEveryPosition) {
  constexpr size_t kLength = 77;
  for (size_t at = 0; at < kLength; ++at) {
    SCOPED_TRACE(at);
    std::u16string ascii(kLength, u'7');
    ascii[at] = u'\u2212';
    EXPECT_EQ(FindCp932Form(ascii), at);
    std::u16string japanese(kLength, u'壁');
    japanese[at] = u'\u00A0';
    EXPECT_EQ(FindCp932Form(japanese), at);
    // A code unit from U+0080 on without a form stops no search.
    std::u16string mixed(kLength, u'\u0080');
    mixed[at] = u'é';
    EXPECT_EQ(FindCp932Form(mixed), at);
  }
  const std::u16string none = u"lc3 0 0 10 5 ch \"壁－×\u2010";
  EXPECT_EQ(FindCp932Form(none), none.size());
  EXPECT_EQ(FindCp932Form(u""), 0u);
  const std::u16string two = u"a\u2212bbbbbbbbbbbbb\u301C";
  EXPECT_EQ(FindCp932Form(two, 0), 1u);
  EXPECT_EQ(FindCp932Form(two, 2), two.size() - 1);
  EXPECT_EQ(FindCp932Form(two, two.size()), two.size());
  EXPECT_EQ(FindCp932Form(two, two.size() + 5), two.size());
}

struct SafeLineCase {
  const char* name;
  std::u16string text;
  std::u16string want;
};

const SafeLineCase kSafeLineCases[] = {
    {"plain", u"Tesuri ⑤ 外壁 150", u"Tesuri ⑤ 外壁 150"},
    {"empty", u"", u""},
    // "%" expands even in a REM line; a "^" at the end joins the next line into it.
    {"percent", u"勾配 5%", u"勾配 5％"},
    {"percent pair that cmd would expand", u"%PATH%", u"％PATH％"},
    {"caret at the end", u"上^", u"上＾"},
    {"line breaks", u"外壁\r\n150\n\r", u"外壁150"},
    {"tab and other controls", u"a\tb\x01\x1F\x7F\u0085\u0080\u009Fc", u"abc"},
    {"line and paragraph separators", u"a\u2028b\u2029c", u"abc"},
    {"minus sign", u"\u221212", u"－12"},
    {"wave dash and no-break space", u"1\u301C3\u00A0m", u"1～3 m"},
    {"Latin letters with diacritics", u"Fa\u00E7ade Caf\u00E9", u"Facade Cafe"},
    {"emoji left out", u"壁\U0001F600!", u"壁!"},
    {"lone surrogates left out",
     u"a\xD800"
     u"b\xDC00",
     u"ab"},
    {"euro has no form", u"5€", u"5"},
    {"hyphen and circled numbers stay", u"‐①⑳", u"‐①⑳"},
    {"what cmd reads elsewhere stays", u"a&b|c<d>e!\"#", u"a&b|c<d>e!\"#"},
};

TEST(Cp932SafeLine, KeepsWhatABatchFileLineMayHold) {
  for (const SafeLineCase& c : kSafeLineCases) {
    SCOPED_TRACE(c.name);
    const std::u16string line = Cp932SafeLine(c.text);
    EXPECT_EQ(line, c.want);
    // The line is code page 932 through and through, and safe once is safe for good.
    EXPECT_EQ(PlatformAnsi(line).find('?'), std::string::npos);
    EXPECT_EQ(Cp932SafeLine(line), line);
  }
}

}  // namespace
