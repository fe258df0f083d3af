// Tests of the per-set batch files: the bytes of one file against a fixture and against the
// release's polyline batch files, the titles, how Tesuri knows its own files, and the update in a
// real folder (written, rewritten, removed, a drafter's file kept, folders that take no file).
#include "SetBatchFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifdef __linux__
#include <sys/mount.h>
#endif
#ifndef _WIN32
#include <unistd.h>
#endif

#include "Cp932Forms.h"
#include "PlatformCodePage.h"
#include "TestUtil.h"
#include "TextEncoders.h"
#include "Utf.h"

namespace fs = std::filesystem;

namespace {

using Sets = std::array<TLineTable, LineSetCount + 1>;

const TSetBatchKind& Polyline() { return SetBatchKinds[0]; }
const TSetBatchKind& Ends() { return SetBatchKinds[1]; }
const TSetBatchKind& Along() { return SetBatchKinds[2]; }

/// The lines of bytes cut at CR LF, which ends every line.
std::vector<std::string> CrLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  EXPECT_EQ(start, bytes.size()) << "the last line has no CR LF";
  return lines;
}

/// A release batch file of windows/ (UTF-8 with LF in git) as the release writes it: code page
/// 932, CR LF.
std::string ShippedBatch(const char* name) {
  const std::string utf8 = ReadBytes(fs::path(SHIPPED_BATCH_DIR) / name);
  std::vector<std::u16string> lines;
  size_t start = 0;
  for (size_t end; (end = utf8.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(Utf8ToUtf16(utf8.substr(start, end - start)));
  }
  EXPECT_FALSE(lines.empty()) << name;
  return EncodeTextLines(lines, false);
}

TEST(SetBatchFileBytes, MatchTheFixtureByteForByte) {
  EXPECT_EQ(SetBatchFileBytes(5, u" 外壁 150　", Ends()),
            ReadBytes(fs::path(TEST_DATA_DIR) / "setbatch_set05_ends.bat"));
}

// Apart from the title, the command's set number and the marker line after it, a set's file is
// the release's batch file of its kind byte for byte.
TEST(SetBatchFileBytes, AreTheReleasesFilesWithTitleSetAndMarker) {
  const struct {
    const TSetBatchKind& kind;
    const char* shipped;
  } cases[] = {{Polyline(), "tesuri-polyline.bat"},
               {Ends(), "tesuri-polyline-ends.bat"},
               {Along(), "tesuri-along.bat"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shipped);
    const std::vector<std::string> shipped = CrLfLines(ShippedBatch(c.shipped));
    const std::vector<std::string> ours = CrLfLines(SetBatchFileBytes(12, u"内壁", c.kind));
    ASSERT_EQ(ours.size(), shipped.size() + 1);
    for (size_t k = 1; k + 1 < shipped.size(); ++k) EXPECT_EQ(ours[k], shipped[k]) << k;
    std::string command = shipped.back();
    const std::string mode =
        &c.kind == &Along() ? "\"%~dp0tesuri.exe\" along" : "\"%~dp0tesuri.exe\" 2";
    ASSERT_EQ(command.rfind(mode, 0), 0u) << command;
    command.insert(mode.size(), " 12");
    EXPECT_EQ(ours[shipped.size() - 1], command);
    EXPECT_EQ(ours.front().rfind("@REM Tesuri ", 0), 0u);
  }
}

TEST(SetBatchFileName, HasTwoDigitsAndTheKindsSuffix) {
  EXPECT_EQ(SetBatchFileName(1, Polyline()), u"tesuri-set01.bat");
  EXPECT_EQ(SetBatchFileName(9, Ends()), u"tesuri-set09-ends.bat");
  EXPECT_EQ(SetBatchFileName(20, Ends()), u"tesuri-set20-ends.bat");
  EXPECT_EQ(SetBatchFileName(3, Along()), u"tesuri-set03-along.bat");
}

struct TitleCase {
  const char* name;
  int32_t set;
  std::u16string comment;
  std::u16string want;
};

const TitleCase kTitleCases[] = {
    {"plain", 5, u"外壁 150", u"Tesuri ⑤ 外壁 150（連続指示）"},
    {"blanks at the ends", 5, u"\t 外壁 150　\r\n", u"Tesuri ⑤ 外壁 150（連続指示）"},
    {"no comment", 1, u"", u"Tesuri ①（連続指示）"},
    {"blank comment", 20, u" 　 ", u"Tesuri ⑳（連続指示）"},
    {"comment of controls only", 3, u"\u2028\x01", u"Tesuri ③（連続指示）"},
    {"percent", 5, u"勾配 5%", u"Tesuri ⑤ 勾配 5％（連続指示）"},
    {"caret at the end", 5, u"壁^", u"Tesuri ⑤ 壁＾（連続指示）"},
    {"line break inside", 5, u"外壁\r\n150", u"Tesuri ⑤ 外壁150（連続指示）"},
    {"tab inside", 5, u"外壁\t150", u"Tesuri ⑤ 外壁150（連続指示）"},
    {"minus sign", 5, u"段差 \u221250", u"Tesuri ⑤ 段差 －50（連続指示）"},
    {"emoji", 5, u"壁\U0001F9F1150", u"Tesuri ⑤ 壁150（連続指示）"},
    {"long comment cut at 40 code units", 7, std::u16string(50, u'壁'),
     u"Tesuri ⑦ " + std::u16string(40, u'壁') + u"…（連続指示）"},
    {"exactly 40 code units stay whole", 7, std::u16string(40, u'壁'),
     u"Tesuri ⑦ " + std::u16string(40, u'壁') + u"（連続指示）"},
    // The emoji straddling the cut is left out before the cut, so no half of it remains.
    {"emoji at the cut", 7, std::u16string(39, u'a') + u"\U0001F9F1" + std::u16string(20, u'b'),
     u"Tesuri ⑦ " + std::u16string(39, u'a') + u"b…（連続指示）"},
    {"blank before the cut", 7, std::u16string(39, u'a') + u" " + std::u16string(20, u'b'),
     u"Tesuri ⑦ " + std::u16string(39, u'a') + u"…（連続指示）"},
};

TEST(SetBatchTitle, NamesTheSetAndItsCommentSafely) {
  for (const TitleCase& c : kTitleCases) {
    SCOPED_TRACE(c.name);
    const std::u16string title = SetBatchTitle(c.set, c.comment, Polyline());
    EXPECT_EQ(title, c.want);
    std::string bytes;
    Platform::Utf16ToAnsi(title, bytes);
    EXPECT_EQ(bytes.find_first_of("?%^\r\n"), std::string::npos);
  }
  EXPECT_EQ(SetBatchTitle(5, u"外壁", Ends()), u"Tesuri ⑤ 外壁（連続指示・端を閉じる）");
}

TEST(SetBatchMarker, IsARemLineWithoutPercentOrHash) {
  for (int32_t set = 1; set <= LineSetCount; ++set) {
    const std::u16string marker = SetBatchMarker(set);
    EXPECT_EQ(marker.rfind(u"REM ", 0), 0u);
    EXPECT_EQ(marker.find_first_of(u"%#^"), std::u16string::npos);
    EXPECT_EQ(Cp932SafeLine(marker), marker);
  }
  EXPECT_NE(SetBatchMarker(1), SetBatchMarker(2));
}

// ---- Tesuri's own files ------------------------------------------------------------------------

struct OwnCase {
  const char* name;
  std::string bytes;
  bool own;
};

TEST(IsOwnSetBatchFile, TakesOnlyAFileWhoseLastLineIsTheMarkerOfItsSet) {
  const std::string ours = SetBatchFileBytes(5, u"外壁", Polyline());
  std::string markerNotLast = ours + "pause\r\n";
  std::string manyLines = std::string(SetBatchOwnMaxLines, '\n') + ours;
  std::string utf8 = std::string(kBomUtf8);
  for (const std::u16string& line : SetBatchFileLines(5, u"外壁", Polyline())) {
    utf8 += Utf16ToUtf8(line) + "\r\n";
  }
  const OwnCase cases[] = {
      {"as written", ours, true},
      {"blank lines an editor added", ours + "\r\n  \r\n\r\n", true},
      {"without the last line end", ours.substr(0, ours.size() - 2), true},
      {"saved as UTF-8 with a mark", utf8, true},
      {"the drafter's copy of the release's file", ShippedBatch("tesuri-polyline.bat"), false},
      {"a line after the marker", markerNotLast, false},
      {"marker with a blank after it", ours.substr(0, ours.size() - 2) + " \r\n", false},
      {"more lines than Tesuri's file may have", manyLines, false},
      {"empty", "", false},
  };
  TempDir dir;
  for (const OwnCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string path = dir.Write("tesuri-set05.bat", c.bytes);
    EXPECT_EQ(IsOwnSetBatchFile(path, 5), c.own);
  }
  // The marker names the set: the file of set 5 is not set 6's.
  EXPECT_FALSE(IsOwnSetBatchFile(dir.Write("tesuri-set06.bat", ours), 6));
  EXPECT_FALSE(IsOwnSetBatchFile(dir.Name("missing.bat"), 5));
  fs::create_directory(dir.File("folder.bat"));
  EXPECT_FALSE(IsOwnSetBatchFile(dir.Name("folder.bat"), 5));
}

// ---- The update in a real folder
// -----------------------------------------------------------------

/// Sets where set n has n rows to draw for every n in drawing, with the comment "壁n".
Sets SetsDrawing(std::initializer_list<int32_t> drawing) {
  Sets sets{};
  for (const int32_t n : drawing) {
    sets[static_cast<size_t>(n)].Comment = u"壁" + Utf8ToUtf16(std::to_string(n));
    for (int32_t r = 1; r <= std::min(n, LineRowCount); ++r) {
      sets[static_cast<size_t>(n)].pa[static_cast<size_t>(r)].DrawF = true;
    }
  }
  return sets;
}

using Names = std::vector<std::u16string>;

class SetBatchFolder : public ::testing::Test {
 protected:
  std::u16string Folder() const { return dir_.Path().u16string() + u"/"; }
  std::string Bytes(const char* name) const { return ReadBytes(dir_.File(name)); }
  TSetBatchResult Update(const Sets& sets) const { return UpdateSetBatchFiles(Folder(), sets); }

  TempDir dir_{"tesuri-setbatch"};
};

TEST_F(SetBatchFolder, WritesEverySetThatDrawsAndKnowsItsFilesAfterwards) {
  EXPECT_FALSE(SetBatchFilesExist(Folder()));
  Sets sets = SetsDrawing({1, 5});
  sets[5].Comment = u"外壁 150";
  const TSetBatchResult r = Update(sets);
  EXPECT_EQ(r.folder, Folder());
  EXPECT_EQ(r.written,
            (Names{u"tesuri-set01.bat", u"tesuri-set01-ends.bat", u"tesuri-set01-along.bat",
                   u"tesuri-set05.bat", u"tesuri-set05-ends.bat", u"tesuri-set05-along.bat"}));
  EXPECT_TRUE(r.current.empty() && r.removed.empty() && r.kept.empty() && r.failed.empty());
  EXPECT_EQ(dir_.Entries(),
            (std::vector<std::string>{"tesuri-set01-along.bat", "tesuri-set01-ends.bat",
                                      "tesuri-set01.bat", "tesuri-set05-along.bat",
                                      "tesuri-set05-ends.bat", "tesuri-set05.bat"}));
  EXPECT_EQ(Bytes("tesuri-set05.bat"), SetBatchFileBytes(5, u"外壁 150", Polyline()));
  EXPECT_EQ(Bytes("tesuri-set05-along.bat"), SetBatchFileBytes(5, u"外壁 150", Along()));
  EXPECT_EQ(Bytes("tesuri-set01-ends.bat"), SetBatchFileBytes(1, u"壁1", Ends()));
  EXPECT_TRUE(SetBatchFilesExist(Folder()));
}

// An unchanged set costs nothing: its files are not written again (their time stays).
TEST_F(SetBatchFolder, LeavesAnUnchangedFileAloneAndRetitlesAChangedOne) {
  Sets sets = SetsDrawing({1, 5});
  Update(sets);
  for (const char* name : {"tesuri-set01.bat", "tesuri-set05.bat"}) {
    fs::last_write_time(dir_.File(name), fs::file_time_type::clock::now() - std::chrono::hours(48));
  }
  // As the file system keeps it (Windows: in units of 100 ns).
  const auto old = fs::last_write_time(dir_.File("tesuri-set01.bat"));
  sets[5].Comment = u"内壁 100";
  const TSetBatchResult r = Update(sets);
  EXPECT_EQ(r.written,
            (Names{u"tesuri-set05.bat", u"tesuri-set05-ends.bat", u"tesuri-set05-along.bat"}));
  EXPECT_EQ(r.current,
            (Names{u"tesuri-set01.bat", u"tesuri-set01-ends.bat", u"tesuri-set01-along.bat"}));
  EXPECT_EQ(fs::last_write_time(dir_.File("tesuri-set01.bat")), old);
  EXPECT_NE(fs::last_write_time(dir_.File("tesuri-set05.bat")), old);
  EXPECT_EQ(CrLfLines(Bytes("tesuri-set05.bat")).front(),
            CrLfLines(SetBatchFileBytes(5, u"内壁 100", Polyline())).front());
}

TEST_F(SetBatchFolder, RemovesTheFilesOfASetThatLostItsRows) {
  Update(SetsDrawing({1, 5}));
  const TSetBatchResult r = Update(SetsDrawing({5}));
  EXPECT_EQ(r.removed,
            (Names{u"tesuri-set01.bat", u"tesuri-set01-ends.bat", u"tesuri-set01-along.bat"}));
  EXPECT_EQ(dir_.Entries(),
            (std::vector<std::string>{"tesuri-set05-along.bat", "tesuri-set05-ends.bat",
                                      "tesuri-set05.bat"}));
  Update(SetsDrawing({}));
  EXPECT_EQ(dir_.Entries(), std::vector<std::string>{});
  EXPECT_FALSE(SetBatchFilesExist(Folder()));
}

// A drafter's file under Tesuri's name is neither written over nor removed, byte for byte.
TEST_F(SetBatchFolder, KeepsTheDraftersFileUnderItsName) {
  const std::string drafters = ShippedBatch("tesuri-polyline.bat") + "REM 自分用\r\n";
  dir_.Write("tesuri-set05.bat", drafters);
  const TSetBatchResult r = Update(SetsDrawing({5}));
  EXPECT_EQ(r.kept, Names{u"tesuri-set05.bat"});
  EXPECT_EQ(r.written, (Names{u"tesuri-set05-ends.bat", u"tesuri-set05-along.bat"}));
  EXPECT_EQ(Bytes("tesuri-set05.bat"), drafters);
  const TSetBatchResult none = Update(SetsDrawing({}));
  EXPECT_EQ(none.removed, (Names{u"tesuri-set05-ends.bat", u"tesuri-set05-along.bat"}));
  EXPECT_TRUE(none.kept.empty());
  EXPECT_EQ(Bytes("tesuri-set05.bat"), drafters);
  // The drafter's file alone is not one of Tesuri's.
  EXPECT_FALSE(SetBatchFilesExist(Folder()));
}

TEST_F(SetBatchFolder, ReportsAFolderUnderTheNameAndGoesOn) {
  fs::create_directory(dir_.File("tesuri-set01.bat"));
  const TSetBatchResult r = Update(SetsDrawing({1}));
  ASSERT_EQ(r.failed.size(), 1u);
  EXPECT_EQ(r.failed[0].name, u"tesuri-set01.bat");
  EXPECT_EQ(r.failed[0].why, Platform::ReplaceFailure::NotAFile);
  EXPECT_FALSE(r.failed[0].removing);
  EXPECT_EQ(r.written, (Names{u"tesuri-set01-ends.bat", u"tesuri-set01-along.bat"}));
  EXPECT_TRUE(fs::is_directory(dir_.File("tesuri-set01.bat")));
}

// A folder name that is a file: nothing can be written, each file is reported, the file stays.
TEST_F(SetBatchFolder, ReportsEveryFileWhenTheFolderIsAFile) {
  dir_.Write("tesuri", "not a folder");
  const TSetBatchResult r = UpdateSetBatchFiles(dir_.Name("tesuri") + u"/", SetsDrawing({1, 2}));
  EXPECT_TRUE(r.written.empty());
  ASSERT_EQ(r.failed.size(), 6u);
  EXPECT_EQ(r.failed[4].name, u"tesuri-set02-ends.bat");
  EXPECT_EQ(r.failed[5].name, u"tesuri-set02-along.bat");
  EXPECT_EQ(Bytes("tesuri"), "not a folder");
  EXPECT_EQ(dir_.Entries(), std::vector<std::string>{"tesuri"});
  EXPECT_FALSE(SetBatchFilesExist(dir_.Name("tesuri") + u"/"));
}

/// A folder that can be made read-only: through its permissions, or for root (whom permissions do
/// not stop) as a small tmpfs mounted over it and remounted read-only (Linux). Given back, and
/// unmounted, at the end.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const fs::path& dir) : dir_(dir) {
    fs::create_directory(dir_);
#ifdef __linux__
    mounted_ = ::geteuid() == 0 && ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=256k") == 0;
#endif
  }
  ~ReadOnlyFolder() {
    Unseal();
#ifdef __linux__
    if (mounted_) ::umount(dir_.c_str());
#endif
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  /// Makes the folder read-only; a non-empty text says why this system cannot.
  std::string Seal() {
#ifdef _WIN32
    return "a folder's read-only attribute keeps no file out on Windows";
#else
    if (::geteuid() != 0) {
      fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
      sealed_ = true;
    }
#ifdef __linux__
    sealed_ = sealed_ || (mounted_ && Remount(MS_RDONLY));
#endif
    return sealed_ ? "" : "root writes into a read-only folder, and nothing can be mounted here";
#endif
  }
  /// Makes the folder writable again.
  void Unseal() {
    if (!sealed_) return;
    sealed_ = false;
#ifdef __linux__
    if (mounted_) {
      Remount(0);
      return;
    }
#endif
    fs::permissions(dir_, fs::perms::owner_all);
  }

 private:
#ifdef __linux__
  bool Remount(unsigned long flags) const {
    return ::mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | flags, "size=256k") == 0;
  }
