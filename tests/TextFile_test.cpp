// Tests of TextFile: byte-order marks, validation, lenient legacy decoding, line splitting
// (also across the reader's chunk boundaries), the written encodings and the UTF helpers.
#include "TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform.h"
#include "TestSeams.h"
#include "TestUtil.h"
#include "TextEncoders.h"
#include "Utf.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

/// The reader's chunk size, a MiB; the boundary tests place characters around its multiples.
constexpr size_t kChunk = size_t{1} << 20;

struct Loaded {
  bool ok = false;
  TextEncoding enc = TextEncoding::Utf16BE;
  std::vector<std::u16string> lines;
};

/// Reads path with LoadTextLines, and checks that StreamTextLines reads it alike: the same lines
/// of a file it accepts, false and no encoding for one it rejects (whatever lines came first).
Loaded Load(const std::u16string& path) {
  Loaded r;
  r.ok = LoadTextLines(path, r.enc, [&r](std::u16string_view s) { r.lines.emplace_back(s); });
  Loaded streamed;
  streamed.ok = StreamTextLines(
      path, streamed.enc, [&streamed](std::u16string_view s) { streamed.lines.emplace_back(s); });
  EXPECT_EQ(streamed.ok, r.ok);
  EXPECT_EQ(streamed.enc, r.enc);
  if (r.ok) {
    EXPECT_TRUE(streamed.lines == r.lines);
  }
  return r;
}

/// The UTF-16 bytes of s in the given byte order, without a mark.
std::string Utf16Bytes(std::u16string_view s, bool bigEndian) {
  std::string out;
  for (const char16_t u : s) {
    const char hi = static_cast<char>(u >> 8);
    const char lo = static_cast<char>(u & 0xFF);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
  }
  return out;
}

using Lines = std::vector<std::u16string>;

// ---- Fixture files, one per behaviour ----------------------------------------------------------

struct FixtureCase {
  const char* file;
  bool ok;
  TextEncoding enc;
  Lines lines;
};
const FixtureCase kFixtureCases[] = {
    {"textfile_utf8_bom.txt",
     true,
     TextEncoding::Utf8,
     {u"hp1ln 0 0", u"日本語 text", u"\U0001F600"}},
    {"textfile_utf16le.txt", true, TextEncoding::Utf16LE, {u"lg1", u"日本", u"\U0001F600"}},
    {"textfile_utf16be.txt", true, TextEncoding::Utf16BE, {u"lg1", u"日本", u"\U0001F600"}},
    {"textfile_cp932.txt", true, TextEncoding::Ansi, {u"ch 0 0 1 0 \"文字列ソ表", u"半角ｶﾅ"}},
    {"textfile_mixed_ends.txt", true, TextEncoding::Ansi, {u"crlf", u"cr", u"lf", u"", u"last"}},
    {"textfile_bad_utf8.txt", false, TextEncoding::Ansi, {}},
    {"textfile_odd_utf16.txt", false, TextEncoding::Ansi, {}},
    {"textfile_lone_surrogate_utf16.txt", false, TextEncoding::Ansi, {}},
    // undefined pair 85 40, undefined single FD, lead byte 81 before LF
    {"textfile_cp932_undefined.txt",
     true,
     TextEncoding::Ansi,
     {u"a\uFFFDb", u"\uFFFDc", u"\uFFFD", u"end"}},
    {"textfile_nul.txt",
     true,
     TextEncoding::Ansi,
     {std::u16string(u"a\0b", 3), std::u16string(1, u'\0')}},
    {"textfile_empty.txt", true, TextEncoding::Ansi, {}},
};

TEST(LoadTextLines, ReadsEachFixture) {
  for (const auto& c : kFixtureCases) {
    SCOPED_TRACE(c.file);
    const Loaded r = Load(FixturePath(c.file));
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.enc, c.enc);
    EXPECT_EQ(r.lines, c.lines);
  }
}

TEST(LoadTextLines, MissingFileOrFolderIsUnreadable) {
  TempDir dir;
  const Loaded missing = Load(FixturePath("textfile_no_such_file.txt"));
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.enc, TextEncoding::Ansi);
  EXPECT_TRUE(missing.lines.empty());
  const Loaded folder = Load(Utf8ToUtf16(TEST_DATA_DIR));
  EXPECT_FALSE(folder.ok);
  EXPECT_TRUE(folder.lines.empty());
  // A FIFO made the reader wait for a writer forever; it now counts as unreadable at once.
  if (dir.MakeFifo("pipe")) {
    const Loaded fifo = Load(dir.Name("pipe"));
    EXPECT_FALSE(fifo.ok);
    EXPECT_TRUE(fifo.lines.empty());
  }
}

