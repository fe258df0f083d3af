// End-to-end tests of the run flow: the built executable, copied into a fresh folder with an
// exchange file and a settings file, started with a run-mode argument, and what it says when it
// draws nothing; and the small pieces of the run flow (the drawing run in memory, paths) on
// their own.
#include <gtest/gtest.h>

#ifdef __linux__
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Form.h"
#include "NothingDrawn.h"
#include "ProcessUtil.h"
#include "RunFolder.h"
#include "TestSeams.h"
#include "TestUtil.h"
#include "Utf.h"

namespace fs = std::filesystem;

namespace {

std::string Fixture(const char* name) { return ReadBytes(fs::path(TEST_DATA_DIR) / name); }

struct DrawingRunCase {
  const char* name;
  const char* input;
  std::vector<std::string> args;
  const char* expected;
};

// The reply is UTF-8 only when the host wrote UTF-8; CP932 and UTF-16 input get CP932.
const DrawingRunCase kDrawingRuns[] = {
    {"run mode 2, UTF-8 in and out", "e2e_input_utf8.txt", {"2"}, "e2e_expected_mode2_utf8.txt"},
    {"run mode 2, CP932 in and out", "e2e_input_cp932.txt", {"2"}, "e2e_expected_mode2_ansi.txt"},
    {"run mode 2, UTF-16 in, CP932 out",
     "e2e_input_utf16.txt",
     {"2"},
     "e2e_expected_mode2_ansi.txt"},
    {"run mode 1: first two points only",
     "e2e_input_utf8.txt",
     {"1"},
     "e2e_expected_mode1_utf8.txt"},
    {"only the first argument chooses the run mode (the second names the stored set 2)",
     "e2e_input_cp932.txt",
     {"2", "2"},
     "e2e_expected_mode2_ansi.txt"},
    {"blanks around the run mode do not count",
     "e2e_input_utf8.txt",
     {" 1"},
     "e2e_expected_mode1_utf8.txt"},
    {"run mode with a trailing blank", "e2e_input_utf8.txt", {"2 "}, "e2e_expected_mode2_utf8.txt"},
    {"full-width run mode", "e2e_input_utf8.txt", {"\xEF\xBC\x92"}, "e2e_expected_mode2_utf8.txt"},
};

}  // namespace

TEST(RunFlowE2E, DrawingRunRewritesTheExchangeFileAndLeavesTheSettings) {
  for (const auto& c : kDrawingRuns) {
    SCOPED_TRACE(c.name);
    RunFolder run(c.input);
    const std::string settingsBefore = run.Settings();
    EXPECT_EQ(run.Run(c.args), 0);
    EXPECT_EQ(run.Exchange(), Fixture(c.expected));
    EXPECT_EQ(run.Settings(), settingsBefore);
    EXPECT_EQ(run.Entries(), run.ExpectedEntries());
    // A run that draws says nothing.
    EXPECT_EQ(run.Err(), "");
  }
}

TEST(RunFlowE2E, OtherArgumentsLeaveBothFilesAlone) {
  // Arguments that cannot be a drawing run: the dialog, which without a display ends at once.
  const std::vector<std::vector<std::string>> argLists = {
      {}, {"x"}, {"3"}, {"01"}, {"x", "5"}, {"3", "20"}, {"\xE3\x80\x80"}};
  for (const auto& args : argLists) {
    SCOPED_TRACE("arguments: [" + (args.empty() ? std::string() : args[0]) + "]");
    RunFolder run("e2e_input_utf8.txt");
    const std::string settingsBefore = run.Settings();
    EXPECT_EQ(run.Run(args), 0);
    EXPECT_EQ(run.Exchange(), Fixture("e2e_input_utf8.txt"));
    EXPECT_EQ(run.Settings(), settingsBefore);
    EXPECT_EQ(run.Entries(), run.ExpectedEntries());
  }
  RunFolder none(nullptr);
  EXPECT_EQ(none.Run({"x"}), 0);
  EXPECT_FALSE(none.HasExchange());
}

