// Tests of the platform's file functions: files opened once and read through one handle, what a
// name stands for, devices and pipes, deleting, and names that are long, Japanese or no UTF-8.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "PlatformFiles.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "FileTestUtil.h"
#include "FilesAndKeys.h"
#include "TestUtil.h"
#include "Utf.h"

namespace {

namespace fs = std::filesystem;

// Opening a FIFO for writing waited for a reader forever; a FIFO or a folder is now refused at
// once.
TEST(WriteFileBytes, RefusesAFifoAndAFolderWithoutWaiting) {
  TempDir dir;
  fs::create_directory(dir.File("sub"));
  EXPECT_FALSE(WriteFileBytes(dir.Name("sub"), "data"));
  if (!dir.MakeFifo("pipe")) GTEST_SKIP() << "no named pipes here";
  EXPECT_FALSE(WriteFileBytes(dir.Name("pipe"), "data"));
  EXPECT_TRUE(fs::is_fifo(dir.File("pipe")));
}

// Japanese folder names, blanks and paths beyond the 260 characters of old Windows APIs work with
// every file function.
TEST(Files, WorkInALongFolderWithJapaneseNames) {
  TempDir dir;
  std::u16string folder = dir.Path().u16string();
  while (folder.size() < 300) folder += u"/図面フォルダ 長い名前の階層";
#ifdef _WIN32
  // std::filesystem needs the long form to make the folders; the platform layer does not.
  std::u16string wide = folder;
  std::replace(wide.begin(), wide.end(), u'/', u'\\');
  fs::create_directories(fs::path(u"\\\\?\\" + wide));
#else
  fs::create_directories(fs::path(folder));
#endif
  const std::u16string name = folder + u"/設定 ファイル.dat";
  ASSERT_GT(name.size(), 300u);
  EXPECT_TRUE(Platform::ReplaceFileAtomically(name, "one"));
  EXPECT_TRUE(Platform::ReplaceFileAtomically(name, "two"));
  EXPECT_TRUE(Platform::FileExists(name));
  std::string bytes;
  EXPECT_TRUE(ReadFileBytes(name, bytes));
  EXPECT_EQ(bytes, "two");
  EXPECT_TRUE(WriteFileBytes(name, "three"));
  EXPECT_TRUE(ReadFileBytes(name, bytes));
  EXPECT_EQ(bytes, "three");
  EXPECT_TRUE(Platform::RemoveFile(name));
  EXPECT_FALSE(Platform::FileExists(name));
#ifdef _WIN32
  std::u16string top = dir.Path().u16string();
  std::replace(top.begin(), top.end(), u'/', u'\\');
  std::error_code ec;
  fs::remove_all(fs::path(u"\\\\?\\" + top), ec);
#endif
}

TEST(WriteFileBytes, WritesAndTruncates) {
  TempDir dir;
  EXPECT_TRUE(WriteFileBytes(dir.Name("w.txt"), "long content"));
  EXPECT_TRUE(WriteFileBytes(dir.Name("w.txt"), std::string("a\0b", 3)));
  EXPECT_EQ(ReadBytes(dir.File("w.txt")), std::string("a\0b", 3));
  EXPECT_FALSE(WriteFileBytes(dir.Name("missing/w.txt"), "x"));
}

TEST(ReadFileBytes, ReadsTheWholeFile) {
  TempDir dir;
  const std::string bytes = std::string(200000, 'x') + std::string("\0\xFF", 2);
  dir.Write("r.bin", bytes);
  std::string out = "stale";
  EXPECT_TRUE(ReadFileBytes(dir.Name("r.bin"), out));
  EXPECT_EQ(out, bytes);
  EXPECT_FALSE(ReadFileBytes(dir.Name("none.bin"), out));
}

TEST(InputFile, ReadsThroughOneHandleAndRewinds) {
  TempDir dir;
  std::string bytes;
  for (int i = 0; bytes.size() < 300'000; ++i) bytes += std::to_string(i) + ",";
  dir.Write("c.bin", bytes);
  Platform::InputFile file;
  ASSERT_TRUE(file.Open(dir.Name("c.bin")));
  EXPECT_EQ(file.Size(), bytes.size());
  // The name no longer matters once the file is open.
  fs::remove(dir.File("c.bin"));
  std::string got(bytes.size() + 10, '\0');
  size_t n = 0;
  for (int64_t k; (k = file.Read(got.data() + n, 4096)) > 0;) n += static_cast<size_t>(k);
  EXPECT_EQ(got.substr(0, n), bytes);
  ASSERT_TRUE(file.Rewind());
  char first[3] = {};
  EXPECT_EQ(file.Read(first, 3), 3);
  EXPECT_EQ(std::string(first, 3), bytes.substr(0, 3));
  file.Close();
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.Read(first, 3), -1);
}

TEST(InputFile, OpensOnlyRegularFiles) {
  TempDir dir;
  dir.Write("empty.txt", "");
  fs::create_directory(dir.File("sub"));
  Platform::InputFile file;
  EXPECT_TRUE(file.Open(dir.Name("empty.txt")));
  EXPECT_EQ(file.Size(), 0u);
  EXPECT_FALSE(file.Open(dir.Name("none.txt")));
  EXPECT_FALSE(file.Open(dir.Name("sub")));
  EXPECT_FALSE(file.IsOpen());
}

// A FIFO in place of a file made every reader wait for a writer forever; it is refused at once.
TEST(InputFile, RefusesAFifoWithoutWaiting) {
  TempDir dir;
  if (!dir.MakeFifo("pipe")) GTEST_SKIP() << "no named pipes here";
  Platform::InputFile file;
  EXPECT_FALSE(file.Open(dir.Name("pipe")));
  std::string out;
  EXPECT_FALSE(ReadFileBytes(dir.Name("pipe"), out));
  EXPECT_FALSE(FileThere(dir.Name("pipe")));
}

// A file that shrank while it was read was taken as complete; a change is now noticed.
TEST(InputFile, NoticesAFileThatChangesWhileItIsOpen) {
  struct Case {
    const char* name;
    void (*change)(const fs::path& p);
  };
  const Case cases[] = {
      {"shortened", [](const fs::path& p) { fs::resize_file(p, 3); }},
      {"grown", [](const fs::path& p) { std::ofstream(p, std::ios::app) << "more"; }},
      {"rewritten in place, same size",
       [](const fs::path& p) {
         std::ofstream(p, std::ios::in | std::ios::out | std::ios::binary) << "X";
         fs::last_write_time(p, fs::last_write_time(p) + std::chrono::seconds(5));
       }},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write("c.txt", "0123456789");
    Platform::InputFile file;
    ASSERT_TRUE(file.Open(dir.Name("c.txt")));
    EXPECT_FALSE(file.Changed());
    char buf[4];
    EXPECT_EQ(file.Read(buf, 4), 4);
    EXPECT_FALSE(file.Changed());
    c.change(dir.File("c.txt"));
    EXPECT_TRUE(file.Changed());
    file.Close();
    EXPECT_FALSE(file.Changed());
  }
}

struct KindCase {
  const char* name;
  std::string path;  ///< DIR stands for the test's folder
  Platform::PathKind kind;
  bool (*make)(const TempDir& dir);  ///< false where the system cannot make it
};

bool MakeNothing(const TempDir&) { return true; }
bool MakeFile(const TempDir& dir) {
  dir.Write("f.txt", "x");
  return true;
}
bool MakeReadOnly(const TempDir& dir) {
  dir.Write("ro.txt", "x");
  fs::permissions(dir.File("ro.txt"), fs::perms::owner_read | fs::perms::group_read);
  return true;
}
bool MakeFolder(const TempDir& dir) { return fs::create_directory(dir.File("sub")); }
bool MakeFifo(const TempDir& dir) { return dir.MakeFifo("pipe"); }
bool MakeLoop(const TempDir& dir) {
  std::error_code ec;
  fs::create_symlink("b", dir.File("a"), ec);
  fs::create_symlink("a", dir.File("b"), ec);
  return !ec;
}

const KindCase kKindCases[] = {
    {"missing", "DIR/none", Platform::PathKind::Missing, MakeNothing},
    {"file", "DIR/f.txt", Platform::PathKind::File, MakeFile},
    {"read-only file", "DIR/ro.txt", Platform::PathKind::ReadOnly, MakeReadOnly},
    {"folder", "DIR/sub", Platform::PathKind::Folder, MakeFolder},
    {"file taken for a folder", "DIR/f.txt/x", Platform::PathKind::NotAFolder, MakeFile},
    {"named pipe", "DIR/pipe", Platform::PathKind::Fifo, MakeFifo},
    {"link loop", "DIR/a", Platform::PathKind::LinkLoop, MakeLoop},
#ifdef _WIN32
    {"device", "NUL", Platform::PathKind::Device, MakeNothing},
#else
    {"device", "/dev/null", Platform::PathKind::Device, MakeNothing},
    {"name part longer than the system takes", "DIR/" + std::string(300, 'n'),
     Platform::PathKind::TooLong, MakeNothing},
#endif
};

TEST(InspectPath, SaysWhatANameStandsFor) {
  TempDir dir;
  for (const KindCase& c : kKindCases) {
    SCOPED_TRACE(c.name);
    if (!c.make(dir)) continue;
    std::string path = c.path;
    if (path.rfind("DIR", 0) == 0) path = dir.Path().string() + path.substr(3);
    EXPECT_EQ(Platform::InspectPath(NameBytesToUtf16(path)), c.kind);
  }
  fs::permissions(dir.File("ro.txt"), fs::perms::owner_write, fs::perm_options::add);
}

TEST(WriteToStream, WritesDevicesAndPipesAndNothingElse) {
  TempDir dir;
  dir.Write("f.txt", "old");
  EXPECT_FALSE(Platform::WriteToStream(dir.Name("f.txt"), "new"));
  EXPECT_FALSE(Platform::WriteToStream(dir.Name("none.txt"), "new"));
  EXPECT_EQ(ReadBytes(dir.File("f.txt")), "old");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"f.txt"});
