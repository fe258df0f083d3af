// Tests of the release's batch files (Windows, under Wine): each is run as the host runs it, by
// the command processor on the batch file itself ("cmd /c" and its path), from a folder whose name
// holds Japanese characters and a blank, with the current folder elsewhere, on an exchange file
// such as the host writes for a batch that declares "REM #zw". The batch files are the release's
// own bytes: code page 932 with CR LF line ends, as the build writes them for the zip; and the
// files Tesuri writes for its line sets, as SetBatchFileBytes makes them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "NothingDrawn.h"
#include "Platform.h"
#include "ProcessUtil.h"
#include "RunFolder.h"
#include "SetBatchFiles.h"
#include "TestUtil.h"
#include "Utf.h"

namespace fs = std::filesystem;

namespace {

/// The released batch file as bytes.
std::string ReleasedBatch(const char* name) {
  return ReadBytes(fs::path(RELEASE_TEXTS_DIR) / name);
}

/// A copy of the polyline batch file (or of the one that closes the ends) for one wall type, as
/// the read-me tells a drafter to make it: the set's name as the title line, and right after the
/// run mode 2 a blank and the set number (tail, in code page 932, such as " 5"), before " ends"
/// where the batch has it.
std::string BatchForOneSet(const std::string& original, const std::string& titleCp932,
                           const std::string& tail) {
  const std::string start = "\"%~dp0tesuri.exe\" 2";
  std::string copy = original;
  copy.replace(0, copy.find("\r\n"), "@REM " + titleCp932);
  const size_t lastLine = copy.rfind("\r\n", copy.size() - 3) + 2;
  EXPECT_EQ(copy.compare(lastLine, start.size(), start), 0) << copy;
  copy.insert(lastLine + start.size(), tail);
  return copy;
}

/// A folder "作図 テスト" with a program as tesuri.exe (by default the real one), its settings
/// (by default widths_tesuri.dat),
/// the host's exchange file and one batch file, and beside it the current folder of the command
/// processor.
class HostFolder {
 public:
  HostFolder(const std::string& batchName, const std::string& batchBytes,
             const char* exchangeFixture, const char* program = TESURI_EXE,
             const char* settingsFixture = "widths_tesuri.dat") {
    folder_ = dir_.Path() / fs::path(u"作図 テスト");
    fs::create_directories(folder_);
    fs::create_directories(dir_.Path() / "elsewhere");
    fs::copy_file(program, folder_ / "tesuri.exe");
    fs::copy_file(fs::path(TEST_DATA_DIR) / settingsFixture, folder_ / "tesuri.dat");
    fs::copy_file(fs::path(TEST_DATA_DIR) / exchangeFixture, folder_ / "JWC_TEMP.TXT");
    batch_ = folder_ / fs::path(Utf8ToUtf16(batchName));
    std::ofstream(batch_, std::ios::binary) << batchBytes;
  }

  /// Runs "cmd /c BATCH" from the folder "elsewhere"; the command processor's exit status. A
  /// message box that a program of the batch shows (where a display lets it) is closed.
  int RunAsTheHost() const {
    const char* comspec = std::getenv("COMSPEC");
    RunOptions options;
    options.out = dir_.File("out.txt");
    options.err = dir_.File("err.txt");
    options.cwd = dir_.Path() / "elsewhere";
    options.closeWindows = true;
    return RunProgram(comspec != nullptr ? comspec : "C:\\windows\\system32\\cmd.exe",
                      {"/c", Utf16ToUtf8(batch_.u16string())}, options);
  }
  std::string Exchange() const { return ReadBytes(folder_ / "JWC_TEMP.TXT"); }
  std::string Settings() const { return ReadBytes(folder_ / "tesuri.dat"); }
  std::string Out() const { return ReadBytes(dir_.File("out.txt")); }
  std::string Err() const { return ReadBytes(dir_.File("err.txt")); }
  /// What the stand-in program wrote: its arguments, one per line; "missing" when it did not run.
  std::string ProbedArguments() const {
    const fs::path written = folder_ / "arguments.txt";
    return fs::exists(written) ? ReadBytes(written) : "missing";
  }