TEST(RunFlowE2E, DrawingRunWithoutSettingsFileCreatesNone) {
  // The defaults select set 1 with every row off: the reply says that the settings are missing.
  RunFolder run("e2e_input_utf8.txt", nullptr);
  EXPECT_EQ(run.Run({"2"}), 0);
  TNothingDrawn why;
  why.reason = TNothingDrawnReason::NoSettingsFile;
  EXPECT_EQ(run.Exchange(), ErrorReply(why, true));
  EXPECT_EQ(run.Entries().size(), 2u);
  EXPECT_EQ(run.Entries().count("JWC_TEMP.TXT"), 1u);
}

// A drawing run that drew nothing rewrote the file without lines and said nothing, so that the
// drafter could not tell a fault from a slip. Later it said why in a message box of its own, which
// could open behind the host. The reply now holds the host's error line alone, which the host
// shows in its own window; standard error keeps the whole message.
struct NothingDrawnCase {
  const char* name;
  const char* input;
  const char* settings;
  std::vector<std::string> args;
  TNothingDrawnReason reason;
};
// Set 1 of widths_tesuri.dat (the stored set) draws three rows with the widths -1, 5 and -1;
// set 7 has no row on.
const NothingDrawnCase kNothingDrawn[] = {
    {"set argument that names no set",
     "widths_host_header.txt",
     "widths_tesuri.dat",
     {"2", "21"},
     TNothingDrawnReason::UnknownSet},
    {"an argument that means nothing",
     "widths_host_header.txt",
     "widths_tesuri.dat",
     {"2", "5", "edns"},
     TNothingDrawnReason::UnknownArgument},
    // A third argument used to be ignored, so "2 5 20" drew set 5 without a word.
    {"a second number after the set",
     "widths_host_header.txt",
     "widths_tesuri.dat",
     {"2", "5", "20"},
     TNothingDrawnReason::UnknownArgument},
    {"no exchange file", nullptr, "e2e_tesuri.dat", {"2"}, TNothingDrawnReason::NoExchangeFile},
    {"no settings file", "e2e_input_utf8.txt", nullptr, {"2"}, TNothingDrawnReason::NoSettingsFile},
    {"no row on in the set the argument names",
     "widths_host_header.txt",
     "widths_tesuri.dat",
     {"1", "7"},
     TNothingDrawnReason::NoRowToDraw},
    {"one point",
     "e2e_input_one_point.txt",
     "widths_tesuri.dat",
     {"2"},
     TNothingDrawnReason::TooFewPoints},
    // A point equal to the one before it counts once: a double click is one point.
    {"two points at one place",
     "e2e_input_same_points.txt",
     "widths_tesuri.dat",
     {"2"},
     TNothingDrawnReason::TooFewPoints},
    {"offset that overflows",
     "e2e_input_overflow.txt",
     "settings_overflow.dat",
     {"1"},
     TNothingDrawnReason::NoSegment},
};

TEST(RunFlowE2E, DrawingRunThatDrawsNothingAnswersWithTheHostsErrorLine) {
  for (const auto& c : kNothingDrawn) {
    SCOPED_TRACE(c.name);
    RunFolder run(c.input, c.settings);
    const std::string settingsBefore = c.settings != nullptr ? run.Settings() : "";
    EXPECT_EQ(run.Run(c.args), 0);
    if (c.settings != nullptr) {
      EXPECT_EQ(run.Settings(), settingsBefore);
    }
    TNothingDrawn want;
    want.reason = c.reason;
    // The set argument, or the argument that means nothing (the last one in this table).
    want.setText = c.args.size() > 1 ? Utf8ToUtf16(c.args.back()) : u"";
    want.path = run.Named(c.reason == TNothingDrawnReason::NoSettingsFile
                              ? fs::path(TESURI_EXE).stem().string() + ".dat"
                              : "JWC_TEMP.TXT");
    want.lineSet = 7;  // the set without rows
    want.points = 1;   // the run with one point
    const bool utf8 = c.input != nullptr && Fixture(c.input).rfind("\xEF\xBB\xBF", 0) == 0;
    EXPECT_EQ(run.Exchange(), ErrorReply(want, utf8));
    ExpectTold(run.Err(), Told(want));
  }
}

