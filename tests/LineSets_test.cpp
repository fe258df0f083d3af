// Tests of the line-set table's settings file: defaults and fallbacks on load, the exact form
// written on save, the round trip, and a save that fails without losing the stored file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Form.h"
#include "Geometry.h"
#include "TestUtil.h"
#include "Utf.h"

namespace fs = std::filesystem;

namespace {

void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

std::u16string U16(const fs::path& p) { return Utf8ToUtf16(p.string()); }

TForm1 FormLoadedFrom(const std::u16string& datFile) {
  TForm1 f;
  f.DatFile = datFile;
  f.OpenDatFile();
  return f;
}

bool RowsEqual(const TLineRow& a, const TLineRow& b) {
  return a.DrawF == b.DrawF && a.Dist == b.Dist && a.Chamfer == b.Chamfer && a.ZusunF == b.ZusunF &&
         a.ColIdx == b.ColIdx && a.LtpIdx == b.LtpIdx && a.LineWid == b.LineWid;
}

/// Every set empty with all rows at their defaults.
void ExpectAllSetsDefault(const TForm1& f) {
  for (int32_t s = 1; s <= LineSetCount; ++s) {
    SCOPED_TRACE("set " + std::to_string(s));
    EXPECT_TRUE(f.LinTbl[static_cast<size_t>(s)].Comment.empty());
    for (int32_t r = 1; r <= LineRowCount; ++r) {
      EXPECT_TRUE(RowsEqual(f.LinTbl[static_cast<size_t>(s)].pa[static_cast<size_t>(r)], {}))
          << "row " << r;
    }
  }
}

/// A form whose every field differs from its default and from its neighbours.
TForm1 FormWithDistinctValues() {
  TForm1 f;
  f.Fmx = -120;
  f.Fmy = 4096;
  f.LinN = 17;
  for (int32_t s = 1; s <= LineSetCount; ++s) {
    auto& set = f.LinTbl[static_cast<size_t>(s)];
    set.Comment = u"セット " + Utf8ToUtf16(std::to_string(s)) + u" / comment";
    for (int32_t r = 1; r <= LineRowCount; ++r) {
      auto& row = set.pa[static_cast<size_t>(r)];
      row.DrawF = (s + r) % 2 == 0;
      row.Dist = (r % 3 == 0 ? -1.0 : 1.0) * (s * 100 + r + 0.125);
      row.Chamfer = s + r * 0.5;
      row.ZusunF = (s * r) % 3 == 0;
      row.ColIdx = s * 13 + r;
      row.LtpIdx = 50 - r - s;
      row.LineWid = r == 10 ? -1 : s * 1000 + r;
    }
  }
  f.LinTbl[5].pa[2].Dist = 1.0 / 3.0;  // more digits than the file keeps
  f.LinTbl[20].Comment.clear();        // an empty comment still takes its line
  return f;
}

}  // namespace

TEST(OpenDatFile, MissingFileGivesDefaults) {
  TempDir dir;
  TForm1 f = FormWithDistinctValues();
  f.DatFile = U16(dir.Path() / "tesuri.dat");
  f.OpenDatFile();
  EXPECT_EQ(f.Fmx, 50);
  EXPECT_EQ(f.Fmy, 50);
  EXPECT_EQ(f.LinN, 1);
  ExpectAllSetsDefault(f);
}

TEST(OpenDatFile, ShortFileTakesWhatItHas) {
  const TForm1 f = FormLoadedFrom(FixturePath("settings_three_lines.dat"));
  EXPECT_EQ(f.Fmx, 120);
  EXPECT_EQ(f.Fmy, 80);
  EXPECT_EQ(f.LinN, 5);
  ExpectAllSetsDefault(f);
}

TEST(OpenDatFile, SelectedSetOutsideOneToTwentyBecomesOne) {
  // The three fixtures also end their lines with LF, CR and CR LF.
  for (const char* name :
       {"settings_linn_0.dat", "settings_linn_21.dat", "settings_linn_abc.dat"}) {
    SCOPED_TRACE(name);
    const TForm1 f = FormLoadedFrom(FixturePath(name));
    EXPECT_EQ(f.LinN, 1);
    EXPECT_EQ(f.Fmy, 50);
  }
}

