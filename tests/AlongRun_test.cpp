// Tests of the run along selected lines: each chain of selected lines drawn exactly as the drawing
// run draws the same chain picked point by point, in memory; the built executable started with
// "along" on a small plan, its reply byte for byte; what an along run that draws nothing says; and
// the notice that names what could not be a base line.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Arguments.h"
#include "Form.h"
#include "Geometry.h"
#include "NothingDrawn.h"
#include "Number.h"
#include "Platform.h"
#include "RunFolder.h"
#include "TestSeams.h"
#include "TestUtil.h"
#include "TextEncoders.h"
#include "Utf.h"

namespace fs = std::filesystem;

namespace {

std::string Fixture(const char* name) { return ReadBytes(fs::path(TEST_DATA_DIR) / name); }

/// The shortest text that reads back as v.
std::string Num(double v) {
  char buf[32];
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

/// The head of the host's file for a batch with "REM #zw": layer group 1 at the scale 50 (group 0
/// at 100), layer 2, colour 2, line type 1, width 3; ASCII with CR LF.
const char kHeader[] =
    "hq\r\nhs 100 50 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nlg1\r\nly2\r\nlc2\r\nlt1\r\nlw3\r\n";

/// The host's file of an along batch: the head, point 1 at side, then the selected entities.
std::string AlongFile(const TCrossPoint& side, const std::vector<std::string>& entities) {
  std::string s = kHeader;
  s += "hp1 " + Num(side.x) + " " + Num(side.y) + "\r\n";
  for (const std::string& e : entities) s += e + "\r\n";
  return s;
}

/// The host's file of a polyline batch whose points were picked at points, in order.
std::string PickedFile(const std::vector<TCrossPoint>& points) {
  std::string s = kHeader;
  for (size_t k = 0; k < points.size(); ++k) {
    s += "hp" + std::to_string(k + 1) + " " + Num(points[k].x) + " " + Num(points[k].y) + "\r\n";
  }
  return s;
}

std::vector<std::u16string> AlongArgs(bool ends) {
  return ends ? std::vector<std::u16string>{u"along", u"ends"}
              : std::vector<std::u16string>{u"along"};
}

std::vector<std::u16string> PolylineArgs(bool ends) {
  return ends ? std::vector<std::u16string>{u"2", u"ends"} : std::vector<std::u16string>{u"2"};
}

using Chain = std::vector<TCrossPoint>;

/// A row of the chain table: the selected lines as the host writes them, point 1, and the chains
/// the run should draw along, in their order and direction.
struct ChainCase {
  const char* name;
  std::vector<std::string> lines;
  TCrossPoint side;
  std::vector<Chain> chains;
};

/// A staircase of 500 segments of 1000 going up to the right: vertex 2k at (1000k, 1000k).
Chain Staircase() {
  Chain v;
  for (int k = 0; k <= 250; ++k) {
    v.push_back({1000.0 * k, 1000.0 * k});
    if (k < 250) v.push_back({1000.0 * (k + 1), 1000.0 * k});
  }
  return v;
}

/// The line a-b as the host writes it: "x1 y1 x2 y2".
std::string LineText(const TCrossPoint& a, const TCrossPoint& b) {
  return Num(a.x) + " " + Num(a.y) + " " + Num(b.x) + " " + Num(b.y);
}

/// The staircase's lines in reverse file order, each from its upper end to its lower one.
std::vector<std::string> StaircaseLinesBackwards() {
  const Chain v = Staircase();
  std::vector<std::string> lines;
  for (size_t j = v.size() - 1; j-- > 0;) lines.push_back(LineText(v[j + 1], v[j]));
  return lines;
}

// Set 1 of along_tesuri.dat draws row 1 at 75 (colour 2, chamfer 30) and row 2 at -1.5 paper
// millimetres (colour 6, chamfer 0.6 mm), -75 and 30 at the scale 50; a chain turned the wrong
// way swaps the colours of its two sides.
std::vector<ChainCase> ChainCases() {
  const std::vector<std::string> step = {"0 0 1000 0", "1000 0 1000 800", "1000 800 2000 800"};
  const Chain stepUp = {{0, 0}, {1000, 0}, {1000, 800}, {2000, 800}};
  const Chain stepDown = {{2000, 800}, {1000, 800}, {1000, 0}, {0, 0}};
  const std::vector<std::string> room = {"0 0 3000 0", "3000 0 3000 2000", "3000 2000 0 2000",
                                         "0 2000 0 0"};
  const Chain roomLeft = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}, {0, 0}};
  const Chain roomRight = {{0, 0}, {0, 2000}, {3000, 2000}, {3000, 0}, {0, 0}};
  return {
      // _| step up to the right, point above the first leg
      {"open chain, point to its left", step, {500, 300}, {stepUp}},
      // the same, point below the first leg: the chain runs the other way
      {"open chain, point to its right", step, {500, -300}, {stepDown}},
      // [] room given counter-clockwise, point inside
      {"closed room, point inside", room, {1500, 1000}, {roomLeft}},
      // [] the same, point outside to the left
      {"closed room, point outside", room, {-500, 1000}, {roomRight}},
      // [] room given clockwise, point inside: turned counter-clockwise from the first line's a
      {"closed room given clockwise, point inside",
       {"0 0 0 2000", "0 2000 3000 2000", "3000 2000 3000 0", "3000 0 0 0"},
       {1500, 1000},
       {roomLeft}},
      // _|_ three lines meeting at (1000, 0), point right of the stem: every branch a chain
      {"T junction",
       {"0 0 1000 0", "1000 0 2000 0", "1000 0 1000 1000"},
       {1500, 300},
       {{{0, 0}, {1000, 0}}, {{1000, 0}, {2000, 0}}, {{1000, 1000}, {1000, 0}}}},
      // -|- four lines meeting at (1000, 0), point up and to the right
      {"X junction",
       {"0 0 1000 0", "1000 0 2000 0", "1000 -1000 1000 0", "1000 0 1000 1000"},
       {1500, 500},
       {{{0, 0}, {1000, 0}},
        {{1000, 0}, {2000, 0}},
        {{1000, 0}, {1000, -1000}},
        {{1000, 1000}, {1000, 0}}}},
      // []- a wall leaves the room's corner (3000, 0): the room is a loop from that junction
      {"closed room with a wall leaving a corner",
       {"0 0 3000 0", "3000 0 3000 2000", "3000 2000 0 2000", "0 2000 0 0", "3000 0 4000 0"},
       {1500, 1000},
       {{{3000, 0}, {3000, 2000}, {0, 2000}, {0, 0}, {3000, 0}}, {{3000, 0}, {4000, 0}}}},
      // _| the step's lines shuffled and turned round
      {"open chain, lines in any order and direction",
       {"1000 800 1000 0", "2000 800 1000 800", "0 0 1000 0"},
       {500, 300},
       {stepUp}},
      // [] the room's lines shuffled and turned round: the loop starts at the first line's a
      {"closed room, lines in any order and direction",
       {"3000 2000 0 2000", "0 0 3000 0", "0 0 0 2000", "3000 0 3000 2000"},
       {1500, 1000},
       {{{3000, 2000}, {0, 2000}, {0, 0}, {3000, 0}, {3000, 2000}}}},
      // _| ends apart by EpsSame / 2 in x and y meet; the vertex is the first end in file order
      {"ends apart by half the tolerance meet",
       {"0 0 1000 0", LineText({1000 + EpsSame / 2, EpsSame / 2}, {1000, 1000})},
       {500, 300},
       {{{0, 0}, {1000, 0}, {1000, 1000}}}},
      // _ | ends apart by 2 EpsSame in x do not meet: two chains
      {"ends apart by twice the tolerance stay apart",
       {"0 0 1000 0", LineText({1000 + 2 * EpsSame, 0}, {1000, 1000})},
       {500, 300},
       {{{0, 0}, {1000, 0}}, {{1000 + 2 * EpsSame, 0}, {1000, 1000}}}},
      // _| the first leg three times (once turned round): drawn once
      {"duplicate lines are drawn once",
       {"0 0 1000 0", "1000 0 0 0", "0 0 1000 0", "1000 0 1000 500"},
       {500, 100},
       {{{0, 0}, {1000, 0}, {1000, 500}}}},
      // __ point on the line itself: the chain stays as joined
      {"point on the chain's line", {"1000 0 0 0"}, {500, 0}, {{{1000, 0}, {0, 0}}}},
      // staircase of 500 segments, given backwards, point above its first leg
      {"chain of 500 segments", StaircaseLinesBackwards(), {400, 300}, {Staircase()}},
  };
}