// A set number glued to the run mode ("25", "2５", "2,5", "2、5", "2.5") opened the line-set
// dialog in the middle of a drawing run: the host waited, nothing was drawn, and the reply still
// began with "hq". It is now a drawing run that draws nothing and says how to write it. Text of a
// batch file saved as UTF-8, which the command processor reads as CP932, is named as that.
struct SlipCase {
  const char* name;
  std::vector<std::string> args;
  TNothingDrawnReason reason;
  const char16_t* setText;
  const char16_t* unglued;
};
const SlipCase kSlips[] = {
    {"blank forgotten", {"25"}, TNothingDrawnReason::ArgumentSlip, u"25", u"2 5"},
    {"input method on for the 5 only",
     {"2\xEF\xBC\x95"},
     TNothingDrawnReason::ArgumentSlip,
     u"2５",
     u"2 5"},
    {"comma", {"2,5"}, TNothingDrawnReason::ArgumentSlip, u"2,5", u"2 5"},
    {"ideographic comma",
     {"2\xE3\x80\x81"
      "5"},
     TNothingDrawnReason::ArgumentSlip,
     u"2、5",
     u"2 5"},
    {"point", {"2.5"}, TNothingDrawnReason::ArgumentSlip, u"2.5", u"2 5"},
    {"option glued", {"1ends"}, TNothingDrawnReason::ArgumentSlip, u"1ends", u"1 ends"},
    // "2　５" saved as UTF-8 and read as CP932 by the command processor.
    {"UTF-8 read as CP932",
     {"2\xE7\xB8\xB2\xC2\x80\xE3\x83\xBB\xE3\x83\xBB"},
     TNothingDrawnReason::Utf8Batch,
     u"2縲\u0080・・",
     u""},
    {"UTF-8 set number read as CP932",
     {"2", "\xE3\x83\xBB\xE3\x83\xBB"},
     TNothingDrawnReason::Utf8Batch,
     u"・・",
     u""},
};

TEST(RunFlowE2E, ArgumentGluedOrGarbledDrawsNothingAndSaysHowToWriteIt) {
  for (const auto& c : kSlips) {
    SCOPED_TRACE(c.name);
    RunFolder run("widths_host_header.txt", "widths_tesuri.dat");
    const std::string settingsBefore = run.Settings();
    EXPECT_EQ(run.Run(c.args), 0);
    TNothingDrawn want;
    want.reason = c.reason;
    want.setText = c.setText;
    want.unglued = c.unglued;
    EXPECT_EQ(run.Exchange(), ErrorReply(want, false));
    EXPECT_EQ(run.Settings(), settingsBefore);
    EXPECT_EQ(run.Entries(), run.ExpectedEntries());
    ExpectTold(run.Err(), Told(want));
  }
}

// What a drawing run sends back when the host writes line widths (a batch with "REM #zw"): the
// host's current width is its first "lw" line. Set 1 of widths_tesuri.dat draws three rows
// 100, 200 and 300 to the left of the segment (0,0)-(1000,0), with the widths -1, 5 and -1.
struct HostWidthCase {
  const char* name;
  const char* input;
  const char* want;
};
const HostWidthCase kHostWidths[] = {
    {"lw in the header: rows with -1 take it, a row with its own width writes that",
     "widths_host_header.txt",
     "lg0\r\nly0\r\nlc2\r\nlt1\r\nlw3\r\n0 100 1000 100\r\nlw5\r\n0 200 1000 200\r\nlw3\r\n"
     "0 300 1000 300\r\n"},
    {"lw among the entities does not change the host's current width", "widths_host_entities.txt",
     "lg0\r\nly0\r\nlc2\r\nlt1\r\nlw3\r\n0 100 1000 100\r\nlw5\r\n0 200 1000 200\r\nlw3\r\n"
     "0 300 1000 300\r\n"},
    {"lw0 is a width like any other", "widths_host_lw0.txt",
     "lg0\r\nly0\r\nlc2\r\nlt1\r\nlw0\r\n0 100 1000 100\r\nlw5\r\n0 200 1000 200\r\nlw0\r\n"
     "0 300 1000 300\r\n"},
    {"a host width beyond 30000 goes back as 0", "widths_host_beyond.txt",
     "lg0\r\nly0\r\nlc2\r\nlt1\r\nlw0\r\n0 100 1000 100\r\nlw5\r\n0 200 1000 200\r\nlw0\r\n"
     "0 300 1000 300\r\n"},
    {"no lw line: the host takes no widths, so none is written", "widths_host_none.txt",
     "lg0\r\nly0\r\nlc2\r\nlt1\r\n0 100 1000 100\r\n0 200 1000 200\r\n0 300 1000 300\r\n"},
};