TEST(OpenDatFile, UnreadableFileGivesDefaults) {
  // UTF-8 mark followed by bytes that are no UTF-8: the whole file is rejected.
  const TForm1 bad = FormLoadedFrom(FixturePath("settings_bad_utf8.dat"));
  EXPECT_EQ(bad.Fmx, 50);
  EXPECT_EQ(bad.LinN, 1);
  ExpectAllSetsDefault(bad);

  // A folder in place of the file.
  TempDir dir;
  fs::create_directory(dir.Path() / "tesuri.dat");
  const TForm1 folder = FormLoadedFrom(U16(dir.Path() / "tesuri.dat"));
  EXPECT_EQ(folder.Fmx, 50);
  EXPECT_EQ(folder.LinN, 1);
}

// A drawing run tells a missing or unreadable settings file from one that was read, so that it
// can say why it drew nothing; the fallback to the defaults stays the same.
TEST(OpenDatFile, TellsWhetherItReadAFile) {
  TempDir dir;
  fs::create_directory(dir.Path() / "folder.dat");
  WriteBytes(dir.Path() / "empty.dat", "");
  struct Case {
    const char* name;
    std::u16string file;
    bool read;
  };
  const Case cases[] = {
      {"missing", U16(dir.Path() / "missing.dat"), false},
      {"no UTF-8 after the mark", FixturePath("settings_bad_utf8.dat"), false},
      {"a folder", U16(dir.Path() / "folder.dat"), false},
      {"empty", U16(dir.Path() / "empty.dat"), true},
      {"three lines", FixturePath("settings_three_lines.dat"), true},
      {"a whole file", FixturePath("settings_defaults.dat"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TForm1 f = FormWithDistinctValues();
    f.DatFile = c.file;
    EXPECT_EQ(f.OpenDatFile(), c.read);
    if (!c.read) {
      EXPECT_EQ(f.Fmx, 50);
      EXPECT_EQ(f.LinN, 1);
      ExpectAllSetsDefault(f);
    }
  }
}

TEST(OpenDatFile, BadTextReadsAsFallbackAndValuesAreNotClamped) {
  const TForm1 f = FormLoadedFrom(FixturePath("settings_bad_text.dat"));
  EXPECT_EQ(f.Fmx, 10);
  EXPECT_EQ(f.Fmy, 20);
  EXPECT_EQ(f.LinN, 7);
  const TLineTable& s1 = f.LinTbl[1];
  EXPECT_EQ(s1.Comment, u"壁の仕上げ");
  struct RowCase {
    int row;
    bool drawF;
    double dist;
    double chamfer;
    bool zusunF;
    int32_t colIdx;
    int32_t ltpIdx;
    int32_t lineWid;
  };
  // Columns in file order: on/TRUE/○/１ are true, yes and 2 false; 12,5, empty text, 1E999
  // (beyond a double) and 0x10 read 0 as numbers; 500, 99999 and -7 are kept as they are.
  const RowCase rows[] = {
      {1, true, 12.5, 0.5, true, 500, 62, 99999}, {2, true, 0.0, 0.0, false, -4, 0, -7},
      {3, true, 0.0, 0.0, false, 0, 0, 0},        {4, true, 0.0, 2.0, true, 31, 0, 30000},
      {5, false, -3.0, 2.0, false, 0, 0, 0},      {6, false, 0.0, 2.0, false, 0, 0, 0},
      {7, true, 7.0, 2.0, false, 0, 0, 0},        {8, true, 100.0, 2.0, false, 0, 0, 0},
      {9, true, 0.0, 2.0, false, 0, 0, 0},        {10, false, 0.0, -1.25, false, 12, 0, -1},
  };
  for (const auto& c : rows) {
    SCOPED_TRACE("row " + std::to_string(c.row));
    const TLineRow& r = s1.pa[static_cast<size_t>(c.row)];
    EXPECT_EQ(r.DrawF, c.drawF);
    EXPECT_EQ(r.Dist, c.dist);
    EXPECT_EQ(r.Chamfer, c.chamfer);
    EXPECT_EQ(r.ZusunF, c.zusunF);
    EXPECT_EQ(r.ColIdx, c.colIdx);
    EXPECT_EQ(r.LtpIdx, c.ltpIdx);
    EXPECT_EQ(r.LineWid, c.lineWid);
  }
  // The file ends with the comment of set 2; its rows and every later set keep their defaults.
  EXPECT_EQ(f.LinTbl[2].Comment, u"次のセット");
  EXPECT_TRUE(RowsEqual(f.LinTbl[2].pa[1], {}));
  EXPECT_TRUE(f.LinTbl[3].Comment.empty());
}

TEST(OpenDatFile, LinesAfterTheLastBlockChangeNothing) {
  // Lines 1424 to 2000 all hold "1", which would switch rows on if they were read.
  const TForm1 f = FormLoadedFrom(FixturePath("settings_long.dat"));
  EXPECT_EQ(f.Fmx, 7);
  EXPECT_EQ(f.Fmy, 8);
  EXPECT_EQ(f.LinN, 20);
  EXPECT_EQ(f.LinTbl[1].Comment, u"first");
  for (int32_t s = 1; s <= LineSetCount; ++s) {
    for (int32_t r = 1; r <= LineRowCount; ++r) {
      EXPECT_TRUE(RowsEqual(f.LinTbl[static_cast<size_t>(s)].pa[static_cast<size_t>(r)], {}))
          << "set " << s << " row " << r;
    }
  }
}

// A settings file of 2 GB was read whole (34 to 115 s and 4 to 5 GiB) although only its
// first 1423 lines count; a tail that is no UTF-8 even made the whole file count as unreadable.
// Reading now stops after line 1423.
TEST(OpenDatFile, ReadsNothingAfterTheLastBlock) {
  const TForm1 f = FormLoadedFrom(FixturePath("settings_bad_tail.dat"));
  EXPECT_EQ(f.Fmx, 7);
  EXPECT_EQ(f.Fmy, 8);
  EXPECT_EQ(f.LinN, 20);
  EXPECT_EQ(f.LinTbl[1].Comment, u"first");
}

TEST(SaveDatFile, DefaultsGiveTheExactFile) {
  TempDir dir;
  TForm1 f;
  f.DatFile = U16(dir.Path() / "tesuri.dat");
  f.OpenDatFile();
  ASSERT_TRUE(f.SaveDatFile());
  const std::string want = ReadBytes(Utf16ToUtf8(FixturePath("settings_defaults.dat")));
  ASSERT_EQ(want.size(), 4454u);  // 1423 lines, CR LF, UTF-8 mark
  EXPECT_EQ(ReadBytes(dir.Path() / "tesuri.dat"), want);
}

TEST(SaveDatFile, RoundTripKeepsEveryField) {
  TempDir dir;
  const fs::path file = dir.Path() / "tesuri.dat";
  WriteBytes(file, "an older file that the save replaces\r\n");
  TForm1 saved = FormWithDistinctValues();
  saved.DatFile = U16(file);
  ASSERT_TRUE(saved.SaveDatFile());
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"tesuri.dat"});

  const TForm1 loaded = FormLoadedFrom(U16(file));
  EXPECT_EQ(loaded.Fmx, saved.Fmx);
  EXPECT_EQ(loaded.Fmy, saved.Fmy);
  EXPECT_EQ(loaded.LinN, saved.LinN);
  for (int32_t s = 1; s <= LineSetCount; ++s) {
    const auto& a = saved.LinTbl[static_cast<size_t>(s)];
    const auto& b = loaded.LinTbl[static_cast<size_t>(s)];
    EXPECT_EQ(a.Comment, b.Comment) << "set " << s;
    for (int32_t r = 1; r <= LineRowCount; ++r) {
      const auto& ra = a.pa[static_cast<size_t>(r)];
      const auto& rb = b.pa[static_cast<size_t>(r)];
      SCOPED_TRACE("set " + std::to_string(s) + " row " + std::to_string(r));
      EXPECT_EQ(ra.DrawF, rb.DrawF);
      // Doubles come back to the 15 significant digits the file keeps.
      EXPECT_NEAR(ra.Dist, rb.Dist, EpsSame);
      EXPECT_NEAR(ra.Chamfer, rb.Chamfer, EpsSame);
      EXPECT_EQ(ra.ZusunF, rb.ZusunF);
      EXPECT_EQ(ra.ColIdx, rb.ColIdx);
      EXPECT_EQ(ra.LtpIdx, rb.LtpIdx);
      EXPECT_EQ(ra.LineWid, rb.LineWid);
    }
  }
}

