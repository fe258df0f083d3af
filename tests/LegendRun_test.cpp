// Tests of the legend run: the built executable started with "legend" in a folder that holds the
// host's exchange file and a settings file, its reply byte for byte and as the exchange reader
// reads it back, and what a legend run that draws nothing says; in memory, a reply that cannot be
// written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Form.h"
#include "Legend.h"
#include "NothingDrawn.h"
#include "PlatformCodePage.h"
#include "RunFolder.h"
#include "TestSeams.h"
#include "TestUtil.h"
#include "Utf.h"

namespace fs = std::filesystem;

namespace {

std::string Fixture(const char* name) { return ReadBytes(fs::path(TEST_DATA_DIR) / name); }

// legend_host.txt: layer group 1 at scale 50 (group 0 at 100), layer 3, text kind 3 of height
// 3.5 mm, width 2, point 1 at (1000, 2000), in code page 932. legend_tesuri.dat: set 1 "外壁 150"
// (offsets 75 and -75, chamfer 30), set 2 "図寸の線" (paper mm: 2 and -1.5, chamfers 1 and 0.5),
// set 3 with rows that are all off, set 12 without a comment (offset -40, chamfer 10); the
// stored set is 3.
const char* const kLegendWords[] = {"①　外壁 150", "②　図寸の線", "⑫"};

TEST(LegendRun, DrawsEverySetWithARowFromThePickedPoint) {
  const std::vector<std::vector<std::string>> argLists = {
      {"legend"},
      {"LEGEND"},
      {"\xEF\xBD\x8C\xEF\xBD\x85\xEF\xBD\x87\xEF\xBD\x85\xEF\xBD\x8E\xEF\xBD\x84"}};
  for (const auto& args : argLists) {
    SCOPED_TRACE(args[0]);
    RunFolder run("legend_host.txt", "legend_tesuri.dat");
    const std::string settingsBefore = run.Settings();
    EXPECT_EQ(run.Run(args), 0);
    EXPECT_SAME_OUTPUT(Fixture("legend_expected.txt"), run.Exchange());
    EXPECT_EQ(run.Settings(), settingsBefore);
    EXPECT_EQ(run.Err(), "");
  }
}

// The reply read back as the host would read it: three texts of the host's kind 3 with the
// sets' words, fifteen lines (three pieces per row, a corner with its chamfer), nothing erased.
TEST(LegendRun, ReplyReadsBackAsTextsAndLines) {
  RunFolder run("legend_host.txt", "legend_tesuri.dat");
  ASSERT_EQ(run.Run({"legend"}), 0);
  TJGdata g;
  ASSERT_TRUE(g.OpenTempFile(run.Named("JWC_TEMP.TXT")));
  EXPECT_EQ(g.CurLGrp, 1);
  EXPECT_EQ(g.CurLay, 3);
  EXPECT_EQ(g.EntLineN, 15);
  ASSERT_EQ(g.EntTextN, 3);
  for (int32_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const TJwwEntText& t = g.EntText[static_cast<size_t>(k)];
    EXPECT_EQ(Utf16ToUtf8(t.st), kLegendWords[k]);
    EXPECT_EQ(t.cn, 3);
    EXPECT_DOUBLE_EQ(t.x1, 1000.0);
    EXPECT_DOUBLE_EQ(t.x2, 1.0);
    EXPECT_DOUBLE_EQ(t.y2, 0.0);
  }
  // The first text's top is the picked point: 3.5 mm at 1:50 below it.
  EXPECT_DOUBLE_EQ(g.EntText[0].y1, 2000.0 - 175.0);
  EXPECT_GT(g.EntText[0].y1, g.EntText[1].y1);
  EXPECT_GT(g.EntText[1].y1, g.EntText[2].y1);
}

struct NothingCase {
  const char* name;
  const char* exchange;
  const char* settings;
  std::vector<std::string> args;
  TNothingDrawnReason reason;
};

const NothingCase kNothingCases[] = {
    {"legend takes no further argument",
     "legend_host.txt",
     "legend_tesuri.dat",
     {"legend", "5"},
     TNothingDrawnReason::UnknownArgument},
    {"no exchange file",
     nullptr,
     "legend_tesuri.dat",
     {"legend"},
     TNothingDrawnReason::NoExchangeFile},
    {"no settings file",
     "legend_host.txt",
     nullptr,
     {"legend"},
     TNothingDrawnReason::NoSettingsFile},
    {"no set has a row to draw",
     "legend_host.txt",
     "settings_defaults.dat",
     {"legend"},
     TNothingDrawnReason::NoRowToDraw},
    // The host sent point 2 but not point 1.
    {"no picked point",
     "legend_host_no_point.txt",
     "legend_tesuri.dat",
     {"legend"},
     TNothingDrawnReason::TooFewPoints},
};

// A legend that draws nothing answers with the host's error line alone; standard error keeps the
// whole message.
TEST(LegendRun, LegendThatDrawsNothingSaysWhy) {
  for (const auto& c : kNothingCases) {
    SCOPED_TRACE(c.name);
    RunFolder run(c.exchange, c.settings);
    const std::string settingsBefore = run.Settings();
    EXPECT_EQ(run.Run(c.args), 0);
    EXPECT_EQ(run.Settings(), settingsBefore);
    TNothingDrawn want;
    want.reason = c.reason;
    want.run = TRunKind::Legend;
    want.setText = c.args.size() > 1 ? Utf8ToUtf16(c.args.back()) : u"";
    want.path = run.Named(c.reason == TNothingDrawnReason::NoSettingsFile
                              ? fs::path(TESURI_EXE).stem().string() + ".dat"
                              : "JWC_TEMP.TXT");
    want.points = 0;
    want.pointsNeeded = 1;
    EXPECT_EQ(run.Exchange(), ErrorReply(want, false));
    ExpectTold(run.Err(), Told(want));
  }
}

/// The legend run in this process, on files in memory beside /mem/tesuri.
class LegendRunInMemory : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = Platform::SetMemoryFiles(&files_); }
  void TearDown() override { Platform::SetMemoryFiles(previous_); }

  Platform::MemoryFiles files_;
  TForm1 form_;

 private:
  Platform::MemoryFiles* previous_ = nullptr;
};

