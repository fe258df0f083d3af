// Tests of PackedLines: every code unit comes back as stored, the table grows in slots of a
// thousand lines, and the file bytes in each encoding equal those of EncodeTextLines.
#include "PackedLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "LineStream.h"
#include "TextEncoders.h"
#include "Utf.h"

namespace {

using Lines = std::vector<std::u16string>;

struct LineCase {
  const char* name;
  std::u16string line;
};
// The rows aim at places where a line changes its kind of character: digits to letters, ASCII to
// wide, a pair split at a run's limit, halves of pairs that must survive unpaired. The lone high
// surrogate is written as two literals, since the hex escape would otherwise swallow the following
// 1. The line with NUL passes its length 7, as it would otherwise end at the NUL. Keep the
// block-long line last: the large-table test treats it apart from the rest.
const LineCase kLineCases[] = {
    {"empty", u""},
    {"numbers", u"33069.929 -36651.785 5817.2 0"},
    {"odd count of digits", u"1"},
    {"key and hexadecimal", u"lgA"},
    {"solid colour", u"lc10 16711680"},
    {"exponent", u"1E-5 2.5E+20"},
    {"text after a quote", u"ch 1 2 3 4 \"洋室 6.0帖"},
    {"font", u"cn\"$ＭＳ ゴシック"},
    {"surrogate pair", u"\U0001F600"},
    {"pair cut by the 32-unit run limit", std::u16string(31, u'日') + u"\U0001F600x"},
    {"lone high surrogate",
     u"a\xD800"
     u"1"},
    {"lone low surrogate", u"\xDC00"},
    {"high surrogate at the end", u"x\xDBFF"},
    {"NUL, CR and LF inside", std::u16string(u"a\0b\rc\nd", 7)},
    {"control and DEL", u"\t\x1F\x7F"},
    {"long ASCII run", std::u16string(100, u'z')},
    {"long digit run", std::u16string(101, u'7')},
    {"Latin-1 and half-width kana", u"é ｶﾅ"},
    {"longer than a block", std::u16string(PackedLines::kBlockBytes, u'字')},
};

Lines AllCaseLines() {
  Lines lines;
  for (const auto& c : kLineCases) lines.push_back(c.line);
  return lines;
}

void AppendAll(PackedLines& t, const Lines& lines) {
  for (const auto& line : lines) t.Append(line);
}

/// Everything that Encode hands to its sink, joined.
std::string Encoded(const PackedLines& t, size_t count, TextEncoding enc) {
  std::string all;
  EXPECT_TRUE(t.Encode(count, enc, [&all](std::string_view piece) {
    all.append(piece);
    return true;
  }));
  return all;
}

std::string Utf16File(const Lines& lines, bool bigEndian) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const auto& line : lines) {
    // Builds the bytes from code units without decoding, so lone surrogates pass through
    // unchanged. 日 is 0x65E5 and gives 65 E5 in big-endian order, E5 65 in little-endian.
    for (const char16_t u : line + u"\r\n") {
      const char hi = static_cast<char>(u >> 8);
      const char lo = static_cast<char>(u & 0xFF);
      out += bigEndian ? hi : lo;
      out += bigEndian ? lo : hi;
    }
  }
  return out;
}

TEST(PackedLines, GivesEveryLineBackAsStored) {
  PackedLines t;
  for (const auto& c : kLineCases) {
    t.Append(c.line);
  }
  ASSERT_EQ(t.Lines(), std::size(kLineCases));
  // Forward, backward, then forward again: the walk from the last line found must not matter.
  for (size_t i = 0; i < t.Lines(); ++i) {
    SCOPED_TRACE(kLineCases[i].name);
    EXPECT_TRUE(t.Line(i) == kLineCases[i].line);
  }
  // The condition tests before it decrements, so the unsigned index ends at 0 without wrapping.
  // Going backward asks each time for a line before the last one found, which a walk that only
  // moves forward could not serve.
  for (size_t i = t.Lines(); i-- > 0;) {
    SCOPED_TRACE(kLineCases[i].name);
    EXPECT_TRUE(t[i] == kLineCases[i].line);
  }
  EXPECT_TRUE(t.Line(t.Lines()).empty());
  EXPECT_TRUE(t.Line(5000).empty());
}