TBaseLines BasesOf(const std::vector<Chain>& chains) {
  TBaseLines bases;
  for (const Chain& c : chains) bases.Add(c);
  return bases;
}

/// Runs in this process, on files in memory: along_tesuri.dat and JWC_TEMP.TXT beside
/// /mem/tesuri.
class AlongRunInMemory : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = Platform::SetMemoryFiles(&files_); }
  void TearDown() override { Platform::SetMemoryFiles(previous_); }

  /// Start-up on exchange, then the run that args ask for (along, 1 or 2); the reply.
  std::string Reply(const std::string& exchange, const std::vector<std::u16string>& args) {
    TForm1 form;
    StartUp(form, exchange);
    const TRunArguments parsed = ParseRunArguments(args);
    why_ = (parsed.pa == AlongRunMode ? form.RunAlong(parsed) : form.RunDrawing(parsed)).why;
    return Written();
  }
  /// The reply of a run that queues set 1's rows along bases (QueueSetRows) after the layer lines.
  std::string RowsAlong(const TBaseLines& bases, bool closeEnds) {
    TForm1 form;
    StartUp(form, kHeader);
    form.ReplyRun(
        [&](TJGdata& g, TDrawingResult& result) {
          QueueSetRows(g, form.LinTbl[1], LayerScale(g), bases, closeEnds, result);
        },
        nullptr);
    return Written();
  }

  TNothingDrawn why_;

 private:
  void StartUp(TForm1& form, const std::string& exchange) {
    files_.Clear();
    files_.Put(u"/mem/tesuri.dat", Fixture("along_tesuri.dat"));
    files_.Put(u"/mem/JWC_TEMP.TXT", exchange);
    form.StartUp(u"/mem/tesuri");
  }
  std::string Written() const {
    const std::string* bytes = files_.Find(u"/mem/JWC_TEMP.TXT");
    return bytes != nullptr ? *bytes : "missing";
  }

  Platform::MemoryFiles files_;
  Platform::MemoryFiles* previous_ = nullptr;
};