#endif
  fs::path dir_;
  bool mounted_ = false;
  bool sealed_ = false;
};

// A read-only folder takes no new file and gives up none: both are reported, nothing is left
// half-written, and Tesuri's files there stay whole.
TEST_F(SetBatchFolder, ReportsAReadOnlyFolderAndLeavesItAsItWas) {
  ReadOnlyFolder folder(dir_.File("ro"));
  const std::u16string ro = dir_.Name("ro") + u"/";
  UpdateSetBatchFiles(ro, SetsDrawing({1}));
  const std::string own = ReadBytes(dir_.File("ro") / "tesuri-set01.bat");
  ASSERT_FALSE(own.empty());
  const std::string why = folder.Seal();
  if (!why.empty()) GTEST_SKIP() << why;
  const TSetBatchResult r = UpdateSetBatchFiles(ro, SetsDrawing({2}));
  folder.Unseal();
  ASSERT_EQ(r.failed.size(), 6u);
  EXPECT_TRUE(r.failed[0].removing);
  EXPECT_EQ(r.failed[0].name, u"tesuri-set01.bat");
  EXPECT_FALSE(r.failed[3].removing);
  EXPECT_EQ(r.failed[3].name, u"tesuri-set02.bat");
  EXPECT_EQ(r.failed[3].why, Platform::ReplaceFailure::ReadOnly);
  EXPECT_TRUE(r.written.empty() && r.removed.empty());
  std::vector<std::string> entries;
  for (const auto& e : fs::directory_iterator(dir_.File("ro"))) {
    entries.push_back(e.path().filename().string());
  }
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"tesuri-set01-along.bat", "tesuri-set01-ends.bat",
                                               "tesuri-set01.bat"}));
  EXPECT_EQ(ReadBytes(dir_.File("ro") / "tesuri-set01.bat"), own);
  EXPECT_TRUE(SetBatchFilesExist(ro));
}

}  // namespace
