// Tests of the output queue: SendMem, StopJwwGaibu, the reply written as it is made, and the
// exchange-file writer (SaveTempFile).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include "Context.h"
#include "Number.h"
#include "TestUtil.h"

#if __has_include(<sys/resource.h>)
#include <sys/resource.h>

#include <csignal>
// Guards the file-size-limit test at the end, which needs setrlimit and SIGXFSZ.
#define TESURI_HAVE_RLIMIT 1
#endif

namespace {

TEST(SendMem, GrowsInBlocksOfAThousandAndKeepsOrder) {
  TJGdata g;
  for (int32_t i = 1; i <= 2001; ++i) {
    g.SendMem(u"L" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)));
    if (i == 1 || i == 1000) {
      EXPECT_EQ(g.t_Mem.size(), 1000u) << i;
    }
    if (i == 1001 || i == 2000) {
      EXPECT_EQ(g.t_Mem.size(), 2000u) << i;
    }
  }
  EXPECT_EQ(g.t_MemN, 2001);
  EXPECT_EQ(g.t_Mem.size(), 3000u);
  EXPECT_EQ(g.t_Mem[0], u"L1");
  EXPECT_EQ(g.t_Mem[1999], u"L0");
  EXPECT_EQ(g.t_Mem[2000], u"L1");
  EXPECT_TRUE(g.t_Mem[2001].empty());
}

TEST(SendMem, CountSetBeyondTheTableDoesNotWriteOutside) {
  TJGdata g;
  g.t_MemN = 1500;  // public field set by hand, table still empty
  g.SendMem(u"x");
  EXPECT_EQ(g.t_MemN, 1501);
  // A fatal check, because the next one indexes slot 1500 and would read outside a shorter table.
  ASSERT_GE(g.t_Mem.size(), 1501u);
  EXPECT_EQ(g.t_Mem[1500], u"x");
}

TEST(StopJwwGaibu, DiscardsTheQueueButKeepsTheWriterState) {
  TJGdata g;
  g.S_Init();
  g.S_Col(3, 0);
  g.StopJwwGaibu();
  EXPECT_EQ(g.t_MemN, 0);
  // Capacity rather than size: the slots must be given back, not just emptied.
  EXPECT_EQ(g.t_Mem.capacity(), 0u);
  // Colour 3 is still the writer's current colour, so asking for it again queues nothing, while
  // colour 4 below does produce a line.
  g.S_Col(3, 0);
  EXPECT_EQ(g.t_MemN, 0);
  g.S_Col(4, 0);
  EXPECT_EQ(QueueText(g), "lc4\n");
}

// ---- File writer -----------------------------------------------------------------------------

void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
  // Binary mode keeps "\r\n" as given on Windows, and the temporary stream closes at the end of
  // the statement, so the bytes are in the file on return.
  std::ofstream(p, std::ios::binary) << bytes;
}

/// A fresh folder per test, removed afterwards.
// ---- The reply written as it is made ----------------------------------------------------------

/// The bytes EncodeReply gives in enc.
std::string Reply(const TJGdata& g, TextEncoding enc) {
  std::string out;
  EXPECT_TRUE(g.EncodeReply(enc, [&out](std::string_view piece) {
    out.append(piece);
    return true;
  }));
  return out;
}

// Each case runs on two objects, one that queues and one that streams, and their bytes are
// compared; no expected text is stored here.
struct StreamCase {
  const char* name;
  std::function<void(TJGdata&)> before;  ///< queued before the stream opens
  std::function<void(TJGdata&)> act;
};

const StreamCase kStreamCases[] = {
    {"lines of every kind", [](TJGdata&) {},
     [](TJGdata& g) {
       g.S_LGrp(3);
       g.S_Line(0, 0, 1.5, -2);
       // \xD800 is a high surrogate with no partner, since x follows it. The test asks that both
       // paths encode it alike, not which bytes it becomes.
       g.S_Text(0, 0, 0, 1, 0, u"日本語 \xD800x");
       g.SendMem(u"");
     }},
    {"count set forward by hand", [](TJGdata&) {},
     [](TJGdata& g) {
       g.SendMem(u"a");
       // "a" is in slot 0 and "b" goes to slot 10, so slots 1 to 9 were skipped and the stream has
       // to account for them as the queue does.
       g.t_MemN = 10;
       g.SendMem(u"b");
     }},
    {"count set beyond the last block of slots", [](TJGdata&) {},
     [](TJGdata& g) {
       g.SendMem(u"a");
       g.SendMem(u"b");
       // Two lines take one block of 1000 slots, so a count of 1500 points past the table. No line
       // follows, which leaves EndReplyStream to make up the difference.
       g.t_MemN = 1500;
     }},
    {"nothing queued", [](TJGdata&) {}, [](TJGdata&) {}},
    {"lines queued before the stream opens", [](TJGdata& g) { g.SendMem(u"first"); },
     [](TJGdata& g) { g.SendMem(u"second"); }},
};