TEST(RunFlowE2E, WidthsFollowWhatTheHostSent) {
  for (const auto& c : kHostWidths) {
    SCOPED_TRACE(c.name);
    RunFolder run(c.input, "widths_tesuri.dat");
    EXPECT_EQ(run.Run({"1"}), 0);
    EXPECT_EQ(run.Exchange(), c.want);
  }
}

// A second argument chooses the line set for this run only (one batch file per wall type). A
// full-width digit, a leading zero or blanks around it used to leave the stored set 1 in force;
// they now name the set the drafter sees. One that names no set used to draw the stored set, a
// different wall; it now draws no row and says why.
struct LineSetArgumentCase {
  const char* name;
  std::vector<std::string> args;
  const char* want;
};
const char kStoredSet1[] =
    "lg0\r\nly0\r\nlc2\r\nlt1\r\nlw3\r\n0 100 1000 100\r\nlw5\r\n0 200 1000 200\r\nlw3\r\n"
    "0 300 1000 300\r\n";
const char kSet5[] = "lg0\r\nly0\r\nlc2\r\nlt1\r\nlw7\r\n0 150 1000 150\r\n";
const char kNoRow[] = "";
const LineSetArgumentCase kLineSetArguments[] = {
    {"polyline with set 5", {"2", "5"}, kSet5},
    {"two points with set 5", {"1", "5"}, kSet5},
    {"set 20, offset to the right",
     {"2", "20"},
     "lg0\r\nly0\r\nlc2\r\nlt1\r\nlw3\r\n0 -60 1000 -60\r\n"},
    {"set 1 named although stored", {"2", "1"}, kStoredSet1},
    {"no second argument", {"2"}, kStoredSet1},
    {"empty second argument", {"2", ""}, kStoredSet1},
    {"leading zero", {"2", "05"}, kSet5},
    {"leading blank", {"2", " 5"}, kSet5},
    {"trailing blank", {"2", "5 "}, kSet5},
    {"full-width digit", {"2", "\xEF\xBC\x95"}, kSet5},
    {"ideographic blank and full-width digit in one argument",
     {"2\xE3\x80\x80\xEF\xBC\x95"},
     kSet5},
    {"0", {"2", "0"}, kNoRow},
    {"21", {"2", "21"}, kNoRow},
    {"sign", {"2", "+5"}, kNoRow},
    {"negative", {"2", "-1"}, kNoRow},
    {"digits then a letter", {"2", "5x"}, kNoRow},
};

TEST(RunFlowE2E, SecondArgumentChoosesTheLineSetForThisRunOnly) {
  for (const auto& c : kLineSetArguments) {
    SCOPED_TRACE(c.name);
    RunFolder run("widths_host_header.txt", "widths_tesuri.dat");
    const std::string settingsBefore = run.Settings();
    EXPECT_EQ(run.Run(c.args), 0);
    EXPECT_EQ(run.Settings(), settingsBefore);
    EXPECT_EQ(run.Entries(), run.ExpectedEntries());
    if (c.want != kNoRow) {
      EXPECT_EQ(run.Exchange(), c.want);
      EXPECT_EQ(run.Err(), "");
      continue;
    }
    TNothingDrawn why;
    why.reason = TNothingDrawnReason::UnknownSet;
    why.setText = Utf8ToUtf16(c.args[1]);
    EXPECT_EQ(run.Exchange(), ErrorReply(why, false));
    ExpectTold(run.Err(), Told(why));
  }
}