TEST_F(AlongRunInMemory, EachChainIsDrawnAsItsPointsPickedInOrder) {
  for (const ChainCase& c : ChainCases()) {
    for (const bool ends : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (ends ? ", ends" : ""));
      const std::string got = Reply(AlongFile(c.side, c.lines), AlongArgs(ends));
      EXPECT_EQ(why_.reason, TNothingDrawnReason::None);
      // The drawing run takes at most 99 picked points; a longer chain is compared with its rows
      // queued along it directly.
      if (c.chains.size() == 1 && c.chains[0].size() <= MaxIndPoint) {
        EXPECT_EQ(got, Reply(PickedFile(c.chains[0]), PolylineArgs(ends)));
        EXPECT_EQ(why_.reason, TNothingDrawnReason::None);
      }
      EXPECT_EQ(got, RowsAlong(BasesOf(c.chains), ends));
    }
  }
}

// The notice after the rows names each kind that was selected but cannot be a base line, in a
// fixed order with its count; one too long for the host's status line counts them all together.
struct NoticeCase {
  const char* name;
  std::vector<std::string> entities;  // besides the line 0 0 1000 0
  const char16_t* notice;             // empty: no notice
};
const NoticeCase kNotices[] = {
    {"only lines", {"1000 0 1000 500"}, u""},
    {"a duplicate line is drawn once and not named", {"1000 0 0 0"}, u""},
    {"an arc and a text",
     {"ci 500 0 300 0 90 1 0", "ch 100 100 1 0 \"x"},
     u"Tesuri：円弧 1 個、文字 1 個は基準線にできないので除きました。"},
    {"kinds in their order, whatever the file's",
     {"pt 1 2", "ci 0 0 5", "0 0 0 0", "ci 10 10 5"},
     u"Tesuri：円 2 個、点 1 個、長さのない線 1 本は基準線にできないので除きました。"},
    {"a mark is a point", {"pt 7 8 2 45 3"}, u"Tesuri：点 1 個は基準線にできないので除きました。"},
    {"a line whose ends meet within the tolerance has no length",
     {LineText({5, 5}, {5 + EpsSame / 2, 5})},
     u"Tesuri：長さのない線 1 本は基準線にできないので除きました。"},
    {"a block and a solid",
     {"BL 10 20 name", "sl 0 0 10 0 10 10"},
     u"Tesuri：ブロック 1 個、ソリッド 1 個は基準線にできないので除きました。"},
    {"every kind: counted together",
     {"ci 0 0 5", "ci 500 0 300 0 90 1 0", "ch 100 100 1 0 \"x", "pt 1 2", "msg", "0 -10 100 -10",
      "cs 50 -8 1 0 \"100", "BL 10 20 name", "sl 0 0 10 0 10 10", "7 7 7 7"},
     u"Tesuri：直線でない図形など 8 個は基準線にできないので除きました。"},
};

