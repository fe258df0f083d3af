// Tests of the run along selected lines, in process: the reply byte for byte, the notice of what
// was selected but is no base line, and the reader's tables given back once the lines are taken.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Arguments.h"
#include "Form.h"
#include "TestUtil.h"

namespace fs = std::filesystem;

namespace {

std::string Fixture(const char* name) { return ReadBytes(fs::path(TEST_DATA_DIR) / name); }

/// A folder as the host leaves it: the exchange fixture as JWC_TEMP.TXT and the settings
/// fixture beside where the executable would be; the form started up there.
struct AlongFolder {
  TempDir dir{"tesuri-along"};
  TForm1 form;

  AlongFolder(const char* exchange, const char* settings) {
    fs::copy_file(fs::path(TEST_DATA_DIR) / exchange, dir.File("JWC_TEMP.TXT"));
    fs::copy_file(fs::path(TEST_DATA_DIR) / settings, dir.File("tesuri.dat"));
    form.StartUp(dir.Name("tesuri"));
  }
  std::string Reply() const { return ReadBytes(dir.File("JWC_TEMP.TXT")); }
};

// along_left_out.txt: a square room 1000 wide whose corner (0, 0) is also the start of an L that
// runs 800 to the left and 500 down, the point (100, 100) inside the room; besides, a line
// without length, a circle, an arc and a text. along_wall_tesuri.dat: set 1, rows 60 and -60
// drawing units with chamfer 10. The room is a loop from the junction back to it, the L a chain
// from the junction to its free end: both rows along each, every corner cut, the junction left
// open, and the notice names what was left out.
TEST(AlongRun, DrawsTheRowsAlongEveryChainAndNamesWhatIsNoBaseLine) {
  AlongFolder run("along_left_out.txt", "along_wall_tesuri.dat");
  const TRunOutcome out = run.form.RunAlong(ParseRunArguments({u"along"}));
  EXPECT_TRUE(out.replyWritten);
  EXPECT_EQ(out.why.reason, TNothingDrawnReason::None);
  EXPECT_EQ(out.result.segments, 22);
  EXPECT_SAME_OUTPUT(Fixture("along_left_out_expected.txt"), run.Reply());
}

// The lines are copied out of the reader's tables before the chains are joined; the tables then
// go, so that a large selection is never held twice. What the notice counts was taken before.
TEST(AlongRun, GivesTheReaderTablesBackOnceTheLinesAreTaken) {
  AlongFolder run("along_left_out.txt", "along_wall_tesuri.dat");
  ASSERT_TRUE(run.form.JG);
  ASSERT_EQ(run.form.JG->EntLineN, 7);
  run.form.RunAlong(ParseRunArguments({u"along"}));
  const TJGdata& g = *run.form.JG;
  for (const int32_t count : {g.EntN, g.EntLineN, g.EntCircN, g.EntArcN, g.EntTextN}) {
    EXPECT_EQ(count, 0);
  }
  EXPECT_EQ(g.EntNo.capacity(), 0u);
  EXPECT_EQ(g.EntLine.capacity(), 0u);
  EXPECT_EQ(g.EntCirc.capacity(), 0u);
  EXPECT_EQ(g.EntText.capacity(), 0u);
  const std::string reply = run.Reply();
  EXPECT_NE(reply.find("h#Tesuri：円 1 個、円弧 1 個、文字 1 個、長さのない線 1 本は基準線に"
                       "できないので除きました。\r\n"),
            std::string::npos);
}

}  // namespace