TEST(LoadTextFile, CollectsTheLinesAndReplacesOldOnes) {
  Lines lines = {u"stale"};
  TextEncoding enc = TextEncoding::Utf16BE;
  EXPECT_TRUE(LoadTextFile(FixturePath("textfile_mixed_ends.txt"), lines, enc));
  EXPECT_EQ(lines, (Lines{u"crlf", u"cr", u"lf", u"", u"last"}));
  EXPECT_EQ(enc, TextEncoding::Ansi);
  EXPECT_FALSE(LoadTextFile(FixturePath("textfile_bad_utf8.txt"), lines, enc));
  EXPECT_TRUE(lines.empty());
}

// ---- Small files built in the test --------------------------------------------------------------

struct BytesCase {
  const char* name;
  std::string bytes;
  bool ok;
  TextEncoding enc;
  Lines lines;
};
const BytesCase kBytesCases[] = {
    // Marks and line ends
    {"UTF-8 mark only", "\xEF\xBB\xBF", true, TextEncoding::Utf8, {}},
    {"UTF-16 LE mark only", "\xFF\xFE", true, TextEncoding::Utf16LE, {}},
    {"UTF-16 BE mark only", "\xFE\xFF", true, TextEncoding::Utf16BE, {}},
    {"half a UTF-8 mark is legacy text", "\xEF\xBB", true, TextEncoding::Ansi, {u"\uFFFD"}},
    {"final line end adds no line", "a\r\n", true, TextEncoding::Ansi, {u"a"}},
    {"final CR adds no line", "a\r", true, TextEncoding::Ansi, {u"a"}},
    {"LF CR is two line ends", "a\n\rb", true, TextEncoding::Ansi, {u"a", u"", u"b"}},
    {"CR CR LF", "\r\r\n", true, TextEncoding::Ansi, {u"", u""}},
    {"mark then line ends", "\xEF\xBB\xBF\r\n\r\n", true, TextEncoding::Utf8, {u"", u""}},
    {"mark is not part of the first line",
     "\xEF\xBB\xBF"
     "abc",
     true,
     TextEncoding::Utf8,
     {u"abc"}},
    {"second mark is text",
     "\xEF\xBB\xBF\xEF\xBB\xBF"
     "a",
     true,
     TextEncoding::Utf8,
     {u"\uFEFF"
      u"a"}},
    // UTF-8 validation
    {"UTF-8 two, three and four bytes",
     "\xEF\xBB\xBF\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80",
     true,
     TextEncoding::Utf8,
     {u"é日\U0001F600"}},
    {"UTF-8 highest code point",
     "\xEF\xBB\xBF\xF4\x8F\xBF\xBF",
     true,
     TextEncoding::Utf8,
     {u"\U0010FFFF"}},
    {"UTF-8 overlong two bytes", "\xEF\xBB\xBF\xC0\xAF", false, TextEncoding::Ansi, {}},
    {"UTF-8 overlong C1", "\xEF\xBB\xBF\xC1\xBF", false, TextEncoding::Ansi, {}},
    {"UTF-8 overlong three bytes", "\xEF\xBB\xBF\xE0\x80\xAF", false, TextEncoding::Ansi, {}},
    {"UTF-8 overlong four bytes", "\xEF\xBB\xBF\xF0\x8F\xBF\xBF", false, TextEncoding::Ansi, {}},
    {"UTF-8 encoded surrogate", "\xEF\xBB\xBF\xED\xA0\x80", false, TextEncoding::Ansi, {}},
    {"UTF-8 above U+10FFFF", "\xEF\xBB\xBF\xF4\x90\x80\x80", false, TextEncoding::Ansi, {}},
    {"UTF-8 F5 lead", "\xEF\xBB\xBF\xF5\x80\x80\x80", false, TextEncoding::Ansi, {}},
    {"UTF-8 lone continuation",
     "\xEF\xBB\xBF"
     "a\x80",
     false,
     TextEncoding::Ansi,
     {}},
    {"UTF-8 FF byte", "\xEF\xBB\xBF\xFF", false, TextEncoding::Ansi, {}},
    {"UTF-8 cut at the end",
     "\xEF\xBB\xBF"
     "ok\r\n\xE6\x97",
     false,
     TextEncoding::Ansi,
     {}},
    {"UTF-8 cut by a line end", "\xEF\xBB\xBF\xE6\x97\r\n", false, TextEncoding::Ansi, {}},
    // UTF-16 validation
    {"UTF-16 LE pair",
     std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6),
     true,
     TextEncoding::Utf16LE,
     {u"\U0001F600"}},
    {"UTF-16 BE CR LF",
     std::string("\xFE\xFF\0a\0\r\0\n\0b", 10),
     true,
     TextEncoding::Utf16BE,
     {u"a", u"b"}},
    {"UTF-16 LE CR only",
     std::string("\xFF\xFE"
                 "a\0\r\0b\0",
                 8),
     true,
     TextEncoding::Utf16LE,
     {u"a", u"b"}},
    {"UTF-16 LE NUL unit",
     std::string("\xFF\xFE\0\0", 4),
     true,
     TextEncoding::Utf16LE,
     {std::u16string(1, u'\0')}},
    {"UTF-16 LE unit 0D0A is no line end",
     std::string("\xFF\xFE\x0A\x0D", 4),
     true,
     TextEncoding::Utf16LE,
     {u"\u0D0A"}},
    {"UTF-16 BE odd length", std::string("\xFE\xFF\0a\0", 5), false, TextEncoding::Ansi, {}},
    {"UTF-16 high surrogate at the end",
     std::string("\xFF\xFE"
                 "a\0\x3D\xD8",
                 6),
     false,
     TextEncoding::Ansi,
     {}},
    {"UTF-16 lone low surrogate",
     std::string("\xFE\xFF\xDE\x00", 4),
     false,
     TextEncoding::Ansi,
     {}},
    {"UTF-16 reversed pair",
     std::string("\xFF\xFE\x00\xDE\x3D\xD8", 6),
     false,
     TextEncoding::Ansi,
     {}},
    // Legacy code page, lenient
    {"CP932 trail bytes in the ASCII range",
     "\x83\x5C\x95\x5C",
     true,
     TextEncoding::Ansi,
     {u"ソ表"}},
    {"CP932 half-width katakana", "\xB1\xDF", true, TextEncoding::Ansi, {u"ｱﾟ"}},
    {"CP932 lead byte before CR LF keeps the line end",
     "\x82\r\nx",
     true,
     TextEncoding::Ansi,
     {u"\uFFFD", u"x"}},
    {"CP932 lead byte before a non-trail byte",
     "\x82\xFDx",
     true,
     TextEncoding::Ansi,
     {u"\uFFFD\uFFFDx"}},
    {"CP932 lead byte before a space", "\x82 x", true, TextEncoding::Ansi, {u"\uFFFD x"}},
    {"CP932 lead byte at the end", "ab\x82", true, TextEncoding::Ansi, {u"ab\uFFFD"}},
    // 0x80 alone is U+0080, as Windows code page 932 decodes it.
    {"CP932 undefined single bytes",
     "\x80\xA0\xFD\xFE\xFF",
     true,
     TextEncoding::Ansi,
     {u"\u0080\uFFFD\uFFFD\uFFFD\uFFFD"}},
    {"CP932 undefined pair then text", "\x85\x40\x93\xFA", true, TextEncoding::Ansi, {u"\uFFFD日"}},
    {"UTF-8 without mark is read as CP932", "\xE6\x97\xA5", true, TextEncoding::Ansi, {u"譌･"}},
};

