// Tests of the files held in memory in place of the disk (Platform::SetMemoryFiles), which tests
// and fuzz targets install: reading, writing, replacing, a full disk, and a disk left untouched.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "FileTestUtil.h"
#include "FilesAndKeys.h"
#include "Platform.h"
#include "TestSeams.h"
#include "TestUtil.h"

namespace {

namespace fs = std::filesystem;

// ---- Files in memory --------------------------------------------------------------------------

/// Installs a MemoryFiles for one test and puts the disk back afterwards.
class MemoryFilesTest : public ::testing::Test {
 protected:
  // SetMemoryFiles hands back whatever was installed before. Keeping it lets TearDown restore
  // exactly that state, and TearDown runs before files_ is destroyed, so the platform layer isn't
  // left pointing at a dead object.
  void SetUp() override { previous_ = Platform::SetMemoryFiles(&files_); }
  void TearDown() override { Platform::SetMemoryFiles(previous_); }
  Platform::MemoryFiles files_;
  Platform::MemoryFiles* previous_ = nullptr;
};

TEST_F(MemoryFilesTest, InputFileReadsAndRewindsAndOutlivesTheName) {
  files_.Put(u"a.txt", "0123456789");
  Platform::InputFile file;
  ASSERT_TRUE(file.Open(u"a.txt"));
  EXPECT_EQ(file.Size(), 10u);
  files_.Remove(u"a.txt");  // as on disk, the open file stays readable
  char buf[4] = {};
  EXPECT_EQ(file.Read(buf, 4), 4);
  EXPECT_EQ(std::string(buf, 4), "0123");
  // Ten bytes in reads of four come as 4, 4 and 2, then 0 at the end. After the short read only
  // the first two characters of buf are compared, because the rest isn't part of that read.
  EXPECT_EQ(file.Read(buf, 4), 4);
  EXPECT_EQ(file.Read(buf, 4), 2);
  EXPECT_EQ(std::string(buf, 2), "89");
  EXPECT_EQ(file.Read(buf, 4), 0);
  // The name is already gone from files_, so going back to the start has to work on the open file
  // itself, not by looking the name up again.
  ASSERT_TRUE(file.Rewind());
  EXPECT_EQ(file.Read(buf, 1), 1);
  EXPECT_EQ(buf[0], '0');
  file.Close();
  EXPECT_FALSE(file.IsOpen());
  // A closed file reads -1, which keeps it apart from the 0 that marks the end of an open one.
  EXPECT_EQ(file.Read(buf, 1), -1);
  EXPECT_FALSE(file.Open(u"a.txt"));
  EXPECT_FALSE(file.Open(u""));
}

TEST_F(MemoryFilesTest, TheDiskIsNotTouched) {
  TempDir dir;
  dir.Write("disk.txt", "on disk");
  std::string out;
  // The file exists on disk but was never put into files_, so reading and the existence check must
  // both miss it.
  EXPECT_FALSE(ReadFileBytes(dir.Name("disk.txt"), out));
  EXPECT_FALSE(FileThere(dir.Name("disk.txt")));
  EXPECT_TRUE(WriteFileBytes(dir.Name("disk.txt"), "in memory"));
  EXPECT_TRUE(Platform::ReplaceFileAtomically(dir.Name("new.txt"), "in memory"));
  EXPECT_EQ(ReadBytes(dir.File("disk.txt")), "on disk");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"disk.txt"});
  ASSERT_NE(files_.Find(dir.Name("new.txt")), nullptr);
  EXPECT_EQ(*files_.Find(dir.Name("disk.txt")), "in memory");
}

TEST_F(MemoryFilesTest, OutputFileTakesThePlaceOfTheOldFileOnlyWhenClosed) {
  files_.Put(u"o.txt", "old");
  {
    Platform::OutputFile file;
    ASSERT_TRUE(file.Create(u"o.txt"));
    EXPECT_TRUE(file.Write("ne"));
    EXPECT_TRUE(file.Write("w"));
    EXPECT_EQ(*files_.Find(u"o.txt"), "old");
    EXPECT_TRUE(file.Close());
    // The first Close already put the content in place; a second one has nothing to finish and
    // reports false.
    EXPECT_FALSE(file.Close());
  }
  EXPECT_EQ(*files_.Find(u"o.txt"), "new");
  {
    // Leaving the scope destroys the file without Close, so its written bytes are dropped and
    // "new" stays.
    Platform::OutputFile unclosed;
    ASSERT_TRUE(unclosed.Create(u"o.txt"));
    EXPECT_TRUE(unclosed.Write("lost"));
  }
  EXPECT_EQ(*files_.Find(u"o.txt"), "new");
  Platform::OutputFile unnamed;
  EXPECT_FALSE(unnamed.Create(u""));
}

TEST_F(MemoryFilesTest, AFullDiskFailsTheWriteAndKeepsTheOldFile) {
  files_.Put(u"f.txt", "old");
  files_.writeRoom = 5;
  // Eight bytes against a room of five.
  EXPECT_FALSE(Platform::ReplaceFileAtomically(u"f.txt", "too long"));
  EXPECT_EQ(*files_.Find(u"f.txt"), "old");
  EXPECT_EQ(files_.writeRoom, 5u);  // the failed replace gives its room back
  Platform::OutputFile file;
  ASSERT_TRUE(file.Create(u"f.txt"));
  EXPECT_TRUE(file.Write("1234"));
  EXPECT_FALSE(file.Write("56"));
  // Four of the five bytes are taken, so "56" doesn't fit but "5" alone would; its failure shows
  // that the earlier error sticks.
  EXPECT_FALSE(file.Write("5"));  // once failed, the file stays failed
  EXPECT_FALSE(file.Close());
  EXPECT_EQ(*files_.Find(u"f.txt"), "old");
  EXPECT_TRUE(Platform::ReplaceFileAtomically(u"f.txt", "1"));
  EXPECT_EQ(*files_.Find(u"f.txt"), "1");
}

TEST_F(MemoryFilesTest, ReplaceKeepsTheOldFileWhenTheSourceGivesUpOrThrows) {
  files_.Put(u"r.txt", "old");
  // Returning false abandons the replace even though "half" was already handed over.
  EXPECT_FALSE(Platform::ReplaceFileAtomically(u"r.txt", [](const auto& write) {
    write("half");
    return false;
  }));
  // The exception must end as a false result and not reach the caller. The lambda names its return
  // type because a body that only throws would deduce void.
  EXPECT_FALSE(Platform::ReplaceFileAtomically(
      u"r.txt", [](const auto&) -> bool { throw std::runtime_error("no memory"); }));
  EXPECT_FALSE(Platform::ReplaceFileAtomically(u"", "x"));
  EXPECT_EQ(*files_.Find(u"r.txt"), "old");
}

TEST_F(MemoryFilesTest, ExistsAndRemoveSeeOnlyTheFilesInMemory) {
  // Empty content still counts as an existing file.
  files_.Put(u"e.txt", "");
  EXPECT_TRUE(FileThere(u"e.txt"));
  // Names in memory differ by case, whatever the disk's file system does.
  EXPECT_FALSE(FileThere(u"E.TXT"));
  EXPECT_TRUE(TryDeleteFile(u"e.txt"));
  EXPECT_FALSE(TryDeleteFile(u"e.txt"));
  EXPECT_FALSE(FileThere(u"e.txt"));
}

}  // namespace
