// End-to-end tests of the run flow: the built executable, copied into a fresh folder with an
// exchange file and a settings file, started with a run-mode argument; and the small pieces of
// the run flow (run mode, paths) on their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Form.h"
#include "ProcessUtil.h"
#include "TestUtil.h"
#include "Utf.h"

namespace fs = std::filesystem;

namespace {

std::string Fixture(const char* name) { return ReadBytes(fs::path(TEST_DATA_DIR) / name); }

/// A folder holding a copy of the executable, its settings file and (optionally) an exchange
/// file; removed with everything in it at the end. The copy has no dialog module beside it.
class RunFolder {
 public:
  RunFolder(const char* exchangeFixture, const char* settingsFixture = "e2e_tesuri.dat") {
    const fs::path exe(TESURI_EXE);
    exe_ = dir_.File(exe.filename().string());
    fs::copy_file(exe, exe_);
    dat_ = dir_.File(exe.stem().string() + ".dat");
    if (settingsFixture != nullptr) fs::copy_file(fs::path(TEST_DATA_DIR) / settingsFixture, dat_);
    if (exchangeFixture != nullptr) {
      fs::copy_file(fs::path(TEST_DATA_DIR) / exchangeFixture, dir_.File("JWC_TEMP.TXT"));
    }
  }

  /// Runs the copy with args; the exit status. A dialog that opens is closed by its close box.
  int Run(const std::vector<std::string>& args) const {
    RunOptions options;
    options.closeWindows = true;
    return RunProgram(exe_, args, options);
  }
  std::string Exchange() const { return ReadBytes(dir_.File("JWC_TEMP.TXT")); }
  std::string Settings() const { return ReadBytes(dat_); }
  bool HasExchange() const { return fs::exists(dir_.File("JWC_TEMP.TXT")); }
  std::set<std::string> Entries() const {
    const std::vector<std::string> names = dir_.Entries();
    return {names.begin(), names.end()};
  }
  std::set<std::string> ExpectedEntries() const {
    return {exe_.filename().string(), dat_.filename().string(), "JWC_TEMP.TXT"};
  }

 private:
  TempDir dir_{"tesuri-e2e"};
  fs::path exe_;
  fs::path dat_;
};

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
    {"only the first argument counts",
     "e2e_input_cp932.txt",
     {"2", "1"},
     "e2e_expected_mode2_ansi.txt"},
    {"no exchange file: layer lines and attributes only",
     nullptr,
     {"2"},
     "e2e_expected_missing.txt"},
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
  }
}

TEST(RunFlowE2E, OtherArgumentsLeaveBothFilesAlone) {
  const std::vector<std::vector<std::string>> argLists = {{}, {"x"}, {"3"}, {"01"}, {" 1"}, {"2 "}};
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
  // The defaults select set 1 with every row off: only the layer lines go back.
  RunFolder run("e2e_input_utf8.txt", nullptr);
  EXPECT_EQ(run.Run({"2"}), 0);
  EXPECT_EQ(run.Exchange(), "\xEF\xBB\xBFlg1\r\nly5\r\n");
  EXPECT_EQ(run.Entries().size(), 2u);
  EXPECT_EQ(run.Entries().count("JWC_TEMP.TXT"), 1u);
}

// issue 11: offset 1e300 paper millimetres at the layer group's scale 1e300 overflowed and went
// back as "0 0 0 0"; the row now draws nothing and only the layer lines go back.
TEST(RunFlowE2E, RowWhoseOffsetOverflowsDrawsNothing) {
  RunFolder run("e2e_input_overflow.txt", "settings_overflow.dat");
  EXPECT_EQ(run.Run({"1"}), 0);
  EXPECT_EQ(run.Exchange(), "lg0\r\nly0\r\n");
}

// The bundled example gives the same bytes on every platform (the Windows build runs this under
// Wine), also from a folder whose name holds Japanese characters and a space.
TEST(RunFlowE2E, BundledExampleFromAFolderWithAJapaneseName) {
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

TEST(RunModeOf, OnlyExactlyOneOrTwo) {
  struct Case {
    const char* arg;
    int32_t want;
  };
  const Case cases[] = {{"1", 1},  {"2", 2},  {"3", 0}, {"x", 0},    {"01", 0},
                        {" 1", 0}, {"1 ", 0}, {"", 0},  {nullptr, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arg == nullptr ? "none" : c.arg);
    EXPECT_EQ(RunModeOf(c.arg), c.want);
  }
}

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