#ifdef _WIN32
  EXPECT_TRUE(Platform::WriteToStream(u"NUL", "into nothing"));
#else
  EXPECT_TRUE(Platform::WriteToStream(u"/dev/null", "into nothing"));
  ASSERT_TRUE(dir.MakeFifo("pipe"));
  const int reader = ::open(dir.File("pipe").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_TRUE(Platform::WriteToStream(dir.Name("pipe"), "through the pipe"));
  char buf[64] = {};
  EXPECT_EQ(::read(reader, buf, sizeof buf), 16);
  EXPECT_EQ(std::string(buf), "through the pipe");
  ::close(reader);
#endif
}

#ifndef _WIN32
TEST(StandardStreamOf, KnowsTheFilesOfStandardOutputAndError) {
  EXPECT_EQ(Platform::StandardStreamOf(u"/dev/stdout"), 1);
  // Standard error is 2, or 1 where both go to the same file or pipe.
  struct stat out {};
  struct stat err {};
  const bool same = ::fstat(1, &out) == 0 && ::fstat(2, &err) == 0 && out.st_dev == err.st_dev &&
                    out.st_ino == err.st_ino;
  EXPECT_EQ(Platform::StandardStreamOf(u"/dev/stderr"), same ? 1 : 2);
  TempDir dir;
  dir.Write("f.txt", "x");
  EXPECT_EQ(Platform::StandardStreamOf(dir.Name("f.txt")), 0);
  EXPECT_EQ(Platform::StandardStreamOf(dir.Name("none")), 0);
}
#endif