TEST(LoadTextLines, ReadsOrRejectsSmallFiles) {
  TempDir dir;
  for (const auto& c : kBytesCases) {
    SCOPED_TRACE(c.name);
    const Loaded r = Load(dir.Write("case.txt", c.bytes));
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.enc, c.enc);
    EXPECT_EQ(r.lines, c.lines);
  }
}

// ASCII is skipped sixteen and eight bytes at a time while a marked file is checked: every fault,
// and every valid sequence, after an ASCII run of every length up to 40 is found where it is.
TEST(LoadTextLines, ChecksUtf8AfterAsciiRunsOfEveryLength) {
  const struct {
    const char* name;
    std::string bytes;
    std::u16string text;  // empty: the file is rejected
  } kinds[] = {
      {"two bytes", "\xC3\xA9", u"\u00E9"},       {"four bytes", "\xF0\x9F\x98\x80", u"\U0001F600"},
      {"lone continuation", "\x80", u""},         {"overlong", "\xC0\xAF", u""},
      {"encoded surrogate", "\xED\xA0\x80", u""}, {"above U+10FFFF", "\xF4\x90\x80\x80", u""},
      {"cut by the end", "\xE6\x97", u""},
  };
  TempDir dir;
  for (size_t run = 0; run <= 40; ++run) {
    std::string ascii;
    for (size_t i = 0; i < run; ++i) ascii += static_cast<char>('!' + (i * 5) % 90);
    for (const auto& k : kinds) {
      SCOPED_TRACE(std::string(k.name) + " after " + std::to_string(run) + " ASCII bytes");
      const Loaded r = Load(dir.Write("run.txt", "\xEF\xBB\xBF" + ascii + k.bytes));
      EXPECT_EQ(r.ok, !k.text.empty());
      if (r.ok) {
        EXPECT_EQ(r.lines, Lines{Utf8ToUtf16(ascii) + k.text});
      }
    }
  }
}

// ---- Chunk boundaries and large inputs ---------------------------------------------------------

