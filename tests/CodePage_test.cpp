// Tests of the legacy code page (932) conversions of the platform layer: lenient decoding and
// encoding with question marks for what the code page cannot hold.
#include <gtest/gtest.h>

#include <string>

#include "PlatformCodePage.h"

namespace {

struct AnsiCase {
  const char* name;
  std::string bytes;
  std::u16string text;
};
const AnsiCase kAnsiDecodeCases[] = {
    {"ASCII", "abc 123", u"abc 123"},
    {"hiragana and kanji", "\x82\xA0\x93\xFA\x96\x7B", u"あ日本"},
    {"trail byte 5C", "\x83\x5C", u"ソ"},
    {"half-width katakana", "\xB6\xC5", u"ｶﾅ"},
    {"lead byte then LF", "\x81\n", u"\uFFFD\n"},
    {"lead byte at the end", "a\x81", u"a\uFFFD"},
    {"undefined pair is one replacement", "\x85\x40z", u"\uFFFDz"},
    {"undefined single bytes", "\xA0\xFD\xFE\xFF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    // Windows code page 932 decodes the byte 0x80 as U+0080; iconv would give U+FFFD.
    {"single byte 80", "a\x80\x82\xA0\x80", u"a\u0080あ\u0080"},
    {"NEC and IBM extensions", "\x87\x40\xED\x40\xFA\x40", u"①纊ⅰ"},
    {"wave dash and minus from their JIS codes", "\x81\x60\x81\x7C", u"～－"},
    {"NUL", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
};

TEST(AnsiToUtf16, DecodesCp932Leniently) {
  for (const auto& c : kAnsiDecodeCases) {
    SCOPED_TRACE(c.name);
    std::u16string out = u">";
    Platform::AnsiToUtf16(c.bytes, out);
    EXPECT_EQ(out, u">" + c.text);
  }
}

const AnsiCase kAnsiEncodeCases[] = {
    {"ASCII", "abc 123", u"abc 123"},
    {"kanji", "\x93\xFA\x96\x7B", u"日本"},
    {"half-width katakana", "\xB6", u"ｶ"},
    {"euro sign is not in CP932", "?", u"€"},
    {"pair outside the BMP", "a?b", u"a\U0001F600b"},
    {"lone surrogate", "?x", u"\xD800x"},
    {"U+0080 back to its byte", "\x80", u"\u0080"},
    {"full-width tilde and minus", "\x81\x60\x81\x7C", u"～－"},
    // Nine characters that iconv maps to JIS codes by a best fit; Windows code page 932 holds
    // none of them.
    {"cent, pound, yen, not sign", "????", u"\u00A2\u00A3\u00A5\u00AC"},
    {"em dash, double bar, overline, minus, wave dash", "a?????b",
     u"a\u2014\u2016\u203E\u2212\u301Cb"},
};

TEST(Utf16ToAnsi, EncodesCp932WithQuestionMarks) {
  for (const auto& c : kAnsiEncodeCases) {
    SCOPED_TRACE(c.name);
    std::string out = ">";
    Platform::Utf16ToAnsi(c.text, out);
    EXPECT_EQ(out, ">" + c.bytes);
  }
}

}  // namespace
