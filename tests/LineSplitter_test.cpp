// Tests of LineSplitter: the same lines whatever pieces the bytes arrive in, in every encoding.
#include "LineSplitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform.h"
#include "Utf.h"

namespace {

using Lines = std::vector<std::u16string>;

/// The lines of bytes fed in pieces of size bytes (the last one shorter).
Lines Split(std::string_view bytes, TextEncoding enc, size_t skip, size_t size) {
  Lines lines;
  const std::function<void(std::u16string_view)> onLine = [&lines](std::u16string_view s) {
    lines.emplace_back(s);
  };
  LineSplitter splitter(enc, skip, onLine);
  for (size_t k = 0; k < bytes.size(); k += size) splitter.Feed(bytes.substr(k, size));
  splitter.Finish();
  return lines;
}

std::string Utf16Le(std::u16string_view s) {
  std::string out;
  for (const char16_t u : s) {
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
  }
  return out;
}

std::string Ansi(std::u16string_view s) {
  std::string out;
  Platform::Utf16ToAnsi(s, out);
  return out;
}

struct PieceCase {
  const char* name;
  TextEncoding enc;
  std::string bytes;
  size_t skip;
  Lines want;
};

const std::u16string kText = u"ソ表ｶ日 1.5\r\n\r\nx\U0001F600y\rz\n\nlast";
const Lines kTextLines = {u"ソ表ｶ日 1.5", u"", u"x\U0001F600y", u"z", u"", u"last"};
const Lines kAnsiLines = {u"ソ表ｶ日 1.5", u"", u"x?y", u"z", u"", u"last"};

const PieceCase kPieceCases[] = {
    {"UTF-8 with its mark", TextEncoding::Utf8, "\xEF\xBB\xBF" + Utf16ToUtf8(kText), 3, kTextLines},
    {"UTF-16 LE with its mark", TextEncoding::Utf16LE, "\xFF\xFE" + Utf16Le(kText), 2, kTextLines},
    {"legacy code page", TextEncoding::Ansi, Ansi(kText), 0, kAnsiLines},
    {"broken UTF-8 and a cut sequence at the end",
     TextEncoding::Utf8,
     "a\xC3(b\r\n\xE6\x97",
     0,
     {u"a\uFFFD(b", u"\uFFFD"}},
    {"odd UTF-16 byte at the end",
     TextEncoding::Utf16LE,
     std::string("a\0\r\0\n\0b", 7),
     0,
     {u"a", u"\uFFFD"}},
    {"CR LF split by every piece", TextEncoding::Ansi, "\r\n\r\n\r", 0, {u"", u"", u""}},
};

TEST(LineSplitter, GivesTheSameLinesWhateverThePieces) {
  for (const auto& c : kPieceCases) {
    for (size_t size = 1; size <= c.bytes.size(); ++size) {
      SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(size));
      EXPECT_EQ(Split(c.bytes, c.enc, c.skip, size), c.want);
    }
  }
}

/// Lines of text split at CR LF, CR or LF, written plainly as the reference: a final line end
/// adds no empty line.
Lines ReferenceLines(std::u16string_view text) {
  Lines lines;
  std::u16string line;
  bool any = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    if (u != u'\r' && u != u'\n') {
      line += u;
      any = true;
      continue;
    }
    lines.push_back(line);
    line.clear();
    any = false;
    if (u == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
  }
  if (any) lines.push_back(line);
  return lines;
}

// A CR LF that ends a piece swallowed the LF that starts the next one ("5\r\n\nX" in
// 3-byte pieces gave two lines). Every text of up to six characters drawn from a letter, a
// two-byte character, CR and LF, so that each line end meets every piece boundary, in every
// encoding and every piece size, must give the lines of the whole text.
TEST(LineSplitter, LineEndsAtEveryPieceBoundaryGiveTheWholeTextsLines) {
  const std::u16string alphabet = u"a\u3042\r\n";
  const struct {
    const char* name;
    TextEncoding enc;
  } encodings[] = {{"UTF-8", TextEncoding::Utf8},
                   {"legacy code page", TextEncoding::Ansi},
                   {"UTF-16 LE", TextEncoding::Utf16LE}};
  for (const auto& e : encodings) {
    for (size_t length = 1; length <= 6; ++length) {
      size_t combinations = 1;
      for (size_t i = 0; i < length; ++i) combinations *= alphabet.size();
      for (size_t code = 0; code < combinations; ++code) {
        std::u16string text;
        for (size_t i = 0, c = code; i < length; ++i, c /= alphabet.size()) {
          text += alphabet[c % alphabet.size()];
        }
        const std::string bytes = e.enc == TextEncoding::Utf8      ? Utf16ToUtf8(text)
                                  : e.enc == TextEncoding::Utf16LE ? Utf16Le(text)
                                                                   : Ansi(text);
        const Lines want = ReferenceLines(text);
        for (size_t size = 1; size <= bytes.size(); ++size) {
          const Lines got = Split(bytes, e.enc, 0, size);
          if (got != want) {
            ADD_FAILURE() << e.name << ", " << bytes.size() << " bytes in pieces of " << size
                          << ", code " << code;
            return;
          }
        }
      }
    }
  }
}

// ASCII is widened in blocks of sixteen and eight bytes: a run of every length up to 40,
// stopped at every place by each kind of stop (a line end, a character of two or three bytes,
// the end of the text), in pieces that cut the blocks anywhere, gives the text's lines.
TEST(LineSplitter, AsciiRunsOfEveryLengthStopWhereTheyEnd) {
  const std::u16string stops[] = {u"\n", u"\r", u"\r\n", u"\u3042", u"\u00E9", u""};
  const struct {
    const char* name;
    TextEncoding enc;
  } encodings[] = {{"UTF-8", TextEncoding::Utf8}, {"legacy code page", TextEncoding::Ansi}};
  for (const auto& e : encodings) {
    for (size_t run = 0; run <= 40; ++run) {
      for (const std::u16string& stop : stops) {
        std::u16string text;
        for (size_t i = 0; i < run; ++i) text += static_cast<char16_t>(u' ' + (i * 7) % 95);
        text += stop + u"tail 12.5";
        if (e.enc == TextEncoding::Ansi && stop == u"\u00E9") continue;  // not in CP932
        const std::string bytes = e.enc == TextEncoding::Utf8 ? Utf16ToUtf8(text) : Ansi(text);
        const Lines want = ReferenceLines(text);
        for (const size_t size : {size_t{1}, size_t{7}, size_t{16}, size_t{17}, bytes.size()}) {
          if (Split(bytes, e.enc, 0, size) != want) {
            ADD_FAILURE() << e.name << ", run " << run << ", stop " << Utf16ToUtf8(stop)
                          << ", pieces of " << size;
            return;
          }
        }
      }
    }
  }
}

TEST(LineSplitter, KeepsTheEmptyLineAfterACrLfThatEndsAPiece) {
  EXPECT_EQ(Split("5\r\n\nX", TextEncoding::Ansi, 0, 3), (Lines{u"5", u"", u"X"}));
  EXPECT_EQ(Split("5\r\n\nX", TextEncoding::Utf8, 0, 3), (Lines{u"5", u"", u"X"}));
}

}  // namespace