TEST_F(AlongRunInMemory, NoticeNamesWhatCouldNotBeABaseLine) {
  for (const NoticeCase& c : kNotices) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> entities = {"0 0 1000 0"};
    entities.insert(entities.end(), c.entities.begin(), c.entities.end());
    const std::string reply = Reply(AlongFile({500, 300}, entities), AlongArgs(false));
    EXPECT_EQ(why_.reason, TNothingDrawnReason::None);
    const std::string notice = EncodeTextLines({u"h#" + std::u16string(c.notice)}, false);
    const size_t at = reply.find("h#");
    if (std::u16string(c.notice).empty()) {
      EXPECT_EQ(at, std::string::npos) << reply;
      continue;
    }
    // One notice, the last line of the reply.
    ASSERT_NE(at, std::string::npos) << reply;
    EXPECT_EQ(reply.substr(at), notice);
    EXPECT_EQ(reply.find("h#", at + 1), std::string::npos);
  }
}

/// The lines of a reply in code page 932 with CR LF.
std::vector<std::u16string> ReplyLines(const std::string& reply) {
  std::u16string text;
  Platform::AnsiToUtf16(reply, text);
  std::vector<std::u16string> lines;
  for (size_t from = 0; from < text.size();) {
    const size_t end = text.find(u"\r\n", from);
    lines.push_back(text.substr(from, end - from));
    from = end == std::u16string::npos ? text.size() : end + 2;
  }
  return lines;
}

bool IsAttributeLine(const std::u16string& line) {
  for (const char16_t* key : {u"lg", u"ly", u"lc", u"lt", u"lw"}) {
    if (line.rfind(key, 0) == 0 && line.size() > 2 &&
        line.find_first_not_of(u"0123456789", 2) == std::u16string::npos)
      return true;
  }
  return false;
}