// The option "ends" closes the open ends of the base line after the rows: the stored set 2 of
// e2e_tesuri.dat draws rows 10 and -100 (paper millimetres -2 at the scale 50) along the picked
// points (200,200) (1200,200) (1200,1200) (200,1200), so one line runs from (200,210) to
// (200,100) at the first point and one from (200,1190) to (200,1300) at the last, in the host's
// colour 2, line type 1 and width 3. ends_tesuri.dat holds the same rows as set 5 and has set 1
// (one row) stored, so a copied batch file for set 5 draws them only when it names the set.
struct ClosingEndsCase {
  const char* name;
  const char* input;
  const char* settings;
  std::vector<std::string> args;
  const char* rows;     // the reply without the option
  const char* closing;  // what the option adds to it
};
const char kPolylineEnds[] = "lc2\r\nlt1\r\nlw3\r\n200 210 200 100\r\n200 1190 200 1300\r\n";
const ClosingEndsCase kClosingEnds[] = {
    {"2 ends",
     "e2e_input_utf8.txt",
     "e2e_tesuri.dat",
     {"2", "ends"},
     "e2e_expected_mode2_utf8.txt",
     kPolylineEnds},
    {"2 ends, CP932 in and out",
     "e2e_input_cp932.txt",
     "e2e_tesuri.dat",
     {"2", "ends"},
     "e2e_expected_mode2_ansi.txt",
     kPolylineEnds},
    {"1 ends: across the two points' ends",
     "e2e_input_utf8.txt",
     "e2e_tesuri.dat",
     {"1", "ends"},
     "e2e_expected_mode1_utf8.txt",
     "lc2\r\nlt1\r\nlw3\r\n200 210 200 100\r\n1200 210 1200 100\r\n"},
    {"2 5 ends",
     "e2e_input_utf8.txt",
     "ends_tesuri.dat",
     {"2", "5", "ends"},
     "e2e_expected_mode2_utf8.txt",
     kPolylineEnds},
    {"2 ends 5",
     "e2e_input_utf8.txt",
     "ends_tesuri.dat",
     {"2", "ends", "5"},
     "e2e_expected_mode2_utf8.txt",
     kPolylineEnds},
    {"2 5 Ends, in one argument",
     "e2e_input_utf8.txt",
     "ends_tesuri.dat",
     {"2 5 Ends"},
     "e2e_expected_mode2_utf8.txt",
     kPolylineEnds},
    // "２　５　ｅｎｄｓ", as typed with the input method on
    {"full-width, in one argument",
     "e2e_input_utf8.txt",
     "ends_tesuri.dat",
     {"\xEF\xBC\x92\xE3\x80\x80\xEF\xBC\x95\xE3\x80\x80\xEF\xBD\x85\xEF\xBD\x8E"
      "\xEF\xBD\x84\xEF\xBD\x93"},
     "e2e_expected_mode2_utf8.txt",
     kPolylineEnds},
    {"2 5 without the option",
     "e2e_input_utf8.txt",
     "ends_tesuri.dat",
     {"2", "5"},
     "e2e_expected_mode2_utf8.txt",
     ""},
};

TEST(RunFlowE2E, OptionEndsClosesTheOpenEndsAfterTheRows) {
  for (const auto& c : kClosingEnds) {
    SCOPED_TRACE(c.name);
    RunFolder run(c.input, c.settings);
    const std::string settingsBefore = run.Settings();
    EXPECT_EQ(run.Run(c.args), 0);
    EXPECT_EQ(run.Exchange(), Fixture(c.rows) + c.closing);
    EXPECT_EQ(run.Settings(), settingsBefore);
    EXPECT_EQ(run.Entries(), run.ExpectedEntries());
    EXPECT_EQ(run.Err(), "");
  }
}

// Offset 1e300 paper millimetres at the layer group's scale 1e300 overflowed and went
// back as "0 0 0 0"; the row now draws nothing, and the reply says so.
TEST(RunFlowE2E, RowWhoseOffsetOverflowsDrawsNothing) {
  RunFolder run("e2e_input_overflow.txt", "settings_overflow.dat");
  EXPECT_EQ(run.Run({"1"}), 0);
  TNothingDrawn why;
  why.reason = TNothingDrawnReason::NoSegment;
  EXPECT_EQ(run.Exchange(), ErrorReply(why, false));
}