struct EncodingCase {
  const char* name;
  TextEncoding enc;
  std::string mark;
};
const EncodingCase kEncodings[] = {
    {"UTF-8", TextEncoding::Utf8, "\xEF\xBB\xBF"},
    {"CP932", TextEncoding::Ansi, ""},
    {"UTF-16 LE", TextEncoding::Utf16LE, "\xFF\xFE"},
    {"UTF-16 BE", TextEncoding::Utf16BE, "\xFE\xFF"},
};

std::string EncodeAs(std::u16string_view s, TextEncoding enc) {
  std::string out;
  if (enc == TextEncoding::Utf8) out = Utf16ToUtf8(s);
  if (enc == TextEncoding::Ansi) Platform::Utf16ToAnsi(s, out);
  if (enc == TextEncoding::Utf16LE) out = Utf16Bytes(s, false);
  if (enc == TextEncoding::Utf16BE) out = Utf16Bytes(s, true);
  return out;
}

TEST(LoadTextLines, SplitsCharactersAndLineEndsAtEveryChunkBoundaryOffset) {
  TempDir dir;
  // Characters with multibyte forms in every encoding (trail bytes 5C, half-width katakana,
  // a surrogate pair outside CP932), then a CR LF, then the next line.
  const std::u16string special = u"ソ表ｶ日";
  const std::u16string pair = u"\U0001F600";
  for (const auto& e : kEncodings) {
    const std::u16string tricky = e.enc == TextEncoding::Ansi ? special : special + pair;
    const std::string tail = EncodeAs(tricky + u"\r\nnext" + tricky + u"\r\nlast\r\n", e.enc);
    const std::string unit = EncodeAs(u"a", e.enc);
    const size_t trickyBytes = EncodeAs(tricky, e.enc).size();
    std::string padding;
    for (size_t i = 0; i <= kChunk / unit.size(); ++i) padding += unit;
    // The tricky part starts one unit after the chunk boundary minus `cut` bytes, so the
    // boundary walks from just before it through every byte to just past its CR LF.
    for (size_t cut = 0; cut <= trickyBytes + 3 * unit.size(); cut += unit.size()) {
      SCOPED_TRACE(std::string(e.name) + " cut " + std::to_string(cut));
      const size_t padBytes = kChunk + unit.size() - e.mark.size() - cut;
      const size_t pad = padBytes / unit.size();
      const Loaded r = Load(dir.Write("chunks.txt", e.mark + padding.substr(0, padBytes) + tail));
      ASSERT_TRUE(r.ok);
      EXPECT_EQ(r.enc, e.enc);
      ASSERT_EQ(r.lines.size(), 3u);
      EXPECT_EQ(r.lines[0].size(), pad + tricky.size());
      EXPECT_EQ(r.lines[0].find_first_not_of(u'a'), pad);
      EXPECT_EQ(r.lines[0].substr(pad), tricky);
      EXPECT_EQ(r.lines[1], u"next" + tricky);
      EXPECT_EQ(r.lines[2], u"last");
    }
  }
}

// ---- The first lines of a file ----------------------------------------------------------------

/// Files in memory for one test; reads in pieces of every size that the test sets.
class TextInMemory : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = Platform::SetMemoryFiles(&files_); }
  void TearDown() override {
    Platform::SetMemoryFiles(previous_);
    SetTextFilePieceBytes(0);
  }
  Loaded First(const std::string& bytes, size_t maxLines) {
    files_.Put(u"f.txt", bytes);
    Loaded r;
    r.ok = LoadFirstTextLines(u"f.txt", maxLines, r.enc,
                              [&r](std::u16string_view line) { r.lines.emplace_back(line); });
    return r;
  }
  Loaded All(const std::string& bytes) {
    files_.Put(u"f.txt", bytes);
    return Load(u"f.txt");
  }
  Platform::MemoryFiles files_;
  Platform::MemoryFiles* previous_ = nullptr;
};

const std::string kFirstLinesCases[] = {
    "a\r\nb\r\nc\r\n"s,
    "a\rb\nc"s,
    "\r\n\r\n\n\r\rx"s,
    "\xEF\xBB\xBF"s + "日本\r\n語\n\r\nlast",
    "\xFF\xFE"s + "a\0\r\0\n\0b\0\n\0\r\0\r\0c\0"s,
    "\xFE\xFF"s + "\0a\0\r\0\n\0\n\0b"s,
    "\x93\xFA\x96\x7B\r\n\x83\x5C\n"s,
    ""s,
    "no line end"s,
};

// For every piece size and every count, the lines are the first ones of the whole file's.
TEST_F(TextInMemory, FirstLinesAreTheStartOfAllLines) {
  for (const std::string& bytes : kFirstLinesCases) {
    const Loaded all = All(bytes);
    ASSERT_TRUE(all.ok);
    for (const size_t piece : {1, 2, 3, 7, 64, 0}) {
      SetTextFilePieceBytes(piece);
      for (size_t n = 0; n <= all.lines.size() + 1; ++n) {
        SCOPED_TRACE(::testing::PrintToString(bytes) + " piece " + std::to_string(piece) +
                     " lines " + std::to_string(n));
        const Loaded first = First(bytes, n);
        EXPECT_TRUE(first.ok);
        EXPECT_EQ(first.enc, all.enc);
        const Lines want(all.lines.begin(), all.lines.begin() + static_cast<std::ptrdiff_t>(
                                                                    std::min(n, all.lines.size())));
        EXPECT_EQ(first.lines, want);
      }
    }
  }
}

