// Tests of the run that writes the per-set batch files (tesuri sets): the built program in a
// fresh folder, the files it writes beside itself, the host's notice or error line it answers
// with, and the report on standard error.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "RunFolder.h"
#include "SetBatchFiles.h"
#include "SetBatchMessages.h"
#include "TextEncoders.h"
#include "Utf.h"

namespace {

// widths_tesuri.dat draws with sets 1 ("幅の例"), 5 ("外壁 150") and 20 ("間仕切").
struct DrawnSet {
  int32_t set;
  std::u16string comment;
};
const std::vector<DrawnSet> kWidthSets = {{1, u"幅の例"}, {5, u"外壁 150"}, {20, u"間仕切"}};

/// The names every set of sets gets, in the order of set and kind.
std::vector<std::u16string> NamesOf(const std::vector<DrawnSet>& sets) {
  std::vector<std::u16string> names;
  for (const DrawnSet& s : sets) {
    for (const TSetBatchKind& kind : SetBatchKinds) names.push_back(SetBatchFileName(s.set, kind));
  }
  return names;
}

/// The reply of a sets run: its one line, a notice ("h#") or an error ("he"), in CP932 or UTF-8.
std::string LineReply(const char* key, const std::u16string& line, bool utf8) {
  return EncodeTextLines({Utf8ToUtf16(key) + line}, utf8);
}

TEST(SetsRun, WritesTheBatchFilesOfEverySetThatDrawsAndSaysSoInTheNotice) {
  RunFolder run("widths_host_header.txt", "widths_tesuri.dat");
  const std::string settingsBefore = run.Settings();
  EXPECT_EQ(run.Run({"sets"}), 0);
  TSetBatchResult want;
  want.folder = run.Folder();
  want.written = NamesOf(kWidthSets);
  EXPECT_EQ(run.Exchange(), LineReply("h#", SetBatchNotice(want), false));
  EXPECT_EQ(run.Err(), Utf16ToUtf8(SetBatchReport(want)) + "\n");
  EXPECT_EQ(run.Settings(), settingsBefore);
  std::set<std::string> entries = run.ExpectedEntries();
  for (const DrawnSet& s : kWidthSets) {
    for (const TSetBatchKind& kind : SetBatchKinds) {
      const std::string name = Utf16ToUtf8(SetBatchFileName(s.set, kind));
      entries.insert(name);
      EXPECT_EQ(run.Bytes(name), SetBatchFileBytes(s.set, s.comment, kind)) << name;
    }
  }
  EXPECT_EQ(run.Entries(), entries);

  // Run again: nothing to write, and the notice says the files are up to date.
  EXPECT_EQ(run.Run({"ＳＥＴＳ"}), 0);
  TSetBatchResult again;
  again.folder = run.Folder();
  again.current = NamesOf(kWidthSets);
  EXPECT_EQ(run.Exchange(), LineReply("h#", SetBatchNotice(again), false));
}

// What keeps a sets run from writing answers with the host's error line; no batch file appears.
struct NothingWrittenCase {
  const char* name;
  const char* settings;
  std::vector<std::string> args;
  TNothingDrawnReason reason;  // None: no set has a row to draw
};
const NothingWrittenCase kNothingWritten[] = {
    {"an argument after sets",
     "widths_tesuri.dat",
     {"sets", "5"},
     TNothingDrawnReason::UnknownArgument},
    {"no settings file", nullptr, {"sets"}, TNothingDrawnReason::NoSettingsFile},
    {"no set has a row to draw", "settings_defaults.dat", {"sets"}, TNothingDrawnReason::None},
};

TEST(SetsRun, WritesNothingAndAnswersWithTheErrorLine) {
  for (const auto& c : kNothingWritten) {
    SCOPED_TRACE(c.name);
    RunFolder run("widths_host_header.txt", c.settings);
    EXPECT_EQ(run.Run(c.args), 0);
    EXPECT_EQ(run.Entries().size(), c.settings != nullptr ? 3u : 2u);
    if (c.reason == TNothingDrawnReason::None) {
      TSetBatchResult none;
      none.folder = run.Folder();
      EXPECT_EQ(run.Exchange(), LineReply("he", SetBatchNotice(none), false));
      continue;
    }
    TNothingDrawn why;
    why.reason = c.reason;
    why.run = TRunKind::Sets;
    why.setText = u"5";
    why.path = run.Named(std::filesystem::path(TESURI_EXE).stem().string() + ".dat");
    EXPECT_EQ(run.Exchange(), ErrorReply(why, false));
    ExpectTold(run.Err(), Told(why));
    EXPECT_EQ(Told(why).rfind("線セットのバッチファイルを書いていません。\n", 0), 0u);
  }
}

// Without JWC_TEMP.TXT (tesuri-sets.bat run outside the host) the files are written all the same;
// no host reads the reply, so the report goes to a message box (which the test closes) and to
// standard error.
TEST(SetsRun, WritesTheFilesAlsoWithoutTheHostsFile) {
  RunFolder run(nullptr, "widths_tesuri.dat");
  EXPECT_EQ(run.Run({"sets"}), 0);
  TSetBatchResult want;
  want.folder = run.Folder();
  want.written = NamesOf(kWidthSets);
  EXPECT_EQ(run.Err(), Utf16ToUtf8(SetBatchReport(want)) + "\n");
  EXPECT_EQ(run.Bytes("tesuri-set05.bat"), SetBatchFileBytes(5, u"外壁 150", SetBatchKinds[0]));
}

}  // namespace