TEST(PackedLines, GrowsInSlotsOfAThousandLinesAcrossBlocks) {
  PackedLines t;
  EXPECT_EQ(t.size(), 0u);
  EXPECT_TRUE(t.empty());
  // Long enough lines that the table spans many blocks.
  Lines lines;
  for (int i = 0; i < 5003; ++i) {
    // The run of fives cycles every 97 lines and the letter every 26, so a text repeats only after
    // 2522 lines. A lookup that is off by a few lines therefore cannot match by chance.
    lines.push_back(u"L" + std::u16string(static_cast<size_t>(i % 97), u'5') + u" " +
                    std::u16string(1, static_cast<char16_t>(u'a' + i % 26)));
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    t.Append(lines[i]);
    if (i + 1 == 1 || i + 1 == 1000) {
      EXPECT_EQ(t.size(), 1000u) << i;
    }
    if (i + 1 == 1001) {
      EXPECT_EQ(t.size(), 2000u);
    }
  }
  EXPECT_EQ(t.size(), 6000u);
  EXPECT_GT(t.capacity(), 2 * PackedLines::kBlockBytes);
  for (const size_t i : {4999u, 0u, 1000u, 999u, 3001u, 5002u, 2500u, 2501u, 2499u}) {
    EXPECT_TRUE(t.Line(i) == lines[i]) << i;
  }
}

TEST(PackedLines, ResizeCutsOffOrPadsWithEmptyLines) {
  PackedLines t;
  AppendAll(t, {u"a", u"1 2", u"日本", u"z"});
  t.Resize(2);
  EXPECT_EQ(t.Lines(), 2u);
  EXPECT_TRUE(t.Line(2).empty());
  t.Append(u"new");
  EXPECT_TRUE(t.Line(1) == u"1 2");
  EXPECT_TRUE(t.Line(2) == u"new");
  t.Resize(1500);
  // Padding adds real empty lines, so Lines() is 1500 and the next Append lands at index 1500,
  // though size() rounds up to 2000.
  EXPECT_EQ(t.Lines(), 1500u);
  EXPECT_EQ(t.size(), 2000u);
  EXPECT_TRUE(t.Line(1499).empty());
  t.Append(u"x");
  EXPECT_TRUE(t.Line(1500) == u"x");
  t.Resize(0);
  EXPECT_EQ(t.Lines(), 0u);
  EXPECT_EQ(t.size(), 0u);
}

TEST(PackedLines, ReleaseFreesEverything) {
  PackedLines t;
  AppendAll(t, {u"lc3", u"0 0 10 5"});
  ASSERT_GT(t.capacity(), 0u);
  t.Release();
  EXPECT_EQ(t.capacity(), 0u);
  EXPECT_EQ(t.Lines(), 0u);
  EXPECT_TRUE(t.empty());
  t.Append(u"again");
  EXPECT_TRUE(t.Line(0) == u"again");
}

TEST(PackedLines, NumberLinesTakeAboutHalfTheirUtf8) {
  PackedLines t;
  size_t utf8 = 0;
  for (int i = 0; i < 20000; ++i) {
    const std::u16string line = u"33069.929 36651.785 " + Utf8ToUtf16(std::to_string(i)) + u" -1.5";
    // The line is pure ASCII, so its units equal its UTF-8 bytes, and 2 more stand for CR and LF.
    // With i = 12345 that makes 30 + 2 = 32 bytes, for which the table may use about 19 on
    // average.
    utf8 += line.size() + 2;
    t.Append(line);
  }
  EXPECT_LT(t.capacity(), utf8 * 6 / 10);
}

TEST(PackedLines, EncodesLikeTheTextFileWriter) {
  const Lines lines = AllCaseLines();
  PackedLines t;
  AppendAll(t, lines);
  EXPECT_EQ(Encoded(t, lines.size(), TextEncoding::Utf8), EncodeTextLines(lines, true));
  EXPECT_EQ(Encoded(t, lines.size(), TextEncoding::Ansi), EncodeTextLines(lines, false));
  EXPECT_EQ(Encoded(t, lines.size(), TextEncoding::Utf16LE), Utf16File(lines, false));
  EXPECT_EQ(Encoded(t, lines.size(), TextEncoding::Utf16BE), Utf16File(lines, true));
}

// The legacy code page's writer takes ASCII from the packed lines a few thousand bytes at a time
// and hands other characters to the encoder together: runs longer than such a step, on both
// sides of characters it encodes, a surrogate pair and one with a nearest form among them.
TEST(PackedLines, EncodesLongAsciiAroundJapaneseInTheLegacyCodePage) {
  const Lines lines = {
      std::u16string(20001, u'5') + u"日\xD83D\xDE00" + std::u16string(9000, u'q') + u"−",
      u"洋室" + std::u16string(5000, u' ') + u"6.0帖",
      std::u16string(PackedLines::kBlockBytes / 2, u'x') + u"ｶﾅ"};
  PackedLines t;
  AppendAll(t, lines);
  EXPECT_EQ(Encoded(t, lines.size(), TextEncoding::Ansi), EncodeTextLines(lines, false));
}