// A tail that broke the mark's encoding, after the lines that count, made the whole file count as
// unreadable. What follows those lines is now neither read nor checked, so such a tail rejects
// nothing; a fault within the lines still rejects the file.
TEST_F(TextInMemory, FirstLinesIgnoreATailThatBreaksTheMark) {
  struct Case {
    const char* name;
    std::string bytes;
    bool ok;
  };
  const std::string utf8 = "\xEF\xBB\xBF"s;
  const std::string utf16 = "\xFF\xFE"s;
  const Case cases[] = {
      {"UTF-8, bad byte after line 2", utf8 + "a\r\nb\r\n\xFF"s, true},
      {"UTF-8, cut sequence after line 2", utf8 + "a\nb\n\xE3\x81"s, true},
      {"UTF-8, bad byte in line 2", utf8 + "a\r\nb\xFF\r\nc"s, false},
      {"UTF-8, cut sequence before the line end of line 2", utf8 + "a\nb\xE3\x81\nc"s, false},
      {"UTF-16, odd byte after line 2", utf16 + "a\0\n\0b\0\n\0x"s, true},
      {"UTF-16, lone surrogate after line 2", utf16 + "a\0\n\0b\0\r\0\x00\xD8"s, true},
      {"UTF-16, lone surrogate in line 2", utf16 + "a\0\n\0\x00\xD8\n\0"s, false},
  };
  for (const Case& c : cases) {
    for (const size_t piece : {1, 2, 3, 0}) {
      SCOPED_TRACE(std::string(c.name) + ", piece " + std::to_string(piece));
      SetTextFilePieceBytes(piece);
      const Loaded first = First(c.bytes, 2);
      EXPECT_EQ(first.ok, c.ok);
      if (c.ok) {
        EXPECT_EQ(first.lines, (Lines{u"a", u"b"}));
      } else {
        EXPECT_TRUE(first.lines.empty());
      }
    }
  }
}

// A file that shrank while it was read was taken as complete. Whichever way it is read,
// a file whose name gets other bytes while it is read (shorter, longer, or none) is refused.
TEST_F(TextInMemory, AFileThatChangesWhileItIsReadIsRefused) {
  const std::string bytes = "line 1\r\nline 2\r\nline 3\r\nline 4\r\nline 5\r\n";
  for (const std::string& changed : {bytes.substr(0, 10), bytes + "more\r\n", std::string()}) {
    for (const char* how : {"loaded", "streamed", "first lines"}) {
      SCOPED_TRACE(std::string(how) + ", changed to " + std::to_string(changed.size()) + " bytes");
      SetTextFilePieceBytes(8);
      files_.Put(u"f.txt", bytes);
      int reads = 0;
      files_.onRead = [&](const std::u16string& name) {
        if (++reads == 2) files_.Put(name, changed);
      };
      TextEncoding enc = TextEncoding::Utf8;
      const auto none = [](std::u16string_view) {};
      bool ok = false;
      if (how == std::string("loaded")) ok = LoadTextLines(u"f.txt", enc, none);
      if (how == std::string("streamed")) ok = StreamTextLines(u"f.txt", enc, none);
      if (how == std::string("first lines")) ok = LoadFirstTextLines(u"f.txt", 3, enc, none);
      EXPECT_FALSE(ok);
      EXPECT_EQ(enc, TextEncoding::Ansi);
      EXPECT_EQ(LastTextReadFailure(), TextReadFailure::Changed);
      files_.onRead = nullptr;
    }
  }
}

TEST_F(TextInMemory, ReadFailuresSayWhy) {
  TextEncoding enc = TextEncoding::Ansi;
  const auto none = [](std::u16string_view) {};
  EXPECT_FALSE(LoadTextLines(u"none.txt", enc, none));
  EXPECT_EQ(LastTextReadFailure(), TextReadFailure::CannotOpen);
  files_.Put(u"bad.txt",
             "\xEF\xBB\xBF"
             "a\xFF");
  EXPECT_FALSE(StreamTextLines(u"bad.txt", enc, none));
  EXPECT_EQ(LastTextReadFailure(), TextReadFailure::BadEncoding);
  files_.Put(u"good.txt", "a");
  EXPECT_TRUE(LoadTextLines(u"good.txt", enc, none));
  EXPECT_EQ(LastTextReadFailure(), TextReadFailure::None);
}