TEST(SaveDatFile, LoadThenSaveReproducesAFileOfItsOwnForm) {
  TempDir dir;
  const fs::path file = dir.Path() / "tesuri.dat";
  const std::string original = ReadBytes(Utf16ToUtf8(FixturePath("e2e_tesuri.dat")));
  WriteBytes(file, original);
  TForm1 f = FormLoadedFrom(U16(file));
  ASSERT_TRUE(f.SaveDatFile());
  EXPECT_EQ(ReadBytes(file), original);
}

// A failed save must not cost the user the stored file and with it all twenty line sets.
TEST(SaveDatFile, FailedSaveKeepsWhatWasThereAndLeavesNoTemporaryFile) {
  TempDir dir;
  TForm1 f = FormWithDistinctValues();

  // The folder of the settings file does not exist.
  f.DatFile = U16(dir.Path() / "missing" / "tesuri.dat");
  Platform::ReplaceFailure why = Platform::ReplaceFailure::None;
  EXPECT_FALSE(f.SaveDatFile(&why));
  EXPECT_EQ(why, Platform::ReplaceFailure::Other);
  EXPECT_TRUE(dir.Entries().empty());

  // The settings file's name is taken by a folder, which holds a file of its own.
  const fs::path taken = dir.Path() / "tesuri.dat";
  fs::create_directory(taken);
  WriteBytes(taken / "keep.txt", "kept");
  f.DatFile = U16(taken);
  EXPECT_FALSE(f.SaveDatFile(&why));
  EXPECT_EQ(why, Platform::ReplaceFailure::NotAFile);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"tesuri.dat"});
  EXPECT_TRUE(fs::is_directory(taken));
  EXPECT_EQ(ReadBytes(taken / "keep.txt"), "kept");

  // The table in memory is untouched by the failure.
  EXPECT_EQ(f.LinN, 17);
  EXPECT_EQ(f.LinTbl[3].pa[4].ColIdx, 3 * 13 + 4);
}