TEST_F(LegendRunInMemory, ReplyThatCannotBeWrittenIsGoneAndSaysWhy) {
  files_.Put(u"/mem/tesuri.dat", Fixture("legend_tesuri.dat"));
  files_.Put(u"/mem/JWC_TEMP.TXT", Fixture("legend_host.txt"));
  files_.writeRoom = 0;
  form_.StartUp(u"/mem/tesuri");
  const TNothingDrawn why = form_.RunLegend(ParseRunArguments({u"legend"})).why;
  EXPECT_EQ(why.reason, TNothingDrawnReason::ReplyNotWritten);
  EXPECT_EQ(why.run, TRunKind::Legend);
  EXPECT_EQ(why.path, u"/mem/JWC_TEMP.TXT");
  // The host finds no reply rather than its own input or half of one.
  EXPECT_EQ(files_.Find(u"/mem/JWC_TEMP.TXT"), nullptr);
  EXPECT_EQ(*files_.Find(u"/mem/tesuri.dat"), Fixture("legend_tesuri.dat"));
}

// legend_host_wide_text.txt is legend_host.txt with text kind 3 5 mm wide and 1 mm between
// characters (height 3.5). Twenty sets of one row 1 paper mm outside the corner: a block is
// 3.5 + 2 + 21 = 26.5 mm high, so seven fill a column (7 * 26.5 + 6 * 6 = 221.5 mm; an eighth
// would reach 254). Set 1's text, "①　" and twenty "壁", is 22 * 5 + 21 * 1 = 131 mm long, longer
// than the samples' 41: at 1:50 the second column starts (131 + 10) * 50 right of the picked point.
TEST_F(LegendRunInMemory, ColumnsMakeRoomForTheHostsTextKind) {
  files_.Put(u"/mem/tesuri.dat", Fixture("legend_tesuri.dat"));
  files_.Put(u"/mem/JWC_TEMP.TXT", Fixture("legend_host_wide_text.txt"));
  form_.StartUp(u"/mem/tesuri");
  for (TLineTable& set : form_.LinTbl) {
    set = TLineTable{};
    set.pa[1].DrawF = true;
    set.pa[1].Dist = 1;
    set.pa[1].ZusunF = true;
  }
  form_.LinTbl[1].Comment = std::u16string(20, u'壁');
  EXPECT_EQ(form_.RunLegend(ParseRunArguments({u"legend"})).why.reason, TNothingDrawnReason::None);
  TJGdata g;
  ASSERT_TRUE(g.OpenTempFile(u"/mem/JWC_TEMP.TXT"));
  ASSERT_EQ(g.EntTextN, 20);
  const double columnLefts[] = {1000.0, 1000.0 + 141 * 50, 1000.0 + 192 * 50};
  for (size_t k = 0; k < 20; ++k) {
    SCOPED_TRACE("set " + std::to_string(k + 1));
    const TJwwEntText& t = g.EntText[k];
    EXPECT_DOUBLE_EQ(t.x1, columnLefts[k / 7]);
    // Each column's first text stands 3.5 mm at 1:50 below the picked point.
    if (k % 7 == 0) {
      EXPECT_DOUBLE_EQ(t.y1, 2000.0 - 175.0);
    }
  }
}