#ifndef _WIN32
// The same on disk: the file is cut short while the lines of its first pieces are delivered.
TEST(StreamTextLines, RefusesAFileCutShortWhileItIsRead) {
  TempDir dir;
  std::string bytes;
  for (int i = 0; i < 100; ++i) bytes += "line " + std::to_string(i) + "\r\n";
  const std::u16string name = dir.Write("cut.txt", bytes);
  SetTextFilePieceBytes(64);
  TextEncoding enc = TextEncoding::Utf8;
  size_t lines = 0;
  const bool ok = StreamTextLines(name, enc, [&](std::u16string_view) {
    if (++lines == 1) fs::resize_file(dir.File("cut.txt"), 100);
  });
  SetTextFilePieceBytes(0);
  EXPECT_FALSE(ok);
  EXPECT_EQ(LastTextReadFailure(), TextReadFailure::Changed);
  EXPECT_LT(lines, 100u);
}
#endif

TEST(LoadTextLines, ReadsALongLineOfKanjiWithoutAnyBreakByte) {
  // 93 FA repeated: no byte below 0x40 for more than two chunks.
  TempDir dir;
  const std::u16string line(kChunk * 3 / 2, u'日');
  for (const auto& e : kEncodings) {
    SCOPED_TRACE(e.name);
    const Loaded r = Load(dir.Write("kanji.txt", e.mark + EncodeAs(line + u"\r\nx", e.enc)));
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_TRUE(r.lines[0] == line);
    EXPECT_EQ(r.lines[1], u"x");
  }
}

TEST(LoadTextLines, ReadsALineOf100000Fields) {
  TempDir dir;
  std::string line = "pl";
  for (int i = 0; i < 100000; ++i) line += " " + std::to_string(i) + ".5";
  const Loaded r = Load(dir.Write("fields.txt", line + "\r\nend\r\n"));
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_TRUE(r.lines[0] == Utf8ToUtf16(line));
  EXPECT_EQ(r.lines[1], u"end");
}

TEST(LoadTextLines, RejectsBadUtf8FarBehindTheFirstChunkBeforeAnyLine) {
  TempDir dir;
  std::string bytes = "\xEF\xBB\xBF";
  while (bytes.size() < 2 * kChunk + 100) bytes += "sl 1 2 3 4\r\n";
  bytes += "\xED\xBF\xBF\r\n";  // an encoded low surrogate
  int calls = 0;
  TextEncoding enc = TextEncoding::Utf8;
  EXPECT_FALSE(
      LoadTextLines(dir.Write("late.txt", bytes), enc, [&calls](std::u16string_view) { ++calls; }));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(enc, TextEncoding::Ansi);
}

TEST(LoadTextLines, RejectsALoneSurrogateFarBehindTheFirstChunk) {
  TempDir dir;
  std::u16string text;
  while (text.size() < kChunk) text += u"sl 1 2 3 4\r\n";
  text += u"\xDC00";
  int calls = 0;
  TextEncoding enc = TextEncoding::Utf16LE;
  EXPECT_FALSE(LoadTextLines(dir.Write("late16.txt", "\xFF\xFE" + Utf16Bytes(text, false)), enc,
                             [&calls](std::u16string_view) { ++calls; }));
  EXPECT_EQ(calls, 0);
}

TEST(StreamTextLines, StopsAtThePieceThatBreaksTheMark) {
  TempDir dir;
  std::string bytes = "\xEF\xBB\xBF";
  while (bytes.size() < 2 * kChunk + 100) bytes += "sl 1 2 3 4\r\n";
  bytes += "\xC0\x80\r\nafter\r\n";  // an overlong NUL
  size_t lines = 0;
  bool sawAfter = false;
  TextEncoding enc = TextEncoding::Utf8;
  EXPECT_FALSE(StreamTextLines(dir.Write("late.txt", bytes), enc, [&](std::u16string_view s) {
    ++lines;
    sawAfter = sawAfter || s == u"after";
  }));
  EXPECT_EQ(enc, TextEncoding::Ansi);
  EXPECT_GT(lines, 0u);  // the pieces before the fault were delivered
  EXPECT_FALSE(sawAfter);
}

