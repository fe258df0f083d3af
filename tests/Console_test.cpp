// Tests of jwc's console streams: UTF-8 passed on as wide text in whole characters, whatever the
// flushes cut, and standard streams that keep their own buffers where they are no console. The
// console itself is tested under Wine with a terminal (tests/WindowsConsole.sh).
#include "Console.h"

#include <gtest/gtest.h>

#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "Platform.h"
#include "Utf.h"

namespace {

/// Collects the pieces that a Utf8ToWideBuf passes on.
struct Pieces {
  std::vector<std::u16string> list;
  bool fail = false;

  Utf8ToWideBuf::Sink Sink() {
    return [this](std::u16string_view text) {
      list.emplace_back(text);
      return !fail;
    };
  }
  std::u16string Joined() const {
    std::u16string all;
    for (const auto& p : list) all += p;
    return all;
  }
};

struct WideCase {
  const char* name;
  std::vector<std::string> writes;  // each write is followed by a flush
  std::u16string want;
};

const WideCase kWideCases[] = {
    {"ASCII and LF pass unchanged", {"jwc: done\n"}, u"jwc: done\n"},
    {"Japanese in one write", {"\xE9\x9D\xA2\xE5\x8F\x96 \xE5\xA4\x96\xE5\xA3\x81"}, u"面取 外壁"},
    {"three-byte character cut after its first byte",
     {"a\xE9",
      "\x9D\xA2"
      "b"},
     u"a面b"},
    {"three-byte character cut after its second byte", {"\xE9\x9D", "\xA2"}, u"面"},
    {"four-byte character cut after every byte",
     {"\xF0", "\x9F", "\x98", "\x80", "!"},
     u"\U0001F600!"},
    {"malformed byte",
     {"a\xFF"
      "b"},
     u"a\uFFFDb"},
    {"lead byte followed by one that cannot continue it", {"\xE9", "A"}, u"\uFFFDA"},
    {"second byte outside the lead's range", {"\xE0\x80", "A"}, u"\uFFFD\uFFFDA"},
    {"stray continuation byte", {"\x80"}, u"\uFFFD"},
    {"encoded surrogate", {"\xED\xA0", "\x80"}, u"\uFFFD\uFFFD\uFFFD"},
    {"sequence still unfinished at the end", {"a\xE9\x9D"}, u"a\uFFFD"},
    {"empty writes", {"", "x", ""}, u"x"},
};

}  // namespace

TEST(Utf8ToWideBuf, PassesOnWholeCharactersWhateverTheFlushesCut) {
  for (const auto& c : kWideCases) {
    SCOPED_TRACE(c.name);
    Pieces pieces;
    Utf8ToWideBuf buf(pieces.Sink());
    std::ostream os(&buf);
    for (const std::string& w : c.writes) os << w << std::flush;
    EXPECT_TRUE(buf.Finish());
    EXPECT_TRUE(os.good());
    EXPECT_EQ(pieces.Joined(), c.want);
    // No piece splits a surrogate pair, which the console would show as two broken halves.
    for (const auto& p : pieces.list) {
      ASSERT_FALSE(p.empty());
      EXPECT_FALSE(IsLowSurrogate(p.front()));
      EXPECT_FALSE(IsHighSurrogate(p.back()));
    }
  }
}

TEST(Utf8ToWideBuf, HoldsTextUntilAFlush) {
  Pieces pieces;
  Utf8ToWideBuf buf(pieces.Sink());
  std::ostream os(&buf);
  os << "dump " << 42 << '\n';
  EXPECT_TRUE(pieces.list.empty());
  os.flush();
  ASSERT_EQ(pieces.list.size(), 1u);
  EXPECT_EQ(pieces.list[0], u"dump 42\n");
}

TEST(Utf8ToWideBuf, LongOutputGoesOutInWholePiecesWithoutAFlush) {
  // 100,000 three-byte characters without a flush: the buffer passes them on as it fills, and
  // every piece ends on a whole character although the pieces are not a multiple of three.
  const std::string men = "\xE9\x9D\xA2";
  Pieces pieces;
  Utf8ToWideBuf buf(pieces.Sink());
  std::ostream os(&buf);
  for (int i = 0; i < 100000; ++i) os << men << (i % 7 == 0 ? "\n" : "");
  EXPECT_GT(pieces.list.size(), 1u);
  EXPECT_TRUE(buf.Finish());
  const std::u16string all = pieces.Joined();
  EXPECT_EQ(all.find(kReplacement), std::u16string::npos);
  std::u16string want;
  for (int i = 0; i < 100000; ++i) want += (i % 7 == 0) ? u"面\n" : u"面";
  EXPECT_EQ(all, want);
}

TEST(Utf8ToWideBuf, FailedWriteMarksTheStreamBad) {
  Pieces pieces;
  pieces.fail = true;
  Utf8ToWideBuf buf(pieces.Sink());
  std::ostream os(&buf);
  os << "x" << std::flush;
  EXPECT_TRUE(os.bad());
}

// Under the tests the standard streams go to files or pipes, never to a console window: they keep
// their own buffers, so redirected output stays the same bytes as before.
TEST(ConsoleStreams, RedirectedStreamsKeepTheirOwnBuffers) {
  std::streambuf* const out = std::cout.rdbuf();
  std::streambuf* const err = std::cerr.rdbuf();
  {
    const ConsoleStreams console;
    EXPECT_EQ(console.OutputIsConsole(), Platform::IsConsole(Platform::StdStream::Output));
    EXPECT_EQ(console.ErrorIsConsole(), Platform::IsConsole(Platform::StdStream::Error));
    EXPECT_EQ(std::cout.rdbuf() == out, !console.OutputIsConsole());
    EXPECT_EQ(std::cerr.rdbuf() == err, !console.ErrorIsConsole());
  }
  EXPECT_EQ(std::cout.rdbuf(), out);
  EXPECT_EQ(std::cerr.rdbuf(), err);
}

TEST(ConsoleStreams, WritingToAStreamThatIsNoConsoleFails) {
  // A file or pipe takes bytes only; POSIX terminals take the bytes as well.
  if (Platform::IsConsole(Platform::StdStream::Output)) GTEST_SKIP() << "stdout is a console";
  EXPECT_FALSE(Platform::WriteConsoleText(Platform::StdStream::Output, u"面取"));
}