/// Four numbers: a line as the host reads it.
bool IsSegmentLine(const std::u16string& line) {
  size_t fields = 0;
  for (size_t k = 0; k < line.size();) {
    const size_t end = std::min(line.find(u' ', k), line.size());
    if (!TryTextToFloat(std::u16string_view(line).substr(k, end - k))) return false;
    ++fields;
    k = end + 1;
  }
  return fields == 4;
}

// The plan of along_plan.txt (code page 932, CR LF, as the host writes it for tesuri-along.bat):
// the centre lines of a room of 3600 by 2700 given clockwise, and to its right a T of three lines
// meeting at (6300, 0), the stem given downward and the bar's right half leftward; point 1 inside
// the room; an arc (a door) and a text ("居間") selected too. The room is drawn counter-clockwise,
// the stem upward and both halves of the bar rightward, each with set 1 of along_tesuri.dat. With
// "ends", each of the T's three chains is closed at both its ends, at the junction too.
struct PlanCase {
  const char* name;
  std::vector<std::string> args;
  const char* expected;
};
const PlanCase kPlanRuns[] = {
    {"along", {"along"}, "along_expected.txt"},
    {"along ends: closing lines at both ends of the T's three chains",
     {"along", "ends"},
     "along_ends_expected.txt"},
    {"along 1, the stored set named", {"along", "1"}, "along_expected.txt"},
};

TEST(AlongRun, PlanGivesTheExpectedReply) {
  for (const PlanCase& c : kPlanRuns) {
    SCOPED_TRACE(c.name);
    RunFolder run("along_plan.txt", "along_tesuri.dat");
    const std::string settingsBefore = run.Settings();
    EXPECT_EQ(run.Run(c.args), 0);
    EXPECT_SAME_OUTPUT(Fixture(c.expected), run.Exchange());
    EXPECT_EQ(run.Settings(), settingsBefore);
    EXPECT_EQ(run.Entries(), run.ExpectedEntries());
    EXPECT_EQ(run.Err(), "");
  }
}

// The selected lines stay in the drawing and nothing is erased: the reply holds the layer lines,
// the rows' attributes, the new segments and, last, the notice; no selected line, arc or text goes
// back.
TEST(AlongRun, ReplyAddsTheRowsAndErasesNothing) {
  RunFolder run("along_plan.txt", "along_tesuri.dat");
  ASSERT_EQ(run.Run({"along", "ends"}), 0);
  const std::vector<std::u16string> lines = ReplyLines(run.Exchange());
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], u"lg1");
  EXPECT_EQ(lines[1], u"ly2");
  EXPECT_EQ(lines.back(), u"h#Tesuri：円弧 1 個、文字 1 個は基準線にできないので除きました。");
  std::vector<std::u16string> selected;
  for (const std::u16string& line : ReplyLines(Fixture("along_plan.txt"))) {
    if (IsSegmentLine(line)) selected.push_back(line);
  }
  ASSERT_EQ(selected.size(), 7u);
  int32_t segments = 0;
  for (size_t k = 0; k + 1 < lines.size(); ++k) {
    SCOPED_TRACE(Utf16ToUtf8(lines[k]));
    const bool segment = IsSegmentLine(lines[k]);
    EXPECT_TRUE(segment || IsAttributeLine(lines[k]));
    EXPECT_EQ(std::find(selected.begin(), selected.end(), lines[k]), selected.end());
    segments += segment ? 1 : 0;
  }
  TJGdata back;
  ASSERT_TRUE(back.OpenTempFile(run.Named("JWC_TEMP.TXT")));
  EXPECT_EQ(back.EntLineN, segments);
  EXPECT_EQ(back.EntArcN, 0);
  EXPECT_EQ(back.EntTextN, 0);
  EXPECT_GT(segments, 0);
}

/// along_plan.txt without the lines for which drop is true.
std::string PlanWithout(const std::function<bool(const std::u16string&)>& drop) {
  std::vector<std::u16string> kept;
  for (const std::u16string& line : ReplyLines(Fixture("along_plan.txt"))) {
    if (!line.empty() && !drop(line)) kept.push_back(line);
  }
  return EncodeTextLines(kept, false);
}

