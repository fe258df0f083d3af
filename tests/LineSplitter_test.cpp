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

}  // namespace