 private:
  TempDir dir_{"tesuri-batch"};
  fs::path folder_;
  fs::path batch_;
};

// Set 1 of widths_tesuri.dat (the stored set) on the segment (0,0)-(1000,0) whose host sent
// "lw3": rows 100, 200 and 300 to the left with the widths -1, 5 and -1.
const char kStoredSet1[] =
    "lg0\r\nly0\r\nlc2\r\nlt1\r\nlw3\r\n0 100 1000 100\r\nlw5\r\n0 200 1000 200\r\nlw3\r\n"
    "0 300 1000 300\r\n";
// Set 5: one row 150 to the left with width 7.
const char kSet5[] = "lg0\r\nly0\r\nlc2\r\nlt1\r\nlw7\r\n0 150 1000 150\r\n";
// What the batch files that close the ends add to set 1: one line across the rows' ends at each
// end of the segment, from the row at 300 to the row at 100, in the host's colour, line type and
// width, which the last row already made current.
const char kStoredSet1Ends[] =
    "lg0\r\nly0\r\nlc2\r\nlt1\r\nlw3\r\n0 100 1000 100\r\nlw5\r\n0 200 1000 200\r\nlw3\r\n"
    "0 300 1000 300\r\n0 300 0 100\r\n1000 300 1000 100\r\n";

struct DrawingBatchCase {
  const char* name;
  const char* batch;
  const char* want;
};
const DrawingBatchCase kDrawingBatches[] = {
    {"two points", "tesuri-2points.bat", kStoredSet1},
    {"polyline", "tesuri-polyline.bat", kStoredSet1},
    {"two points, ends closed", "tesuri-2points-ends.bat", kStoredSet1Ends},
    {"polyline, ends closed", "tesuri-polyline-ends.bat", kStoredSet1Ends},
};

}  // namespace

TEST(BatchFiles, DrawingBatchesReplyWithTheWidthsOfTheirRows) {
  for (const auto& c : kDrawingBatches) {
    SCOPED_TRACE(c.name);
    HostFolder host(c.batch, ReleasedBatch(c.batch), "widths_host_header.txt");
    const std::string settingsBefore = host.Settings();
    EXPECT_EQ(host.RunAsTheHost(), 0) << host.Err();
    EXPECT_EQ(host.Exchange(), c.want);
    EXPECT_EQ(host.Settings(), settingsBefore);
    // "@echo off" before the directives: the console shows nothing of the batch.
    EXPECT_EQ(host.Out(), "");
    EXPECT_EQ(host.Err(), "");
  }
}

// Every batch drew the set last chosen in the dialog, so one wall type could not be offered in the
// host's list on its own. A copy of the polyline batch with its own title and "2 5" draws set 5
// and leaves the stored set 1 as it was.
TEST(BatchFiles, CopiedBatchDrawsItsOwnLineSet) {
  const std::string title = "\x8A\x4F\x95\xC7 150";  // "外壁 150" in code page 932
  const std::string batch = BatchForOneSet(ReleasedBatch("tesuri-polyline.bat"), title, " 5");
  HostFolder host("外壁 150.bat", batch, "widths_host_header.txt");
  const std::string settingsBefore = host.Settings();
  EXPECT_EQ(host.RunAsTheHost(), 0) << host.Err();
  EXPECT_EQ(host.Exchange(), kSet5);
  EXPECT_EQ(host.Settings(), settingsBefore);
  EXPECT_EQ(host.Out(), "");
}

// A copy of the batch that closes the ends, for one wall type: "2 5 ends" draws set 5 of
// ends_tesuri.dat (the rows 10 and -100 of the e2e fixtures along four picked points; set 1 is
// stored) and closes both ends, in the host's colour 2, line type 1 and width 3.
TEST(BatchFiles, CopiedEndsBatchDrawsItsOwnLineSetAndClosesTheEnds) {
  const std::string title = "\x8A\x4F\x95\xC7";  // "外壁"
  const std::string batch = BatchForOneSet(ReleasedBatch("tesuri-polyline-ends.bat"), title, " 5");
  ASSERT_NE(batch.find("\"%~dp0tesuri.exe\" 2 5 ends\r\n"), std::string::npos) << batch;
  HostFolder host("外壁.bat", batch, "e2e_input_cp932.txt", TESURI_EXE, "ends_tesuri.dat");
  const std::string settingsBefore = host.Settings();
  EXPECT_EQ(host.RunAsTheHost(), 0) << host.Err();
  EXPECT_EQ(host.Exchange(), ReadBytes(fs::path(TEST_DATA_DIR) / "e2e_expected_mode2_ansi.txt") +
                                 "lc2\r\nlt1\r\nlw3\r\n200 210 200 100\r\n200 1190 200 1300\r\n");
  EXPECT_EQ(host.Settings(), settingsBefore);
  EXPECT_EQ(host.Out(), "");
  EXPECT_EQ(host.Err(), "");
}