TEST(PackedLines, EncodesTheFirstCountLinesAndEmptySlotsBeyond) {
  PackedLines t;
  AppendAll(t, {u"lc3", u"0 0 10 5", u"日"});
  EXPECT_EQ(Encoded(t, 2, TextEncoding::Ansi), "lc3\r\n0 0 10 5\r\n");
  // A count above the stored lines writes the rest as empty ones: three lines and a count of 5 end
  // in two bare CR LF pairs. The bytes E6 97 A5 are 日.
  EXPECT_EQ(Encoded(t, 5, TextEncoding::Utf8),
            "\xEF\xBB\xBFlc3\r\n0 0 10 5\r\n\xE6\x97\xA5\r\n\r\n\r\n");
  EXPECT_EQ(Encoded(t, 4, TextEncoding::Utf16LE),
            Utf16File({u"lc3", u"0 0 10 5", u"日", u""}, false));
  const PackedLines none;
  EXPECT_EQ(Encoded(none, 2, TextEncoding::Ansi), "\r\n\r\n");
  // The UTF-8 mark is written even for no lines, while the legacy code page has none, so its
  // output for two empty slots is only line ends.
  EXPECT_EQ(Encoded(none, 0, TextEncoding::Utf8), "\xEF\xBB\xBF");
}

TEST(PackedLines, EncodesInPiecesAndStopsWhenTheSinkRefuses) {
  PackedLines t;
  Lines lines;
  // Each line is 16 ASCII characters, 3 bytes for 日 and 2 for the line end, so the table encodes
  // to 21 * 200000 = 4200000 bytes of UTF-8, enough for several pieces.
  for (int i = 0; i < 200000; ++i) lines.push_back(u"1234.5 -6789.25 " + std::u16string(1, u'日'));
  AppendAll(t, lines);
  std::string all;
  size_t pieces = 0;
  ASSERT_TRUE(t.Encode(lines.size(), TextEncoding::Utf8, [&](std::string_view piece) {
    EXPECT_LE(piece.size(), PackedLines::kWriteBytes + 2 * PackedLines::kBlockBytes);
    all.append(piece);
    ++pieces;
    return true;
  }));
  EXPECT_GT(pieces, 2u);
  EXPECT_EQ(all, EncodeTextLines(lines, true));
  size_t calls = 0;
  // After one refusal Encode gives up at once: it returns false and does not call the sink again,
  // so a failed write is not followed by more output.
  EXPECT_FALSE(t.Encode(lines.size(), TextEncoding::Ansi, [&calls](std::string_view) {
    ++calls;
    return false;
  }));
  EXPECT_EQ(calls, 1u);
}

// Characters of numbers are packed eight at a time where all eight are such characters: a line
// of every length up to 24, broken at every place by another character, comes back as stored.
TEST(PackedLines, NumberRunsBrokenAtEveryPlaceComeBack) {
  const std::u16string alphabet = u"0123456789.- ";
  const std::u16string breakers[] = {u"x", u"\u00E9", u"\u65E5", std::u16string(1, u'\0')};
  Lines lines;
  for (size_t length = 0; length <= 24; ++length) {
    std::u16string plain;
    // 5 and 13 share no factor, so 13 characters in a row are all different, and adding length
    // shifts the start. Length 8 takes index 8, 0, 5 and 10 first, which gives "805.".
    for (size_t i = 0; i < length; ++i) plain += alphabet[(i * 5 + length) % alphabet.size()];
    lines.push_back(plain);
    for (size_t at = 0; at < length; ++at) {
      // Each breaker replaces one character and keeps the length, so a break falls on every
      // position within a group of eight. The NUL is built by count, as a string made from its
      // literal would be empty.
      for (const std::u16string& b : breakers)
        lines.push_back(plain.substr(0, at) + b + plain.substr(at + 1));
    }
  }
  PackedLines t;
  AppendAll(t, lines);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (t.Line(i) != lines[i]) {
      ADD_FAILURE() << "line " << i << ": " << Utf16ToUtf8(lines[i]);
      return;
    }
  }
  EXPECT_TRUE(Encoded(t, lines.size(), TextEncoding::Utf8) == EncodeTextLines(lines, true));
  EXPECT_TRUE(Encoded(t, lines.size(), TextEncoding::Utf16LE) == Utf16File(lines, false));
}