// What reaches the host is one line per entity and a notice: a comment's control characters (NUL,
// 0x1A, ESC, a tab, a line break) once reached the reply's text line unchanged; a set whose offset
// of 1e17 reaches far out once pushed the legend's later blocks to where they collapsed. Now the
// text holds no control character, the far set is left out and named in the last line, and the
// others are drawn as usual.
TEST_F(LegendRunInMemory, ControlsNeverReachTheReplyAndAFarSetIsNamed) {
  files_.Put(u"/mem/tesuri.dat", Fixture("legend_tesuri.dat"));
  files_.Put(u"/mem/JWC_TEMP.TXT", Fixture("legend_host.txt"));
  form_.StartUp(u"/mem/tesuri");
  form_.LinTbl[1].Comment = std::u16string(u"外壁\0\x1A\x1B\t150\r\n続き", 14);
  form_.LinTbl[2].pa[1].Dist = 1e17;
  form_.LinTbl[2].pa[1].ZusunF = false;
  EXPECT_EQ(form_.RunLegend(ParseRunArguments({u"legend"})).why.reason, TNothingDrawnReason::None);
  const std::string reply = *files_.Find(u"/mem/JWC_TEMP.TXT");
  for (const char c : reply) {
    if (c == '\r' || c == '\n') continue;
    EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "a control character in the reply";
  }
  // The reply ends with the notice, in code page 932 like the rest.
  std::string notice;
  Platform::Utf16ToAnsi(u"h#" + LegendLeftOutNotice({2}) + u"\r\n", notice);
  ASSERT_GE(reply.size(), notice.size());
  EXPECT_EQ(reply.substr(reply.size() - notice.size()), notice);
  TJGdata g;
  ASSERT_TRUE(g.OpenTempFile(u"/mem/JWC_TEMP.TXT"));
  ASSERT_EQ(g.EntTextN, 2);
  EXPECT_EQ(Utf16ToUtf8(g.EntText[0].st), "①　外壁150続き");
  EXPECT_EQ(Utf16ToUtf8(g.EntText[1].st), "⑫");
}

// A point picked at 1e20, where no 2 mm gap survives rounding, once wrote three texts over
// collapsed samples; now nothing is drawn and the host's error line says why.
TEST_F(LegendRunInMemory, PointTooFarOutDrawsNothingAndSaysWhy) {
  std::string host = Fixture("legend_host.txt");
  const size_t at = host.find("hp1 1000 2000");
  ASSERT_NE(at, std::string::npos);
  host.replace(at, 13, "hp1 1e20 2000");
  files_.Put(u"/mem/tesuri.dat", Fixture("legend_tesuri.dat"));
  files_.Put(u"/mem/JWC_TEMP.TXT", host);
  form_.StartUp(u"/mem/tesuri");
  const TNothingDrawn why = form_.RunLegend(ParseRunArguments({u"legend"})).why;
  EXPECT_EQ(why.reason, TNothingDrawnReason::NoSegment);
  TJGdata g;
  ASSERT_TRUE(g.OpenTempFile(u"/mem/JWC_TEMP.TXT"));
  EXPECT_EQ(g.EntTextN, 0);
  EXPECT_EQ(g.EntLineN, 0);
  EXPECT_EQ(*files_.Find(u"/mem/JWC_TEMP.TXT"), ErrorReply(why, false));
}

}  // namespace