TEST(ReplyStream, WritesWhatTheQueueWouldHaveWritten) {
  for (const StreamCase& c : kStreamCases) {
    for (const TextEncoding enc :
         {TextEncoding::Utf8, TextEncoding::Ansi, TextEncoding::Utf16LE, TextEncoding::Utf16BE}) {
      SCOPED_TRACE(std::string(c.name) + ", encoding " + std::to_string(static_cast<int>(enc)));
      TJGdata queued;
      queued.S_Init();
      c.before(queued);
      c.act(queued);
      TJGdata streamed;
      streamed.S_Init();
      c.before(streamed);
      std::string out;
      // Opened after before() has run, so lines already queued must come out ahead of the streamed
      // ones.
      streamed.BeginReplyStream(enc, [&out](std::string_view piece) {
        out.append(piece);
        return true;
      });
      c.act(streamed);
      EXPECT_EQ(streamed.t_MemN, queued.t_MemN);
      // The stream may hold text back until it is ended, so out is complete from here on and is
      // compared after this call.
      ASSERT_TRUE(streamed.EndReplyStream());
      EXPECT_EQ(out, Reply(queued, enc));
      EXPECT_EQ(streamed.t_Mem.capacity(), 0u);  // nothing was kept
    }
  }
}

TEST(ReplyStream, ReplyNotKeptWholeEndsFalse) {
  const struct {
    const char* name;
    std::function<void(TJGdata&)> act;
    bool sinkRefuses;
  } cases[] = {
      {"stopped",
       [](TJGdata& g) {
         g.SendMem(u"a");
         g.StopJwwGaibu();
         // A line sent after the stop must not make the reply count as whole again.
         g.SendMem(u"lg0");
       },
       false},
      {"count set back",
       [](TJGdata& g) {
         g.SendMem(u"a");
         g.SendMem(u"b");
         g.t_MemN = 1;
       },
       false},
      {"count set back before a line",
       [](TJGdata& g) {
         g.SendMem(u"a");
         // The count goes 1, 0, then 1 again with "b", so its final value looks untouched; the
         // step back has to be noticed when "b" is sent.
         g.t_MemN = 0;
         g.SendMem(u"b");
       },
       false},
      {"sink refuses", [](TJGdata& g) { g.SendMem(u"a"); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata g;
    g.S_Init();
    size_t calls = 0;
    g.BeginReplyStream(TextEncoding::Utf8, [&](std::string_view) {
      ++calls;
      return !c.sinkRefuses;
    });
    c.act(g);
    EXPECT_FALSE(g.EndReplyStream());
    // A sink that refuses is not called a second time. In the other cases "a" was sent, yet the
    // sink sees nothing, because the short text was still held back when the reply was spoiled.
    EXPECT_EQ(calls, c.sinkRefuses ? 1u : 0u);  // a spoiled reply is not finished
    // The queue keeps lines again.
    g.t_MemN = 0;
    // With the count reset, this line takes slot 0 and is the whole queue, whatever count the case
    // left behind.
    g.SendMem(u"kept");
    EXPECT_EQ(QueueText(g), "kept\n");
  }
  TJGdata none;
  // Ending a stream that was not begun also gives false.
  EXPECT_FALSE(none.EndReplyStream());
}

class SaveTempFileTest : public ::testing::Test {
 protected:
  std::filesystem::path Path(const char* name) const { return dir_.File(name); }
  static std::u16string U16(const std::filesystem::path& p) { return p.u16string(); }

  TempDir dir_{"tesuri-queue"};
};

TEST_F(SaveTempFileTest, EmptyQueueWritesHq) {
  TJGdata g;
  EXPECT_TRUE(g.SaveTempFile(U16(Path("ansi.txt"))));
  EXPECT_EQ(ReadBytes(Path("ansi.txt")), "hq\r\n");
  g.MojiCode = true;
  EXPECT_TRUE(g.SaveTempFile(U16(Path("utf8.txt"))));
  EXPECT_EQ(ReadBytes(Path("utf8.txt")), "\xEF\xBB\xBFhq\r\n");
}

TEST_F(SaveTempFileTest, AfterStopWritesHq) {
  TJGdata g;
  g.S_Init();
  g.S_Col(3, 0);
  g.StopJwwGaibu();
  EXPECT_TRUE(g.SaveTempFile(U16(Path("out.txt"))));
  EXPECT_EQ(ReadBytes(Path("out.txt")), "hq\r\n");
}

TEST_F(SaveTempFileTest, EncodingFollowsTheInputByteForByte) {
  struct EncCase {
    const char* name;
    bool mojiCode;
    const char* golden;
  };
  for (const EncCase& c : {EncCase{"legacy code page", false, "queue_font_cp932.txt"},
                           EncCase{"UTF-8 with BOM", true, "queue_font_utf8.txt"}}) {
    SCOPED_TRACE(c.name);
    TJGdata g;
    g.S_Init();
    g.MojiCode = c.mojiCode;
    g.S_LGrp(10);
    g.S_Font(u"<ＭＳ ゴシック>");
    ASSERT_TRUE(g.SaveTempFile(U16(Path("out.txt"))));
    // Compared as raw bytes, so the byte order mark, line ends and encoding all have to match the
    // stored file.
    EXPECT_EQ(ReadBytes(Path("out.txt")),
              ReadBytes(std::filesystem::path(TEST_DATA_DIR) / c.golden));
  }
}

// A set's comment with the minus sign U+2212 (as an input method gives it) reached a reply in the
// legacy code page as "?"; it now reads "－", while a UTF-8 reply keeps the minus sign itself.
TEST_F(SaveTempFileTest, LegacyReplyWritesTheNearestFormOfTheMinusSign) {
  for (const bool utf8 : {false, true}) {
    SCOPED_TRACE(utf8 ? "UTF-8" : "legacy code page");
    TJGdata g;
    g.S_Init();
    g.MojiCode = utf8;
    g.S_Comment(u"外壁 \u221212");
    ASSERT_TRUE(g.SaveTempFile(U16(Path("out.txt"))));
    // The literals are split before "12" because a \x escape takes in every hex digit after it:
    // "\x9212" would be read as one oversized character.
    EXPECT_EQ(ReadBytes(Path("out.txt")),
              utf8 ? "\xEF\xBB\xBFh#\xE5\xA4\x96\xE5\xA3\x81 \xE2\x88\x92"
                     "12\r\n"
                   : "h#\x8A\x4F\x95\xC7 \x81\x7C"
                     "12\r\n");
  }
}

TEST_F(SaveTempFileTest, TruncatesAnExistingFileAndLeavesTheQueueAsItWas) {
  // The new reply is 15 bytes long, so without truncation 4985 bytes of x would remain behind it.
  WriteBytes(Path("JWC_TEMP.TXT"), std::string(5000, 'x'));
  TJGdata g;
  g.S_Init();
  g.S_Col(3, 0);
  g.S_Line(0, 0, 10, 5);
  const std::string before = QueueText(g);
  ASSERT_TRUE(g.SaveTempFile(U16(Path("JWC_TEMP.TXT"))));
  EXPECT_EQ(ReadBytes(Path("JWC_TEMP.TXT")), "lc3\r\n0 0 10 5\r\n");
  EXPECT_EQ(QueueText(g), before);
  // Saving must not trim the table to the lines in use: two lines, still 1000 slots.
  EXPECT_EQ(g.t_Mem.size(), 1000u);
  // A second save writes the same lines again.
  ASSERT_TRUE(g.SaveTempFile(U16(Path("again.txt"))));
  EXPECT_EQ(ReadBytes(Path("again.txt")), "lc3\r\n0 0 10 5\r\n");
}

TEST_F(SaveTempFileTest, MissingFolderFailsAndLeavesNoFile) {
  TJGdata g;
  const auto fn = Path("missing") / "JWC_TEMP.TXT";
  EXPECT_FALSE(g.SaveTempFile(U16(fn)));
  EXPECT_FALSE(std::filesystem::exists(fn));
}

TEST_F(SaveTempFileTest, FolderInTheWayFailsAndIsNotDeleted) {
  TJGdata g;
  // The folder is empty, so a plain remove during clean-up after the failed save would succeed in
  // deleting it.
  std::filesystem::create_directory(Path("JWC_TEMP.TXT"));
  EXPECT_FALSE(g.SaveTempFile(U16(Path("JWC_TEMP.TXT"))));
  EXPECT_TRUE(std::filesystem::is_directory(Path("JWC_TEMP.TXT")));
}

TEST_F(SaveTempFileTest, FailedWriteDeletesTheExistingName) {
  // A name that exists and opens for writing, but every write fails (no space left).
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  std::filesystem::create_symlink("/dev/full", Path("JWC_TEMP.TXT"));
  TJGdata g;
  g.SendMem(u"lc3");
  EXPECT_FALSE(g.SaveTempFile(U16(Path("JWC_TEMP.TXT"))));
  // symlink_status looks at the link itself; exists() on the path would follow it to /dev/full,
  // which is still there, and report true even after the link was deleted.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Path("JWC_TEMP.TXT"))));
}

#ifdef TESURI_HAVE_RLIMIT
TEST_F(SaveTempFileTest, PartialReplyIsDeleted) {
  // The host's input lies there; the reply outgrows the file-size limit half way.
  WriteBytes(Path("JWC_TEMP.TXT"), "hq\r\n");
  TJGdata g;
  // At about 12 bytes a line, 2000 lines come to roughly 24,000 bytes, well past the 4096 allowed
  // below.
  for (int i = 0; i < 2000; ++i) g.S_Line(0, 0, 1000 + i, 5);
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  // Just the soft limit is lowered; the hard limit stays, so the process may raise the soft one
  // again afterwards.
  small.rlim_cur = 4096;
  // By default SIGXFSZ ends the process; ignored, it lets the write past the limit fail with an
  // error that SaveTempFile can report.
  auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is held until the limit and the handler are restored, so that a failing check's own
  // output is not subject to the limit.
  const bool ok = g.SaveTempFile(U16(Path("JWC_TEMP.TXT")));
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(std::filesystem::exists(Path("JWC_TEMP.TXT")));
}
#endif

}  // namespace