// The bundled example gives the same bytes on every platform (the Windows build runs this under
// Wine), also from a folder whose name holds Japanese characters and a space.
TEST(RunFlowE2E, BundledExampleRunsFromAFolderWithAJapaneseName) {
  TempDir dir("tesuri-example");
  const fs::path folder = dir.Path() / fs::path(u"作図 テスト");
  fs::create_directories(folder);
  const fs::path exe(TESURI_EXE);
  fs::copy_file(exe, folder / exe.filename());
  fs::copy_file(fs::path(EXAMPLES_DIR) / "JWC_TEMP.TXT", folder / "JWC_TEMP.TXT");
  fs::copy_file(fs::path(EXAMPLES_DIR) / "tesuri.dat", folder / (exe.stem().string() + ".dat"));
  EXPECT_EQ(RunProgram(folder / exe.filename(), {"2"}), 0);
  EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT"), Fixture("example_expected.txt"));
  EXPECT_EQ(ReadBytes(folder / (exe.stem().string() + ".dat")),
            ReadBytes(fs::path(EXAMPLES_DIR) / "tesuri.dat"));
}

#ifdef __linux__

/// A chain of folders under a fresh temporary folder, each part made and entered through the
/// one before it, so that the whole path may be longer than the system takes at once.
class DeepFolder {
 public:
  /// parts: the folder names from the top; the last folder gets files.
  explicit DeepFolder(const std::vector<std::string>& parts) : parts_(parts) {
    int dir = ::open(top_.Path().c_str(), O_PATH | O_DIRECTORY);
    for (const std::string& part : parts_) {
      ::mkdirat(dir, part.c_str(), 0755);
      const int next = ::openat(dir, part.c_str(), O_PATH | O_DIRECTORY);
      ::close(dir);
      dir = next;
    }
    dir_ = dir;
  }
  ~DeepFolder() {
    ::close(dir_);
    // The chain is removed part by part from the bottom, each through the folder above it.
    for (size_t depth = parts_.size(); depth-- > 0;) {
      const int above = OpenAbove(depth);
      RemoveFilesIn(above, parts_[depth]);
      ::unlinkat(above, parts_[depth].c_str(), AT_REMOVEDIR);
      ::close(above);
    }
  }
  DeepFolder(const DeepFolder&) = delete;
  DeepFolder& operator=(const DeepFolder&) = delete;

  /// The path of the last folder, as bytes (longer than the system may take).
  std::string Path() const {
    std::string path = top_.Path().string();
    for (const std::string& part : parts_) path += "/" + part;
    return path;
  }
  void Put(const char* name, const std::string& bytes, mode_t mode = 0644) const {
    const int fd = ::openat(dir_, name, O_WRONLY | O_CREAT | O_TRUNC, mode);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
  }
  std::string Get(const char* name) const {
    std::string bytes;
    const int fd = ::openat(dir_, name, O_RDONLY);
    if (fd < 0) return bytes;
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
      bytes.append(buf, static_cast<size_t>(n));
    ::close(fd);
    return bytes;
  }
  /// Runs ./exe in the last folder with args, reached part by part; the exit status.
  int Run(const char* exe, const std::vector<std::string>& args) const {
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (::fchdir(dir_) != 0) ::_exit(127);
      std::vector<std::string> all{std::string("./") + exe};
      all.insert(all.end(), args.begin(), args.end());
      std::vector<char*> argv;
      for (std::string& a : all) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }

 private:
  int OpenAbove(size_t depth) const {
    int dir = ::open(top_.Path().c_str(), O_PATH | O_DIRECTORY);
    for (size_t k = 0; k < depth; ++k) {
      const int next = ::openat(dir, parts_[k].c_str(), O_PATH | O_DIRECTORY);
      ::close(dir);
      dir = next;
    }
    return dir;
  }
  static void RemoveFilesIn(int above, const std::string& name) {
    const int fd = ::openat(above, name.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    DIR* d = ::fdopendir(fd);
    std::vector<std::string> files;
    while (const dirent* e = ::readdir(d)) {
      if (e->d_type != DT_DIR) files.emplace_back(e->d_name);
    }
    for (const std::string& f : files) ::unlinkat(::dirfd(d), f.c_str(), 0);
    ::closedir(d);
  }

  TempDir top_{"tesuri-deep"};
  std::vector<std::string> parts_;
  int dir_ = -1;
};

struct NameCase {
  const char* name;
  std::vector<std::string> parts;
};

// A folder name that is no UTF-8 became U+FFFD, and a path over 4,095 bytes could not
// be opened at all; either way "tesuri 2" did nothing. Names are now kept as the bytes they are,
// and a long path is reached part by part.
const NameCase kNameCases[] = {
    {"Latin-1 and CP932 bytes in the folder name", {"caf\xE9 \x82\xA0\x96\xDA"}},
    {"a byte that starts no UTF-8 sequence", {"\xFF\xFE", "sub"}},
    {"path of about 5,000 bytes", std::vector<std::string>(20, std::string(250, 'd'))},
    {"long path below a name that is no UTF-8",
     {"\xE9t\xE9", std::string(250, 'e'), std::string(250, 'f'), std::string(250, 'g'),
      std::string(250, 'h'), std::string(250, 'i'), std::string(250, 'j'), std::string(250, 'k'),
      std::string(250, 'l'), std::string(250, 'm'), std::string(250, 'n'), std::string(250, 'o'),
      std::string(250, 'p'), std::string(250, 'q'), std::string(250, 'r'), std::string(250, 's'),
      std::string(250, 't'), std::string(250, 'u')}},
};

TEST(RunFlowE2E, DrawingRunWorksWhereverThePathLeads) {
  const std::string exe = ReadBytes(TESURI_EXE);
  for (const NameCase& c : kNameCases) {
    SCOPED_TRACE(c.name);
    const DeepFolder folder(c.parts);
    folder.Put("tesuri", exe, 0755);
    folder.Put("tesuri.dat", Fixture("e2e_tesuri.dat"));
    folder.Put("JWC_TEMP.TXT", Fixture("e2e_input_utf8.txt"));
    EXPECT_EQ(folder.Run("tesuri", {"2"}), 0);
    EXPECT_EQ(folder.Get("JWC_TEMP.TXT"), Fixture("e2e_expected_mode2_utf8.txt"));
    EXPECT_EQ(folder.Get("tesuri.dat"), Fixture("e2e_tesuri.dat"));
  }
}

#endif

/// The drawing run in this process, on files in memory: tesuri.dat and JWC_TEMP.TXT beside
/// /mem/tesuri.
class DrawingRunInMemory : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = Platform::SetMemoryFiles(&files_); }
  void TearDown() override { Platform::SetMemoryFiles(previous_); }

  /// Start-up on the exchange fixture and the settings bytes, then the drawing run that args
  /// ask for.
  TNothingDrawn Run(const char* exchange, const std::string& settings,
                    const std::vector<std::u16string>& args) {
    files_.Put(u"/mem/tesuri.dat", settings);
    files_.Put(u"/mem/JWC_TEMP.TXT", Fixture(exchange));
    form_.StartUp(u"/mem/tesuri");
    const TRunOutcome out = form_.RunDrawing(ParseRunArguments(args));
    replyWritten_ = out.replyWritten;
    return out.why;
  }
  std::string Reply() const {
    const std::string* bytes = files_.Find(u"/mem/JWC_TEMP.TXT");
    return bytes != nullptr ? *bytes : "missing";
  }

  Platform::MemoryFiles files_;
  TForm1 form_;
  bool replyWritten_ = false;

 private:
  Platform::MemoryFiles* previous_ = nullptr;
};

TEST_F(DrawingRunInMemory, SetArgumentHoldsForThisRunOnly) {
  const TNothingDrawn why = Run("widths_host_header.txt", Fixture("widths_tesuri.dat"), {u"2　５"});
  EXPECT_EQ(why.reason, TNothingDrawnReason::None);
  EXPECT_EQ(Reply(), kSet5);
  // The stored set and the settings file stay as they were.
  EXPECT_EQ(form_.LinN, 1);
  EXPECT_EQ(*files_.Find(u"/mem/tesuri.dat"), Fixture("widths_tesuri.dat"));
}