#ifdef __linux__
// A name that is no UTF-8 became U+FFFD, and a path over 4,095 bytes could not be
// opened at all. The file functions keep a name's bytes and reach a long path part by part.
TEST(Files, WorkBelowNamesThatAreNoUtf8AndPathsLongerThanTheSystemTakes) {
  TempDir dir;
  // Twenty folders of 240 bytes below one whose name is no UTF-8, each made through the one
  // above it: about 5,000 bytes in all.
  std::string path = dir.Path().string();
  int at = ::open(path.c_str(), O_PATH | O_DIRECTORY);
  for (int k = 0; k <= 20; ++k) {
    const std::string part = k == 0 ? "caf\xE9" : std::string(240, static_cast<char>('a' + k));
    ASSERT_EQ(::mkdirat(at, part.c_str(), 0755), 0);
    const int next = ::openat(at, part.c_str(), O_PATH | O_DIRECTORY);
    ::close(at);
    at = next;
    path += "/" + part;
  }
  ::close(at);
  ASSERT_GT(path.size(), 4096u);
  const std::u16string folder = NameBytesToUtf16(path);
  EXPECT_EQ(Utf16ToNameBytes(folder), path);
  const std::u16string name = folder + u"/f\xDCE9.txt";  // the byte E9 again, below it all
  EXPECT_TRUE(Platform::ReplaceFileAtomically(name, "whole"));
  EXPECT_TRUE(FileThere(name));
  EXPECT_EQ(Platform::InspectPath(name), Platform::PathKind::File);
  std::string back;
  EXPECT_TRUE(ReadFileBytes(name, back));
  EXPECT_EQ(back, "whole");
  EXPECT_TRUE(WriteFileBytes(name, "again"));
  EXPECT_TRUE(ReadFileBytes(name, back));
  EXPECT_EQ(back, "again");
  EXPECT_TRUE(TryDeleteFile(name));
  EXPECT_FALSE(FileThere(name));
}
#endif

}  // namespace