// A table past kLargeAfterBytes keeps its further lines in blocks of huge pages, which go out in
// parts: runs of code units cut by a part's end, and lines cut off inside such a block, come back
// whole.
TEST(PackedLines, LargeTableKeepsAndEncodesEveryLine) {
  const Lines cases = AllCaseLines();
  Lines lines;
  for (size_t i = 0; lines.size() < 400000; ++i) {
    lines.push_back(cases[i % (cases.size() - 1)] + u" " + Utf8ToUtf16(std::to_string(i)));
    if (i % 50000 == 0) lines.push_back(cases.back());
  }
  PackedLines t;
  AppendAll(t, lines);
  // The checks below mean something only if the table has reached the large blocks, several of
  // them, so the test ends here if it has not.
  ASSERT_GT(t.capacity(), PackedLines::kLargeAfterBytes + 3 * PackedLines::kLargeBlockBytes);
  // 997 shares no factor with the 18 cases that cycle, so the sample meets every kind of line
  // among them.
  for (size_t i = 0; i < lines.size(); i += 997) EXPECT_TRUE(t.Line(i) == lines[i]) << i;
  EXPECT_TRUE(t.Line(lines.size() - 1) == lines.back());
  size_t largest = 0;
  std::string all;
  ASSERT_TRUE(t.Encode(lines.size(), TextEncoding::Utf8, [&](std::string_view piece) {
    largest = std::max(largest, piece.size());
    all.append(piece);
    return true;
  }));
  EXPECT_LE(largest, PackedLines::kWriteBytes + 2 * PackedLines::kBlockBytes);
  EXPECT_TRUE(all == EncodeTextLines(lines, true));
  EXPECT_TRUE(Encoded(t, lines.size(), TextEncoding::Ansi) == EncodeTextLines(lines, false));
  EXPECT_TRUE(Encoded(t, lines.size(), TextEncoding::Utf16BE) == Utf16File(lines, true));
  // Cut off inside a large block, then go on.
  const size_t keep = lines.size() - 12345;
  t.Resize(keep);
  lines.resize(keep);
  lines.push_back(u"after the cut 日本");
  t.Append(lines.back());
  EXPECT_TRUE(t.Line(keep) == lines.back());
  EXPECT_TRUE(t.Line(keep - 1) == lines[keep - 1]);
  EXPECT_TRUE(Encoded(t, lines.size(), TextEncoding::Utf16LE) == Utf16File(lines, false));
  t.Release();
  EXPECT_EQ(t.capacity(), 0u);
}

// ---- Writing as the lines come ---------------------------------------------------------------

TEST(LineStream, WritesTheBytesOfTheTablesEncode) {
  Lines lines = AllCaseLines();
  for (int i = 0; i < 60000; ++i) lines.push_back(u"1234.5 -6789.25 " + std::u16string(1, u'日'));
  PackedLines t;
  AppendAll(t, lines);
  for (const TextEncoding enc :
       {TextEncoding::Utf8, TextEncoding::Ansi, TextEncoding::Utf16LE, TextEncoding::Utf16BE}) {
    SCOPED_TRACE(static_cast<int>(enc));
    std::string all;
    size_t pieces = 0;
    LineStream stream(enc, [&](std::string_view piece) {
      all.append(piece);
      ++pieces;
      return true;
    });
    for (const auto& line : lines) ASSERT_TRUE(stream.Append(line));
    // The stream may still hold lines that have not filled a piece, so the output is complete only
    // after Finish.
    ASSERT_TRUE(stream.Finish());
    EXPECT_EQ(stream.Lines(), lines.size());
    EXPECT_GT(pieces, 1u);
    EXPECT_TRUE(all == Encoded(t, lines.size(), enc));
  }
}

TEST(LineStream, StopsWhenTheSinkRefuses) {
  size_t calls = 0;
  LineStream stream(TextEncoding::Utf8, [&calls](std::string_view) {
    ++calls;
    return false;
  });
  // The line is as long as the write limit, so the first Append already has to hand a piece to the
  // sink and meets the refusal.
  const std::u16string line(PackedLines::kWriteBytes, u'x');
  EXPECT_FALSE(stream.Append(line));
  EXPECT_FALSE(stream.Append(line));
  EXPECT_FALSE(stream.Finish());
  // The refusal sticks: the second Append and Finish fail without another call. Lines() still
  // counts both lines, so it says how many were offered, not how many were written.
  EXPECT_EQ(calls, 1u);
  EXPECT_EQ(stream.Lines(), 2u);
  LineStream empty(TextEncoding::Ansi, [&calls](std::string_view) { return ++calls > 0; });
  EXPECT_TRUE(empty.Finish());
  EXPECT_EQ(calls, 1u);  // nothing to hand on: no mark in the legacy code page
}

}  // namespace