TEST(TextLines, TellTheLineCountBeforeTheFirstLine) {
  TempDir dir;
  struct CountCase {
    const char* name;
    std::string bytes;
    size_t lines;
  };
  std::string big;
  while (big.size() < 3 * kChunk) big += "0 0 10 5\r\n";
  const size_t bigLines = big.size() / 10 + 1;
  const CountCase cases[] = {
      {"CR LF", "a\r\nb\r\nc", 3},
      {"LF and a final line end", "a\nb\n", 3},
      {"CR", "a\rb", 2},
      {"empty", "", 1},
      {"three MiB of lines alike", big, bigLines},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string path = dir.Write("count.txt", c.bytes);
    for (const bool stream : {false, true}) {
      size_t told = 0;
      size_t delivered = 0;
      TextEncoding enc;
      const auto onLine = [&](std::u16string_view) {
        EXPECT_NE(told, 0u);  // told before the first line
        ++delivered;
      };
      const auto onCount = [&told](size_t n) { told = n; };
      ASSERT_TRUE(stream ? StreamTextLines(path, enc, onLine, onCount)
                         : LoadTextLines(path, enc, onLine, onCount));
      // LoadTextLines counts the whole file; StreamTextLines estimates from its first piece,
      // which is the whole file when it fits.
      const size_t piece = TextFilePieceBytes();
      if (!stream || c.bytes.size() < piece) {
        EXPECT_EQ(told, c.lines);
      } else if (piece >= kChunk) {
        EXPECT_NEAR(static_cast<double>(told), static_cast<double>(c.lines), c.lines * 0.01);
      }
      EXPECT_LE(delivered, told);
    }
  }
}

// ---- Writing ----------------------------------------------------------------------------------

TEST(EncodeTextLines, WritesUtf8WithMarkAndCrLfAfterEveryLine) {
  EXPECT_EQ(EncodeTextLines({u"hp1ln", u"日本", u""}, true),
            "\xEF\xBB\xBFhp1ln\r\n\xE6\x97\xA5\xE6\x9C\xAC\r\n\r\n");
  EXPECT_EQ(EncodeTextLines({}, true), "\xEF\xBB\xBF");
  EXPECT_EQ(EncodeTextLines({u"\U0001F600\xD800"}, true),
            "\xEF\xBB\xBF\xF0\x9F\x98\x80\xEF\xBF\xBD\r\n");
}

TEST(EncodeTextLines, WritesCp932WithQuestionMarksForWhatItCannotHold) {
  EXPECT_EQ(EncodeTextLines({u"lg1", u"日本ソｶ"}, false),
            "lg1\r\n\x93\xFA\x96\x7B\x83\x5C\xB6\r\n");
  EXPECT_EQ(EncodeTextLines({}, false), "");
  EXPECT_EQ(EncodeTextLines({u"a\U0001F600b€"}, false), "a?b?\r\n");
}

// A minus sign U+2212 in a comment was written to a reply in code page 932 as "?": a character the
// code page lacks now goes as its nearest form, and one without a form as "?" still.
TEST(AppendEncoded, LegacyCodePageWritesTheNearestFormOfWhatItLacks) {
  const struct {
    const char* name;
    std::u16string text;
    std::string bytes;
  } cases[] = {
      {"minus sign in a comment", u"h#壁 \u221212",
       "h#\x95\xC7 \x81\x7C"
       "12"},
      {"wave dash and no-break space", u"1\u301C3\u00A0m",
       "1\x81\x60"
       "3 m"},
      {"a form after a long ASCII run", u"0123456789abcdefgh\u00E9", "0123456789abcdefghe"},
      {"forms side by side", u"\u2016\u2014\u00A5", "\x81\x61\x81\x5C\x81\x8F"},
      {"no form: still a question mark", u"5€\U0001F600", "5??"},
      {"hyphen U+2010 stays itself", u"\u2010", "\x81\x5D"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out = ">";
    AppendEncoded(c.text, TextEncoding::Ansi, out);
    EXPECT_EQ(out, ">" + c.bytes);
  }
}

TEST(AppendEncoded, UnicodeEncodingsKeepWhatCodePage932Lacks) {
  const std::u16string text = u"\u2212\u301C\u00E9";
  std::string utf8, le, be;
  AppendEncoded(text, TextEncoding::Utf8, utf8);
  AppendEncoded(text, TextEncoding::Utf16LE, le);
  AppendEncoded(text, TextEncoding::Utf16BE, be);
  EXPECT_EQ(utf8, "\xE2\x88\x92\xE3\x80\x9C\xC3\xA9");
  EXPECT_EQ(le, "\x12\x22\x1C\x30\xE9\x00"s);
  EXPECT_EQ(be, "\x22\x12\x30\x1C\x00\xE9"s);
}

TEST(EncodeTextLines, RoundTripsThroughLoadTextFile) {
  TempDir dir;
  const Lines lines = {u"hp1ln 0 0", u"", u"ch 0 0 1 0 \"文字ｶﾅソ", std::u16string(u"n\0l", 3)};
  for (const bool utf8 : {true, false}) {
    SCOPED_TRACE(utf8 ? "UTF-8" : "CP932");
    Lines back;
    TextEncoding enc = TextEncoding::Utf16BE;
    ASSERT_TRUE(LoadTextFile(dir.Write("round.txt", EncodeTextLines(lines, utf8)), back, enc));
    EXPECT_EQ(back, lines);
    EXPECT_EQ(enc, utf8 ? TextEncoding::Utf8 : TextEncoding::Ansi);
  }
}

// ---- UTF helpers ------------------------------------------------------------------------------

struct Utf8Case {
  const char* name;
  std::string bytes;
  std::u16string text;
};
const Utf8Case kUtf8Cases[] = {
    {"empty", "", u""},
    {"ASCII", "abc", u"abc"},
    {"two bytes", "\xC3\xA9", u"é"},
    {"three bytes", "\xE6\x97\xA5", u"日"},
    {"four bytes", "\xF0\x9F\x98\x80", u"\U0001F600"},
    {"NUL", std::string(1, '\0'), std::u16string(1, u'\0')},
};

TEST(Utf8, ConvertsBothWays) {
  for (const auto& c : kUtf8Cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8ToUtf16(c.bytes), c.text);
    EXPECT_EQ(Utf16ToUtf8(c.text), c.bytes);
  }
}