// The batch file Tesuri writes for set 5 draws set 5 as the drafter's copy does, and leaves the
// stored set as it was; its title carries a comment with "%~", "%" and a "^" at its end, which
// would have stopped the command processor or joined the next line to the title.
TEST(BatchFiles, TesurisOwnBatchForASetDrawsThatSet) {
  const std::string batch = SetBatchFileBytes(5, u"勾配 %~ 5% −1^", SetBatchKinds[0]);
  HostFolder host("tesuri-set05.bat", batch, "widths_host_header.txt");
  const std::string settingsBefore = host.Settings();
  EXPECT_EQ(host.RunAsTheHost(), 0) << host.Err();
  EXPECT_EQ(host.Exchange(), kSet5);
  EXPECT_EQ(host.Settings(), settingsBefore);
  EXPECT_EQ(host.Out(), "");
  EXPECT_EQ(host.Err(), "");
}

// A drafter who adds the set number with the input method still on types "2　５" (an ideographic
// blank and a full-width digit, CP932 0x81 0x40 and 0x82 0x54): the command processor hands it
// over as one argument, which opened the dialog while the host waited. It draws set 5 now, and
// leaves the stored set as it was.
TEST(BatchFiles, CopiedBatchTypedWithTheInputMethodOnDrawsItsLineSet) {
  const std::string title = "\x8A\x4F\x95\xC7 150";  // "外壁 150"
  const std::string batch =
      BatchForOneSet(ReleasedBatch("tesuri-polyline.bat"), title, "\x81\x40\x82\x54");
  HostFolder host("外壁 150.bat", batch, "widths_host_header.txt");
  const std::string settingsBefore = host.Settings();
  EXPECT_EQ(host.RunAsTheHost(), 0) << host.Err();
  EXPECT_EQ(host.Exchange(), kSet5);
  EXPECT_EQ(host.Settings(), settingsBefore);
  EXPECT_EQ(host.Out(), "");
  EXPECT_EQ(host.Err(), "");
}

// A set number that names no set drew the stored set, a different wall. Later it drew nothing
// and said why in a message box of its own, which could open behind the host. The reply is now
// the host's error line alone, which the host shows in its own window; no box opens.
TEST(BatchFiles, CopiedBatchWithASetNumberThatNamesNoSetDrawsNothing) {
  const std::string title = "\x8A\x4F\x95\xC7 21";  // "外壁 21"
  const std::string batch = BatchForOneSet(ReleasedBatch("tesuri-polyline.bat"), title, " 21");
  HostFolder host("外壁 21.bat", batch, "widths_host_header.txt");
  const std::string settingsBefore = host.Settings();
  EXPECT_EQ(host.RunAsTheHost(), 0) << host.Err();
  TNothingDrawn why;
  why.reason = TNothingDrawnReason::UnknownSet;
  why.setText = u"21";
  EXPECT_EQ(host.Exchange(), ErrorReply(why, false));
  EXPECT_EQ(host.Settings(), settingsBefore);
  EXPECT_EQ(host.Out(), "");
  const std::string err = host.Err();
  if (!err.empty()) {
    EXPECT_EQ(err, Utf16ToUtf8(NothingDrawnText(why)) + "\n");
  }
}