TEST_F(DrawingRunInMemory, UnknownSetDrawsNoRowOfTheStoredSet) {
  const TNothingDrawn why =
      Run("widths_host_header.txt", Fixture("widths_tesuri.dat"), {u"2", u"２１"});
  EXPECT_EQ(why.reason, TNothingDrawnReason::UnknownSet);
  EXPECT_EQ(why.setText, u"２１");
  EXPECT_EQ(Reply(), ErrorReply(why, false));
  EXPECT_TRUE(replyWritten_);
  EXPECT_FALSE(NeedsMessageBox(why, replyWritten_));
  EXPECT_EQ(form_.LinN, 1);
}

TEST_F(DrawingRunInMemory, NoRowNamesTheStoredSetAndItsComment) {
  // widths_tesuri.dat with the three rows of the stored set 1 turned off.
  std::string settings = Fixture("widths_tesuri.dat");
  const std::string rowsOn = "幅の例\r\n1\r\n1\r\n1\r\n";
  const size_t at = settings.find(rowsOn);
  ASSERT_NE(at, std::string::npos);
  settings.replace(at, rowsOn.size(), "幅の例\r\n0\r\n0\r\n0\r\n");
  const TNothingDrawn why = Run("widths_host_header.txt", settings, {u"1"});
  EXPECT_EQ(why.reason, TNothingDrawnReason::NoRowToDraw);
  EXPECT_EQ(why.lineSet, 1);
  EXPECT_EQ(why.comment, u"幅の例");
  EXPECT_EQ(Reply(), ErrorReply(why, false));
}

TEST_F(DrawingRunInMemory, ReplyThatCannotBeWrittenIsGoneAndSaysWhy) {
  files_.writeRoom = 0;
  const TNothingDrawn why = Run("widths_host_header.txt", Fixture("widths_tesuri.dat"), {u"2"});
  EXPECT_EQ(why.reason, TNothingDrawnReason::ReplyNotWritten);
  EXPECT_EQ(why.path, u"/mem/JWC_TEMP.TXT");
  // The host finds no reply rather than its own input or half of one, and reports that the
  // transformation did not run: only a message box can say why.
  EXPECT_EQ(Reply(), "missing");
  EXPECT_FALSE(replyWritten_);
  EXPECT_TRUE(NeedsMessageBox(why, replyWritten_));
}

#ifdef __linux__

// On a disk that takes no more bytes (a file size limit of 0 here), the reply is deleted, as
// before, and the run says that it could not write it.
TEST(RunFlowE2E, ReplyThatCannotBeWrittenSaysWhy) {
  RunFolder run("widths_host_header.txt", "widths_tesuri.dat");
  const fs::path exe = fs::path(run.Named(fs::path(TESURI_EXE).filename().string()));
  int err[2];
  ASSERT_EQ(::pipe(err), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const rlimit none{0, 0};
    ::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &none);
    ::dup2(err[1], 2);
    ::execl(exe.c_str(), exe.c_str(), "2", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(err[1]);
  std::string said;
  char buf[4096];
  for (ssize_t n; (n = ::read(err[0], buf, sizeof buf)) > 0;)
    said.append(buf, static_cast<size_t>(n));
  ::close(err[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(run.HasExchange());
  TNothingDrawn why;
  why.reason = TNothingDrawnReason::ReplyNotWritten;
  why.path = run.Named("JWC_TEMP.TXT");
  EXPECT_EQ(said, Told(why));
}

#endif

TEST(ExePaths, FolderAndSettingsFileOfTheExecutable) {
  struct Case {
    std::u16string exe;
    std::u16string dir;
    std::u16string dat;
  };
  const Case cases[] = {
      {u"/opt/tools/tesuri", u"/opt/tools/", u"/opt/tools/tesuri.dat"},
      {u"/opt/jw.cad/tesuri", u"/opt/jw.cad/", u"/opt/jw.cad/tesuri.dat"},  // dot in a folder
      {u"/opt/tools/tesuri.bin", u"/opt/tools/", u"/opt/tools/tesuri.dat"},
      {u"/opt/tools/tesuri.v2.exe", u"/opt/tools/", u"/opt/tools/tesuri.v2.dat"},
      {u"tesuri", u"", u"tesuri.dat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.exe));
    EXPECT_EQ(ExeDirOf(c.exe), c.dir);
    EXPECT_EQ(DatFileOf(c.exe), c.dat);
  }
}