// Saving through a link "tesuri.dat" -> "real.dat" replaced the link by a regular file
// and left real.dat with the old settings.
TEST(SaveDatFile, SavesThroughASymbolicLinkToItsTarget) {
  TempDir dir;
  WriteBytes(dir.Path() / "real.dat", "old settings\r\n");
  std::error_code ec;
  fs::create_symlink("real.dat", dir.Path() / "tesuri.dat", ec);
  if (ec) GTEST_SKIP() << "symbolic links are not available here";
  TForm1 f = FormWithDistinctValues();
  f.DatFile = U16(dir.Path() / "tesuri.dat");
  ASSERT_TRUE(f.SaveDatFile());
  EXPECT_TRUE(fs::is_symlink(dir.Path() / "tesuri.dat"));
  EXPECT_EQ(FormLoadedFrom(U16(dir.Path() / "real.dat")).LinN, 17);
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"real.dat", "tesuri.dat"}));
}

// A settings file the user made read-only was replaced anyway; it is now left as it was.
TEST(SaveDatFile, LeavesAReadOnlyFileAsItWas) {
  TempDir dir;
  const fs::path file = dir.Path() / "tesuri.dat";
  WriteBytes(file, "kept\r\n");
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  TForm1 f = FormWithDistinctValues();
  f.DatFile = U16(file);
  Platform::ReplaceFailure why = Platform::ReplaceFailure::None;
  EXPECT_FALSE(f.SaveDatFile(&why));
  EXPECT_EQ(why, Platform::ReplaceFailure::ReadOnly);
  EXPECT_EQ(ReadBytes(file), "kept\r\n");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"tesuri.dat"});
}