// Slips on a copied batch file's last line opened the line-set dialog in the middle of a drawing
// run (the host waited, nothing was drawn, the reply began with "hq"): the set number glued to the
// run mode, or the file saved by Notepad as UTF-8, which the command processor reads as CP932.
// Each is now a run that draws nothing and answers with the host's error line.
TEST(BatchFiles, SlipOnTheLastLineAnswersWithTheHostsErrorLine) {
  struct Case {
    const char* name;
    std::string title;  // the first line's title, in the file's encoding
    std::string tail;   // what follows the run mode 2, in the file's encoding
    bool utf8;          // the file is UTF-8 (title and tail), with a mark when bom
    bool bom;
    TNothingDrawnReason reason;
    const char16_t* setText;
    const char16_t* unglued;
  };
  const Case cases[] = {
      {"blank forgotten", "\x8A\x4F\x95\xC7", "5", false, false, TNothingDrawnReason::ArgumentSlip,
       u"25", u"2 5"},
      {"input method on for the 5 only", "\x8A\x4F\x95\xC7", "\x82\x54", false, false,
       TNothingDrawnReason::ArgumentSlip, u"2５", u"2 5"},
      {"ideographic comma", "\x8A\x4F\x95\xC7",
       "\x81\x41"
       "5",
       false, false, TNothingDrawnReason::ArgumentSlip, u"2、5", u"2 5"},
      {"UTF-8 without a mark", "\xE5\xA4\x96\xE5\xA3\x81", "\xE3\x80\x80\xEF\xBC\x95", true, false,
       TNothingDrawnReason::Utf8Batch, nullptr, u""},
      {"UTF-8 with a mark", "\xE5\xA4\x96\xE5\xA3\x81", "\xE3\x80\x80\xEF\xBC\x95", true, true,
       TNothingDrawnReason::Utf8Batch, nullptr, u""},
      {"UTF-8, half-width blank", "\xE5\xA4\x96\xE5\xA3\x81", " \xEF\xBC\x95", true, false,
       TNothingDrawnReason::Utf8Batch, nullptr, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string batch = BatchForOneSet(ReleasedBatch("tesuri-polyline.bat"), c.title, c.tail);
    if (c.utf8) {
      // The rest of the released file as Notepad saves it in UTF-8.
      const size_t titleEnd = batch.find("\r\n");
      const size_t lastLine = batch.rfind("\r\n", batch.size() - 3) + 2;
      std::u16string middle;
      Platform::AnsiToUtf16(batch.substr(titleEnd, lastLine - titleEnd), middle);
      batch = batch.substr(0, titleEnd) + Utf16ToUtf8(middle) + batch.substr(lastLine);
      if (c.bom) batch.insert(0, "\xEF\xBB\xBF");
    }
    HostFolder host("外壁.bat", batch, "widths_host_header.txt");
    const std::string settingsBefore = host.Settings();
    host.RunAsTheHost();
    EXPECT_EQ(host.Settings(), settingsBefore);
    const std::string reply = host.Exchange();
    ASSERT_EQ(reply.rfind("he", 0), 0u) << reply;
    if (c.setText != nullptr) {
      TNothingDrawn why;
      why.reason = c.reason;
      why.setText = c.setText;
      why.unglued = c.unglued;
      EXPECT_EQ(reply, ErrorReply(why, false));
    } else {
      // What the command processor made of the UTF-8 bytes is its own; the reason is the UTF-8.
      TNothingDrawn why;
      why.reason = TNothingDrawnReason::Utf8Batch;
      EXPECT_EQ(reply, ErrorReply(why, false));
    }
  }
}

// The legend batch, run as the host runs it on the host's file of a batch with "REM #1": the
// legend of the sets with a row to draw below the picked point, as in the Linux run, and the
// settings file as it was.
TEST(BatchFiles, LegendBatchDrawsTheLegendAtThePickedPoint) {
  HostFolder host("tesuri-legend.bat", ReleasedBatch("tesuri-legend.bat"), "legend_host.txt",
                  TESURI_EXE, "legend_tesuri.dat");
  const std::string settingsBefore = host.Settings();
  EXPECT_EQ(host.RunAsTheHost(), 0) << host.Err();
  EXPECT_SAME_OUTPUT(ReadBytes(fs::path(TEST_DATA_DIR) / "legend_expected.txt"), host.Exchange());
  EXPECT_EQ(host.Settings(), settingsBefore);
  EXPECT_EQ(host.Out(), "");
  EXPECT_EQ(host.Err(), "");
}

// The batch files along selected lines, run as the host runs them on the host's file of a batch
// with "REM #h1" and "REM #1" (along_plan.txt: a room and a T of centre lines, point 1 in the room,
// an arc and a text selected too): the reply of the Linux run, the notice last, and the settings
// file as it was. Tesuri's own file for set 1 draws the same.
TEST(BatchFiles, AlongBatchesDrawAlongTheSelectedLines) {
  struct Case {
    const char* name;
    std::string batchName;
    std::string batch;
    const char* expected;
  };
  const Case cases[] = {
      {"along", "tesuri-along.bat", ReleasedBatch("tesuri-along.bat"), "along_expected.txt"},
      {"along, ends closed", "tesuri-along-ends.bat", ReleasedBatch("tesuri-along-ends.bat"),
       "along_ends_expected.txt"},
      {"Tesuri's own along file for set 1", "tesuri-set01-along.bat",
       SetBatchFileBytes(1, u"壁 150", SetBatchKinds[2]), "along_expected.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HostFolder host(c.batchName, c.batch, "along_plan.txt", TESURI_EXE, "along_tesuri.dat");
    const std::string settingsBefore = host.Settings();
    EXPECT_EQ(host.RunAsTheHost(), 0) << host.Err();
    EXPECT_SAME_OUTPUT(ReadBytes(fs::path(TEST_DATA_DIR) / c.expected), host.Exchange());
    EXPECT_EQ(host.Settings(), settingsBefore);
    EXPECT_EQ(host.Out(), "");
    EXPECT_EQ(host.Err(), "");
  }
}

// Each batch file, and a copy made for one wall type, starts the tesuri.exe of its own folder
// with its run mode (and set) and nothing else, whatever the current folder; the settings batch
// starts it without an argument, which opens the dialog. A stand-in program records how it was
// started, since without a display the dialog cannot be seen.
TEST(BatchFiles, EachBatchStartsTesuriOfItsOwnFolderWithItsArguments) {
  struct Case {
    const char* name;
    std::string batchName;
    std::string batch;
    const char* want;
  };
  const Case cases[] = {
      {"settings", "tesuri-settings.bat", ReleasedBatch("tesuri-settings.bat"), ""},
      {"two points", "tesuri-2points.bat", ReleasedBatch("tesuri-2points.bat"), "1\n"},
      {"polyline", "tesuri-polyline.bat", ReleasedBatch("tesuri-polyline.bat"), "2\n"},
      {"two points, ends closed", "tesuri-2points-ends.bat",
       ReleasedBatch("tesuri-2points-ends.bat"), "1\nends\n"},
      {"polyline, ends closed", "tesuri-polyline-ends.bat",
       ReleasedBatch("tesuri-polyline-ends.bat"), "2\nends\n"},
      {"copy of the ends batch for set 5", "外壁 5 端.bat",
       BatchForOneSet(ReleasedBatch("tesuri-polyline-ends.bat"), "\x8A\x4F\x95\xC7 5", " 5"),
       "2\n5\nends\n"},
      {"legend", "tesuri-legend.bat", ReleasedBatch("tesuri-legend.bat"), "legend\n"},
      {"along", "tesuri-along.bat", ReleasedBatch("tesuri-along.bat"), "along\n"},
      {"along, ends closed", "tesuri-along-ends.bat", ReleasedBatch("tesuri-along-ends.bat"),
       "along\nends\n"},
      {"Tesuri's own along file for set 5", "tesuri-set05-along.bat",
       SetBatchFileBytes(5, u"外壁 150", SetBatchKinds[2]), "along\n5\n"},
      {"Tesuri's own for set 5", "tesuri-set05.bat",
       SetBatchFileBytes(5, u"外壁 150", SetBatchKinds[0]), "2\n5\n"},
      {"Tesuri's own for set 20, ends closed", "tesuri-set20-ends.bat",
       SetBatchFileBytes(20, u"%PATH% ^", SetBatchKinds[1]), "2\n20\nends\n"},
      {"copy for set 12", "間仕切 12.bat",
       BatchForOneSet(ReleasedBatch("tesuri-polyline.bat"), "\x8A\xD4\x8E\x64\x90\xD8", " 12"),
       "2\n12\n"},
      // The ideographic blank separates nothing for the command processor: one argument.
      {"copy typed with the input method on", "外壁 5.bat",
       BatchForOneSet(ReleasedBatch("tesuri-polyline.bat"), "\x8A\x4F\x95\xC7 5",
                      "\x81\x40\x82\x54"),
       "2\xE3\x80\x80\xEF\xBC\x95\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HostFolder host(c.batchName, c.batch, "widths_host_header.txt", ARGUMENTS_PROBE_EXE);
    EXPECT_EQ(host.RunAsTheHost(), 0) << host.Err();
    EXPECT_EQ(host.ProbedArguments(), c.want);
    EXPECT_EQ(host.Out(), "");
    EXPECT_EQ(host.Err(), "");
  }
}