struct LenientCase {
  const char* name;
  std::string bytes;
  std::u16string text;
};
const LenientCase kLenientCases[] = {
    {"overlong",
     "a\xC0\xAF"
     "b",
     u"a\uFFFD\uFFFDb"},
    {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
    {"cut three-byte form",
     "\xE6\x97"
     "x",
     u"\uFFFDx"},
    {"cut at the end", "x\xF0\x9F\x98", u"x\uFFFD"},
    {"lone continuation", "\x80", u"\uFFFD"},
    {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
};

TEST(Utf8ToUtf16, ReplacesEachMalformedPart) {
  for (const auto& c : kLenientCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8ToUtf16(c.bytes), c.text);
  }
}

// A file name that is no UTF-8 became U+FFFD and so named another file. Names keep
// their bytes: each byte that starts no well-formed sequence becomes U+DC80..U+DCFF and back.
TEST(NameBytes, KeepEveryByteThroughUtf16) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u16string units;
  };
  const Case cases[] = {
      {"ASCII", "plan 1.txt", u"plan 1.txt"},
      {"UTF-8", "図面.txt", u"図面.txt"},
      {"Latin-1 byte", "caf\xE9", u"caf\xDCE9"},
      {"CP932 bytes", "\x82\xA0", u"\xDC82\xDCA0"},
      {"cut sequence at the end", "a\xE3\x81", u"a\xDCE3\xDC81"},
      {"encoded surrogate", "\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"},
      {"overlong slash", "\xC0\xAF", u"\xDCC0\xDCAF"},
      {"pair whose low half looks like an escaped byte", "\xF0\x90\x82\x80", u"\xD800\xDC80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NameBytesToUtf16(c.bytes), c.units);
    EXPECT_EQ(Utf16ToNameBytes(c.units), c.bytes);
  }
  // Every byte pair round-trips.
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      const std::string bytes{static_cast<char>(a), static_cast<char>(b), 'x'};
      ASSERT_EQ(Utf16ToNameBytes(NameBytesToUtf16(bytes)), bytes) << a << " " << b;
    }
  }
  // A lone surrogate that stands for no byte is written as U+FFFD.
  EXPECT_EQ(Utf16ToNameBytes(u"\xD800x"), "\xEF\xBF\xBDx");
}

TEST(Utf16ToUtf8, ReplacesLoneSurrogates) {
  EXPECT_EQ(Utf16ToUtf8(u"\xD800"
                        u"a"),
            "\xEF\xBF\xBD"
            "a");
  EXPECT_EQ(Utf16ToUtf8(u"a\xDC00"), "a\xEF\xBF\xBD");
  EXPECT_EQ(Utf16ToUtf8(u"\xD83D"), "\xEF\xBF\xBD");
}

struct Utf8EncodeCase {
  const char* name;
  std::u16string text;
  std::string want;
};

// Each ASCII run, each character and each surrogate half is written by its own step, so the rows
// put a pair, a waiting high surrogate and a run of multibyte characters against ASCII on both
// sides.
const Utf8EncodeCase kUtf8EncodeCases[] = {
    {"ASCII only", u"lc 1.5", "lc 1.5"},
    {"two- and three-byte characters", u"é日本", "\xC3\xA9\xE6\x97\xA5\xE6\x9C\xAC"},
    {"pair between ASCII", u"a\U0001F600b",
     "a\xF0\x9F\x98\x80"
     "b"},
    {"high surrogate, then a pair", u"\xD800\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
    {"high surrogate after a multibyte character, at the end", u"日\xD83D",
     "\xE6\x97\xA5\xEF\xBF\xBD"},
    {"low surrogate before ASCII", u"\xDE00x", "\xEF\xBF\xBDx"},
};

TEST(AppendUtf8, WritesEachCharacterAndAppendsToWhatIsThere) {
  for (const auto& c : kUtf8EncodeCases) {
    SCOPED_TRACE(c.name);
    std::string out = "head:";
    AppendUtf8(c.text, out);
    EXPECT_EQ(out, "head:" + c.want);
  }
}

}  // namespace