bool IsTextLine(const std::u16string& line) { return line.rfind(u"ch ", 0) == 0; }
bool IsPointLine(const std::u16string& line) { return line.rfind(u"hp1 ", 0) == 0; }

struct AlongNothingCase {
  const char* name;
  std::function<std::string()> exchange;  // nullptr: no exchange file
  const char* settings;
  std::vector<std::string> args;
  TNothingDrawnReason reason;
};

std::string Plan() { return Fixture("along_plan.txt"); }

const AlongNothingCase kAlongNothing[] = {
    {"no line selected, only the arc and the text",
     [] { return PlanWithout(IsSegmentLine); },
     "along_tesuri.dat",
     {"along"},
     TNothingDrawnReason::NoBaseLine},
    {"only the arc selected",
     [] {
       return PlanWithout(
           [](const std::u16string& l) { return IsSegmentLine(l) || IsTextLine(l); });
     },
     "along_tesuri.dat",
     {"along"},
     TNothingDrawnReason::NoBaseLine},
    {"only lines without length selected",
     [] { return PlanWithout(IsSegmentLine) + "5 5 5 5\r\n"; },
     "along_tesuri.dat",
     {"along"},
     TNothingDrawnReason::NoBaseLine},
    {"no point",
     [] { return PlanWithout(IsPointLine); },
     "along_tesuri.dat",
     {"along", "ends"},
     TNothingDrawnReason::TooFewPoints},
    {"a set with no row",
     Plan,
     "along_tesuri.dat",
     {"along", "4"},
     TNothingDrawnReason::NoRowToDraw},
    {"a set that is not there",
     Plan,
     "along_tesuri.dat",
     {"along", "21"},
     TNothingDrawnReason::UnknownSet},
    {"an argument that means nothing",
     Plan,
     "along_tesuri.dat",
     {"along", "1", "edns"},
     TNothingDrawnReason::UnknownArgument},
    {"no settings file", Plan, nullptr, {"along"}, TNothingDrawnReason::NoSettingsFile},
    {"no exchange file",
     nullptr,
     "along_tesuri.dat",
     {"along"},
     TNothingDrawnReason::NoExchangeFile},
};

// An along run that draws nothing answers with the host's error line alone, without the notice;
// standard error keeps the whole message in the words of the along run.
TEST(AlongRun, RunThatDrawsNothingAnswersWithTheHostsErrorLine) {
  for (const AlongNothingCase& c : kAlongNothing) {
    SCOPED_TRACE(c.name);
    RunFolder run(nullptr, c.settings);
    if (c.exchange) {
      std::ofstream(fs::path(run.Named("JWC_TEMP.TXT")), std::ios::binary) << c.exchange();
    }
    const std::string settingsBefore = c.settings != nullptr ? run.Settings() : "";
    EXPECT_EQ(run.Run(c.args), 0);
    if (c.settings != nullptr) {
      EXPECT_EQ(run.Settings(), settingsBefore);
    }
    TNothingDrawn want;
    want.reason = c.reason;
    want.run = TRunKind::Along;
    want.setText = c.args.size() > 1 ? Utf8ToUtf16(c.args.back()) : u"";
    want.path = run.Named(c.reason == TNothingDrawnReason::NoSettingsFile
                              ? fs::path(TESURI_EXE).stem().string() + ".dat"
                              : "JWC_TEMP.TXT");
    want.lineSet = 4;          // the set without rows
    want.comment = u"間仕切";  // its comment
    want.points = 0;
    want.pointsNeeded = 1;
    EXPECT_EQ(run.Exchange(), ErrorReply(want, false));
    ExpectTold(run.Err(), Told(want));
  }
}

// ---- A whole selection in one folder: the reply and the reader's tables --------------------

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
