// Tests of the platform layer and of the file and key helpers built on it.
#include "Platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#ifdef __linux__
#include <sys/mount.h>
#endif
#ifndef _WIN32
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>
#endif

#include "FileTestUtil.h"
#include "FilesAndKeys.h"
#include "TestSeams.h"
#include "TestUtil.h"
#include "Utf.h"

namespace {

namespace fs = std::filesystem;

// ---- Files --------------------------------------------------------------------------------------

TEST(ReplaceFileAtomically, CreatesANewFile) {
  TempDir dir;
  EXPECT_TRUE(Platform::ReplaceFileAtomically(dir.Name("new.dat"), "abc\r\n"));
  EXPECT_EQ(ReadBytes(dir.File("new.dat")), "abc\r\n");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"new.dat"});
}

TEST(ReplaceFileAtomically, ReplacesTheWholeOldFile) {
  TempDir dir;
  dir.Write("old.dat", "a much longer old content\r\n");
  EXPECT_TRUE(Platform::ReplaceFileAtomically(dir.Name("old.dat"), "new"));
  EXPECT_EQ(ReadBytes(dir.File("old.dat")), "new");
  EXPECT_TRUE(Platform::ReplaceFileAtomically(dir.Name("old.dat"), ""));
  EXPECT_EQ(ReadBytes(dir.File("old.dat")), "");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"old.dat"});
}

TEST(ReplaceFileAtomically, FailsWhenTheFolderDoesNotExist) {
  TempDir dir;
  EXPECT_FALSE(Platform::ReplaceFileAtomically(dir.Name("missing/x.dat"), "data"));
  EXPECT_TRUE(dir.Entries().empty());
}

TEST(ReplaceFileAtomically, FailsWhenTheFolderIsAFile) {
  TempDir dir;
  dir.Write("plain", "keep");
  EXPECT_FALSE(Platform::ReplaceFileAtomically(dir.Name("plain/x.dat"), "data"));
  EXPECT_EQ(ReadBytes(dir.File("plain")), "keep");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"plain"});
}

TEST(ReplaceFileAtomically, KeepsTheOldEntryAndLeavesNoTempFileWhenTheRenameFails) {
  // The target is a folder with content, so the final rename fails after the temporary file
  // was written; this fails even for root, unlike permission bits.
  TempDir dir;
  fs::create_directory(dir.File("target"));
  dir.Write("target/inside.txt", "old");
  EXPECT_FALSE(Platform::ReplaceFileAtomically(dir.Name("target"), "data"));
  EXPECT_TRUE(fs::is_directory(dir.File("target")));
  EXPECT_EQ(ReadBytes(dir.File("target/inside.txt")), "old");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"target"});
}

TEST(ReplaceFileAtomically, RefusesAnEmptyName) {
  EXPECT_FALSE(Platform::ReplaceFileAtomically(u"", "data"));
}

// jwc reemit encodes its reply straight into the temporary file, piece by piece.
TEST(ReplaceFileAtomically, TakesTheContentInPieces) {
  TempDir dir;
  dir.Write("f.dat", "old");
  EXPECT_TRUE(Platform::ReplaceFileAtomically(dir.Name("f.dat"), [](const auto& write) {
    return write("one,") && write("") && write("two");
  }));
  EXPECT_EQ(ReadBytes(dir.File("f.dat")), "one,two");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"f.dat"});
}

// A source that gives up or throws half way leaves the old file whole and no temporary file.
TEST(ReplaceFileAtomically, KeepsTheOldFileWhenTheSourceFails) {
  TempDir dir;
  dir.Write("f.dat", "old");
  const std::vector<std::pair<const char*, Platform::ContentSource>> sources = {
      {"gives up", [](const auto& write) { return write("partial") && false; }},
      {"throws",
       [](const auto& write) -> bool {
         write("partial");
         throw std::bad_alloc();
       }},
  };
  for (const auto& [name, source] : sources) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Platform::ReplaceFileAtomically(dir.Name("f.dat"), source));
    EXPECT_EQ(ReadBytes(dir.File("f.dat")), "old");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"f.dat"});
  }
}

// Saving through a symbolic link replaced the link by a regular file and left its
// target with the old content.
TEST(ReplaceFileAtomically, ReplacesTheTargetOfASymbolicLinkAndKeepsTheLink) {
  TempDir dir;
  dir.Write("real.dat", "old");
  fs::create_directory(dir.File("sub"));
  std::error_code ec;
  fs::create_symlink("real.dat", dir.File("link.dat"), ec);      // relative, same folder
  fs::create_symlink("../link.dat", dir.File("sub/chain"), ec);  // a link to the link
  if (ec) GTEST_SKIP() << "symbolic links are not available here";
  EXPECT_TRUE(Platform::ReplaceFileAtomically(dir.Name("link.dat"), "new"));
  EXPECT_TRUE(fs::is_symlink(dir.File("link.dat")));
  EXPECT_EQ(ReadBytes(dir.File("real.dat")), "new");
  EXPECT_TRUE(Platform::ReplaceFileAtomically(dir.Name("sub/chain"), "newer"));
  EXPECT_TRUE(fs::is_symlink(dir.File("sub/chain")));
  EXPECT_TRUE(fs::is_symlink(dir.File("link.dat")));
  EXPECT_EQ(ReadBytes(dir.File("real.dat")), "newer");
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"link.dat", "real.dat", "sub"}));
}

TEST(ReplaceFileAtomically, CreatesTheTargetOfADanglingLink) {
  TempDir dir;
  std::error_code ec;
  fs::create_symlink(dir.File("later.dat"), dir.File("link.dat"), ec);  // absolute
  if (ec) GTEST_SKIP() << "symbolic links are not available here";
  EXPECT_TRUE(Platform::ReplaceFileAtomically(dir.Name("link.dat"), "data"));
  EXPECT_TRUE(fs::is_symlink(dir.File("link.dat")));
  EXPECT_EQ(ReadBytes(dir.File("later.dat")), "data");
}

TEST(ReplaceFileAtomically, RefusesALinkLoop) {
  TempDir dir;
  std::error_code ec;
  fs::create_symlink("b", dir.File("a"), ec);
  fs::create_symlink("a", dir.File("b"), ec);
  if (ec) GTEST_SKIP() << "symbolic links are not available here";
  EXPECT_FALSE(Platform::ReplaceFileAtomically(dir.Name("a"), "data"));
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"a", "b"}));
}

// A file the user made read-only was replaced anyway (the folder allowed the rename). It is now
// refused on the permission bits, so this holds for root as well.
TEST(ReplaceFileAtomically, RefusesAReadOnlyFileAndLeavesItWhole) {
  TempDir dir;
  dir.Write("ro.dat", "old");
  fs::permissions(dir.File("ro.dat"), fs::perms::owner_read | fs::perms::group_read);
  EXPECT_FALSE(Platform::ReplaceFileAtomically(dir.Name("ro.dat"), "new"));
  EXPECT_EQ(ReadBytes(dir.File("ro.dat")), "old");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"ro.dat"});
  // Writable again, so that the scratch folder can be removed on Windows too.
  fs::permissions(dir.File("ro.dat"), fs::perms::owner_write, fs::perm_options::add);
}

// ---- Why a replace failed ----------------------------------------------------------------------

/// A folder for one case of a failed replace, on a small file system of its own where the case
/// needs one (Linux, root only); unmounted at the end.
class ReplaceScene {
 public:
  ReplaceScene() : dir_(temp_.Path()) {}
  ~ReplaceScene() {
#ifdef __linux__
    if (mounted_) ::umount(dir_.c_str());
#endif
  }
  ReplaceScene(const ReplaceScene&) = delete;
  ReplaceScene& operator=(const ReplaceScene&) = delete;

  const fs::path& Dir() const { return dir_; }
  std::u16string Name(std::string_view name) const { return (dir_ / name).u16string(); }
  void Write(std::string_view name, std::string_view bytes) const {
    std::ofstream(dir_ / name, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  /// Moves the scene onto a 64 KiB file system of its own; false where that cannot be done.
  bool OwnDisk() {
#ifdef __linux__
    dir_ = temp_.File("disk");
    fs::create_directory(dir_);
    mounted_ = ::geteuid() == 0 && ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=64k") == 0;
#endif
    return mounted_;
  }
  /// Makes the scene's own file system read-only.
  bool MakeDiskReadOnly() const {
#ifdef __linux__
    return ::mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k") == 0;
#else
    return false;
#endif
  }

 private:
  TempDir temp_{"tesuri-replace"};
  fs::path dir_;
  bool mounted_ = false;
};

/// One way for a replace of target to end; setup returns why this system cannot make it.
struct ReplaceCase {
  const char* id;
  Platform::ReplaceFailure want;
  std::string (*setup)(ReplaceScene& s);
  bool sourceGivesUp;
  const char* target = "target.dat";
};

void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.id; }

const ReplaceCase kReplaceCases[] = {
    {"Replaced", Platform::ReplaceFailure::None,
     [](ReplaceScene& s) {
       s.Write("target.dat", "old");
       return std::string();
     },
     false},
    {"ReadOnlyFile", Platform::ReplaceFailure::ReadOnly,
     [](ReplaceScene& s) {
       s.Write("target.dat", "old");
       fs::permissions(s.Dir() / "target.dat", fs::perms::owner_read | fs::perms::group_read);
       return std::string();
     },
     false},
    {"ReadOnlyDisk", Platform::ReplaceFailure::ReadOnly,
     [](ReplaceScene& s) {
       if (!s.OwnDisk()) return std::string("a disk of its own needs Linux and root");
       s.Write("target.dat", "old");
       return s.MakeDiskReadOnly() ? std::string() : std::string("cannot remount read-only");
     },
     false},
    {"NewFileOnReadOnlyDisk", Platform::ReplaceFailure::ReadOnly,
     [](ReplaceScene& s) {
       if (!s.OwnDisk()) return std::string("a disk of its own needs Linux and root");
       return s.MakeDiskReadOnly() ? std::string() : std::string("cannot remount read-only");
     },
     false},
    {"FullDisk", Platform::ReplaceFailure::NoRoom,
     [](ReplaceScene& s) {
       if (!s.OwnDisk()) return std::string("a disk of its own needs Linux and root");
       s.Write("target.dat", "old");
       std::ofstream filler(s.Dir() / "filler", std::ios::binary);
       const std::string block(4096, 'x');
       while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
         filler.flush();
       }
       return std::string();
     },
     false},
    {"Folder", Platform::ReplaceFailure::NotAFile,
     [](ReplaceScene& s) {
       fs::create_directory(s.Dir() / "target.dat");
       return std::string();
     },
     false},
    {"Fifo", Platform::ReplaceFailure::NotAFile,
     [](ReplaceScene& s) {
#ifdef _WIN32
       (void)s;
       return std::string("no named pipes here");
#else
       return ::mkfifo((s.Dir() / "target.dat").c_str(), 0600) == 0 ? std::string()
                                                                    : std::string("no FIFO");
#endif
     },
     false},
    {"MissingFolder", Platform::ReplaceFailure::Other, [](ReplaceScene&) { return std::string(); },
     false, "gone/target.dat"},
    {"SourceGivesUp", Platform::ReplaceFailure::Other,
     [](ReplaceScene& s) {
       s.Write("target.dat", "old");
       return std::string();
     },
     true},
};

class ReplaceFailureReason : public ::testing::TestWithParam<ReplaceCase> {};

// A failed replace gave no reason; it now says why, so that the drafter can mend it.
TEST_P(ReplaceFailureReason, NamesWhyTheReplaceFailed) {
  const ReplaceCase& c = GetParam();
  ReplaceScene s;
  const std::string skip = c.setup(s);
  if (!skip.empty()) GTEST_SKIP() << skip;
  const std::u16string name = s.Name(c.target);
  Platform::ReplaceFailure why = Platform::ReplaceFailure::Other;
  const bool replaced = Platform::ReplaceFileAtomically(
      name, [&c](const auto& write) { return write(std::string(200, 'n')) && !c.sourceGivesUp; },
      &why);
  EXPECT_EQ(why, c.want);
  EXPECT_EQ(replaced, c.want == Platform::ReplaceFailure::None);
  // The other form, with the content whole, gives the same reason.
  if (!c.sourceGivesUp) {
    why = Platform::ReplaceFailure::Other;
    EXPECT_EQ(Platform::ReplaceFileAtomically(name, std::string(200, 'n'), &why), replaced);
    EXPECT_EQ(why, c.want);
  }
  // Writable again, so that the scratch folder can be removed on Windows too.
  std::error_code ec;
  fs::permissions(s.Dir() / "target.dat", fs::perms::owner_write, fs::perm_options::add, ec);
}

INSTANTIATE_TEST_SUITE_P(EveryReason, ReplaceFailureReason, ::testing::ValuesIn(kReplaceCases),
                         [](const ::testing::TestParamInfo<ReplaceCase>& info) {
                           return std::string(info.param.id);
                         });

TEST(ReplaceFileAtomically, RefusesAFifoWithoutWaiting) {
  TempDir dir;
  if (!dir.MakeFifo("pipe")) GTEST_SKIP() << "no named pipes here";
  EXPECT_FALSE(Platform::ReplaceFileAtomically(dir.Name("pipe"), "data"));
  EXPECT_TRUE(fs::is_fifo(dir.File("pipe")));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"pipe"});
}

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

// A file that another program holds open (the host, an editor, a virus scanner) may not be
// renamed over on Windows; after a few short retries the save gives up and leaves it.
TEST(ReplaceFileAtomically, GivesUpUntouchedWhileAnotherProgramHoldsTheFile) {
  TempDir dir;
  dir.Write("held.dat", "old");
  {
    // The C runtime opens without sharing the right to delete or rename.
    std::ifstream held(dir.File("held.dat"), std::ios::binary);
    ASSERT_TRUE(held.is_open());
    const bool replaced = Platform::ReplaceFileAtomically(dir.Name("held.dat"), "new");
#ifdef _WIN32
    EXPECT_FALSE(replaced);
    EXPECT_EQ(ReadBytes(dir.File("held.dat")), "old");
#else
    // POSIX lets the name move to the new file while the old one stays open.
    EXPECT_TRUE(replaced);
    EXPECT_EQ(ReadBytes(dir.File("held.dat")), "new");
#endif
  }
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"held.dat"});
  EXPECT_TRUE(Platform::ReplaceFileAtomically(dir.Name("held.dat"), "later"));
  EXPECT_EQ(ReadBytes(dir.File("held.dat")), "later");
}

TEST(OutputFile, WritesInPiecesAndReplacesTheOldFile) {
  TempDir dir;
  dir.Write("out.txt", "a much longer old content");
  Platform::OutputFile file;
  ASSERT_TRUE(file.Create(dir.Name("out.txt")));
  EXPECT_TRUE(file.Write("one,"));
  EXPECT_TRUE(file.Write(""));
  EXPECT_TRUE(file.Write("two"));
  EXPECT_TRUE(file.Close());
  EXPECT_FALSE(file.Close());
  EXPECT_FALSE(file.Write("late"));
  EXPECT_EQ(ReadBytes(dir.File("out.txt")), "one,two");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"out.txt"});
  EXPECT_FALSE(file.Create(dir.Name("missing/out.txt")));
}

// The reply to the host goes through an output file; on Windows a file held open by another
// program gets a few short retries, then stays whole, and no temporary file is left beside it.
TEST(OutputFile, HeldFileStaysWholeOnWindows) {
  TempDir dir;
  dir.Write("held.txt", "old");
  {
    std::ifstream held(dir.File("held.txt"), std::ios::binary);
    ASSERT_TRUE(held.is_open());
    Platform::OutputFile file;
    ASSERT_TRUE(file.Create(dir.Name("held.txt")));
    EXPECT_TRUE(file.Write("new"));
#ifdef _WIN32
    EXPECT_FALSE(file.Close());
    EXPECT_EQ(ReadBytes(dir.File("held.txt")), "old");
#else
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(ReadBytes(dir.File("held.txt")), "new");
#endif
  }
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"held.txt"});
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

// ---- Files in memory --------------------------------------------------------------------------

/// Installs a MemoryFiles for one test and puts the disk back afterwards.
class MemoryFilesTest : public ::testing::Test {
 protected:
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
  EXPECT_EQ(file.Read(buf, 4), 4);
  EXPECT_EQ(file.Read(buf, 4), 2);
  EXPECT_EQ(std::string(buf, 2), "89");
  EXPECT_EQ(file.Read(buf, 4), 0);
  ASSERT_TRUE(file.Rewind());
  EXPECT_EQ(file.Read(buf, 1), 1);
  EXPECT_EQ(buf[0], '0');
  file.Close();
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.Read(buf, 1), -1);
  EXPECT_FALSE(file.Open(u"a.txt"));
  EXPECT_FALSE(file.Open(u""));
}

TEST_F(MemoryFilesTest, TheDiskIsNotTouched) {
  TempDir dir;
  dir.Write("disk.txt", "on disk");
  std::string out;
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
    EXPECT_FALSE(file.Close());
  }
  EXPECT_EQ(*files_.Find(u"o.txt"), "new");
  {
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
  EXPECT_FALSE(Platform::ReplaceFileAtomically(u"f.txt", "too long"));
  EXPECT_EQ(*files_.Find(u"f.txt"), "old");
  EXPECT_EQ(files_.writeRoom, 5u);  // the failed replace gives its room back
  Platform::OutputFile file;
  ASSERT_TRUE(file.Create(u"f.txt"));
  EXPECT_TRUE(file.Write("1234"));
  EXPECT_FALSE(file.Write("56"));
  EXPECT_FALSE(file.Write("5"));  // once failed, the file stays failed
  EXPECT_FALSE(file.Close());
  EXPECT_EQ(*files_.Find(u"f.txt"), "old");
  EXPECT_TRUE(Platform::ReplaceFileAtomically(u"f.txt", "1"));
  EXPECT_EQ(*files_.Find(u"f.txt"), "1");
}

TEST_F(MemoryFilesTest, ReplaceKeepsTheOldFileWhenTheSourceGivesUpOrThrows) {
  files_.Put(u"r.txt", "old");
  EXPECT_FALSE(Platform::ReplaceFileAtomically(u"r.txt", [](const auto& write) {
    write("half");
    return false;
  }));
  EXPECT_FALSE(Platform::ReplaceFileAtomically(
      u"r.txt", [](const auto&) -> bool { throw std::runtime_error("no memory"); }));
  EXPECT_FALSE(Platform::ReplaceFileAtomically(u"", "x"));
  EXPECT_EQ(*files_.Find(u"r.txt"), "old");
}

TEST_F(MemoryFilesTest, ExistsAndRemoveSeeOnlyTheFilesInMemory) {
  files_.Put(u"e.txt", "");
  EXPECT_TRUE(FileThere(u"e.txt"));
  EXPECT_FALSE(FileThere(u"E.TXT"));
  EXPECT_TRUE(TryDeleteFile(u"e.txt"));
  EXPECT_FALSE(TryDeleteFile(u"e.txt"));
  EXPECT_FALSE(FileThere(u"e.txt"));
}

TEST(FileThere, TrueOnlyForExistingFiles) {
  TempDir dir;
  dir.Write("f.txt", "x");
  fs::create_directory(dir.File("sub"));
  EXPECT_TRUE(FileThere(dir.Name("f.txt")));
  EXPECT_FALSE(FileThere(dir.Name("sub")));
  EXPECT_FALSE(FileThere(dir.Name("none.txt")));
  EXPECT_FALSE(FileThere(u""));
}

TEST(FileThere, FollowsSymbolicLinks) {
  TempDir dir;
  dir.Write("f.txt", "x");
  std::error_code ec;
  fs::create_symlink(dir.File("f.txt"), dir.File("link"), ec);
  fs::create_symlink(dir.File("none.txt"), dir.File("dangling"), ec);
  if (ec) GTEST_SKIP() << "symbolic links are not available here";
  EXPECT_TRUE(FileThere(dir.Name("link")));
  EXPECT_FALSE(FileThere(dir.Name("dangling")));
}

TEST(FileThere, HandlesJapaneseNames) {
  TempDir dir;
  dir.Write("図面.txt", "x");
  EXPECT_TRUE(FileThere(dir.Name("図面.txt")));
  EXPECT_TRUE(TryDeleteFile(dir.Name("図面.txt")));
  EXPECT_FALSE(FileThere(dir.Name("図面.txt")));
}

TEST(TryDeleteFile, DeletesFilesOnly) {
  TempDir dir;
  dir.Write("f.txt", "x");
  fs::create_directory(dir.File("sub"));
  EXPECT_TRUE(TryDeleteFile(dir.Name("f.txt")));
  EXPECT_FALSE(fs::exists(dir.File("f.txt")));
  EXPECT_FALSE(TryDeleteFile(dir.Name("f.txt")));
  EXPECT_FALSE(TryDeleteFile(dir.Name("sub")));
  EXPECT_TRUE(fs::is_directory(dir.File("sub")));
  EXPECT_FALSE(TryDeleteFile(u""));
}

// ---- Code page
// ------------------------------------------------------------------------------------

struct AnsiCase {
  const char* name;
  std::string bytes;
  std::u16string text;
};
const AnsiCase kAnsiDecodeCases[] = {
    {"ASCII", "abc 123", u"abc 123"},
    {"hiragana and kanji", "\x82\xA0\x93\xFA\x96\x7B", u"あ日本"},
    {"trail byte 5C", "\x83\x5C", u"ソ"},
    {"half-width katakana", "\xB6\xC5", u"ｶﾅ"},
    {"lead byte then LF", "\x81\n", u"\uFFFD\n"},
    {"lead byte at the end", "a\x81", u"a\uFFFD"},
    {"undefined pair is one replacement", "\x85\x40z", u"\uFFFDz"},
    {"undefined single bytes", "\xA0\xFD\xFE\xFF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    // Windows code page 932 decodes the byte 0x80 as U+0080; iconv would give U+FFFD.
    {"single byte 80", "a\x80\x82\xA0\x80", u"a\u0080あ\u0080"},
    {"NEC and IBM extensions", "\x87\x40\xED\x40\xFA\x40", u"①纊ⅰ"},
    {"wave dash and minus from their JIS codes", "\x81\x60\x81\x7C", u"～－"},
    {"NUL", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
};

TEST(AnsiToUtf16, DecodesCp932Leniently) {
  for (const auto& c : kAnsiDecodeCases) {
    SCOPED_TRACE(c.name);
    std::u16string out = u">";
    Platform::AnsiToUtf16(c.bytes, out);
    EXPECT_EQ(out, u">" + c.text);
  }
}

const AnsiCase kAnsiEncodeCases[] = {
    {"ASCII", "abc 123", u"abc 123"},
    {"kanji", "\x93\xFA\x96\x7B", u"日本"},
    {"half-width katakana", "\xB6", u"ｶ"},
    {"euro sign is not in CP932", "?", u"€"},
    {"pair outside the BMP", "a?b", u"a\U0001F600b"},
    {"lone surrogate", "?x", u"\xD800x"},
    {"U+0080 back to its byte", "\x80", u"\u0080"},
    {"full-width tilde and minus", "\x81\x60\x81\x7C", u"～－"},
    // Nine characters that iconv maps to JIS codes by a best fit; Windows code page 932 holds
    // none of them.
    {"cent, pound, yen, not sign", "????", u"\u00A2\u00A3\u00A5\u00AC"},
    {"em dash, double bar, overline, minus, wave dash", "a?????b",
     u"a\u2014\u2016\u203E\u2212\u301Cb"},
};

TEST(Utf16ToAnsi, EncodesCp932WithQuestionMarks) {
  for (const auto& c : kAnsiEncodeCases) {
    SCOPED_TRACE(c.name);
    std::string out = ">";
    Platform::Utf16ToAnsi(c.text, out);
    EXPECT_EQ(out, ">" + c.bytes);
  }
}

// ---- Large blocks ----------------------------------------------------------------------------

// A block of a huge page or more starts on a huge-page boundary (POSIX), so that huge pages can
// back it from its first byte; every byte of it is usable, and the hint takes any range.
TEST(AllocLarge, GivesUsableBlocksThatStartOnAHugePage) {
  constexpr size_t kHuge = size_t{2} << 20;
  for (const size_t bytes : {size_t{256} << 10, kHuge, kHuge + 4096, size_t{10} << 20}) {
    SCOPED_TRACE(bytes);
    void* block = Platform::AllocLarge(bytes);
    ASSERT_NE(block, nullptr);
#ifndef _WIN32
    if (bytes >= kHuge) {
      EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % kHuge, 0u);
    }
#endif
    auto* p = static_cast<unsigned char*>(block);
    Platform::PreferHugePages(p + 1, bytes - 1);
    std::fill(p, p + bytes, static_cast<unsigned char>(0xA5));
    EXPECT_EQ(p[0], 0xA5);
    EXPECT_EQ(p[bytes - 1], 0xA5);
    Platform::FreeLarge(block, bytes);
  }
}

// ---- Process, modules and keys ------------------------------------------------------------------

TEST(ExePath, NamesThisTestProgram) {
  const fs::path exe(Platform::ExePath());
  EXPECT_TRUE(exe.is_absolute());
  EXPECT_EQ(exe.stem().string(), "Platform_test");
}

TEST(CallModuleEntry, GivesMinusOneForAMissingModule) {
  TempDir dir;
  EXPECT_EQ(Platform::CallModuleEntry(dir.Name("libnone.so"), "entry", nullptr), -1);
  dir.Write("libbroken.so", "not a library");
  EXPECT_EQ(Platform::CallModuleEntry(dir.Name("libbroken.so"), "entry", nullptr), -1);
}

TEST(DialogModuleName, IsTheSharedLibraryBesideTheExecutable) {
#ifdef _WIN32
  EXPECT_EQ(Platform::DialogModuleName(), u"tesuri_dialog.dll");
#else
  EXPECT_EQ(Platform::DialogModuleName(), u"libtesuri_dialog.so");
#endif
}

TEST(EscPressed, AnswersFromTheHook) {
  Platform::SetEscapeHook(nullptr);
  EXPECT_FALSE(EscPressed());
  bool down = true;
  Platform::SetEscapeHook([&down] { return down; });
  EXPECT_TRUE(EscPressed());
  down = false;
  EXPECT_FALSE(EscPressed());
  Platform::SetEscapeHook(nullptr);
  EXPECT_FALSE(EscPressed());
}

TEST(EscPressed, AThrowingHookCountsAsNotPressed) {
  Platform::SetEscapeHook([]() -> bool { throw std::runtime_error("hook"); });
  EXPECT_FALSE(EscPressed());
  Platform::SetEscapeHook(nullptr);
}

TEST(EscPressed, AHookMayReplaceItself) {
  Platform::SetEscapeHook([] {
    Platform::SetEscapeHook([] { return false; });
    return true;
  });
  EXPECT_TRUE(EscPressed());
  EXPECT_FALSE(EscPressed());
  Platform::SetEscapeHook(nullptr);
}

#ifndef _WIN32
// ---- The display check (X11) --------------------------------------------------------------------

/// How a stand-in X server treats a connection.
enum class XServerMode {
  Answers,  ///< replies one status byte to the connection setup
  Silent,   ///< accepts the connection and never replies
  Refuses,  ///< does not listen: connections are refused
};

/// A stand-in X server for display number Number(), on both its local socket (abstract
/// namespace) and its TCP port on 127.0.0.1. Holding both for the test's length keeps other
/// processes, and tests running beside this one, off that number.
class FakeXServer {
 public:
  /// A server on the first display number from 150 on whose two places are free; nothing when
  /// none is.
  static std::unique_ptr<FakeXServer> Start(XServerMode mode) {
    for (int n = 150; n < 250; ++n) {
      auto server = std::unique_ptr<FakeXServer>(new FakeXServer(n, mode));
      if (server->Bind()) return server;
    }
    return nullptr;
  }
  ~FakeXServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    for (int fd : clients_) ::close(fd);
    for (int fd : listeners_) {
      if (fd >= 0) ::close(fd);
    }
  }
  int Number() const { return number_; }

 private:
  FakeXServer(int number, XServerMode mode) : number_(number), mode_(mode) {}

  bool Bind() {
    listeners_[0] = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    listeners_[1] = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listeners_[0] < 0 || listeners_[1] < 0) return false;
    sockaddr_un local{};
    local.sun_family = AF_UNIX;
    const std::string name = "/tmp/.X11-unix/X" + std::to_string(number_);
    std::memcpy(local.sun_path + 1, name.data(), name.size());
    const auto localSize =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    sockaddr_in tcp{};
    tcp.sin_family = AF_INET;
    tcp.sin_port = htons(static_cast<uint16_t>(6000 + number_));
    tcp.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listeners_[0], reinterpret_cast<sockaddr*>(&local), localSize) != 0 ||
        ::bind(listeners_[1], reinterpret_cast<sockaddr*>(&tcp), sizeof tcp) != 0) {
      return false;
    }
    if (mode_ == XServerMode::Refuses) return true;
    if (::listen(listeners_[0], 8) != 0 || ::listen(listeners_[1], 8) != 0) return false;
    thread_ = std::thread([this] { Serve(); });
    return true;
  }

  void Serve() {
    while (!stop_) {
      pollfd p[2] = {{listeners_[0], POLLIN, 0}, {listeners_[1], POLLIN, 0}};
      if (::poll(p, 2, 20) <= 0) continue;
      for (const pollfd& ready : p) {
        if ((ready.revents & POLLIN) != 0) Accept(ready.fd);
      }
    }
  }

  void Accept(int listener) {
    const int client = ::accept(listener, nullptr, nullptr);
    if (client < 0) return;
    clients_.push_back(client);
    if (mode_ != XServerMode::Answers) return;
    char setup[12];
    if (::recv(client, setup, sizeof setup, MSG_WAITALL) == sizeof setup) {
      const char failed = 0;  // "Failed": no authorisation was offered
      (void)::send(client, &failed, 1, MSG_NOSIGNAL);
    }
  }

  int number_;
  XServerMode mode_;
  int listeners_[2] = {-1, -1};
  std::atomic<bool> stop_{false};
  std::vector<int> clients_;
  std::thread thread_;
};

/// The display environment of the test process, emptied for each test and restored after it.
class DisplayCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      saved_.emplace_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
      ::unsetenv(name);
    }
  }
  void TearDown() override {
    for (size_t i = 0; i < std::size(kNames); ++i) {
      if (saved_[i]) {
        ::setenv(kNames[i], saved_[i]->c_str(), 1);
      } else {
        ::unsetenv(kNames[i]);
      }
    }
  }
  /// DisplayAvailable with DISPLAY set to display (unset when empty).
  static bool WithDisplay(const std::string& display) {
    if (display.empty()) {
      ::unsetenv("DISPLAY");
    } else {
      ::setenv("DISPLAY", display.c_str(), 1);
    }
    return Platform::DisplayAvailable();
  }

 private:
  static constexpr const char* kNames[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
  std::vector<std::optional<std::string>> saved_;
};

/// Display names for display number n, "N" standing for n.
std::string ForNumber(std::string name, int n) {
  const size_t k = name.find('N');
  if (k != std::string::npos) name.replace(k, 1, std::to_string(n));
  return name;
}

TEST_F(DisplayCheck, AnAnsweringServerCounts) {
  const auto server = FakeXServer::Start(XServerMode::Answers);
  ASSERT_NE(server, nullptr);
  for (const char* name : {":N", ":N.0", "unix:N", "unix/:N", "127.0.0.1:N", "127.0.0.1:N.0",
                           "tcp/127.0.0.1:N", "localhost:N"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(WithDisplay(ForNumber(name, server->Number())));
  }
  // Told to use X11: the same check.
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  EXPECT_TRUE(WithDisplay(ForNumber(":N", server->Number())));
}

// A DISPLAY that named no running server let the toolkit abort the dialog run; such a name now
// counts as no display.
TEST_F(DisplayCheck, NoServerOrAMalformedNameCountsAsNoDisplay) {
  const auto server = FakeXServer::Start(XServerMode::Refuses);
  ASSERT_NE(server, nullptr);
  for (const char* name : {":N", ":N.0", "unix:N", "127.0.0.1:N", "tcp/127.0.0.1:N", "", "nonsense",
                           ":", ":x", ":N.", "host::N", "decnet/host:N", "/nonexistent/X:N"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(WithDisplay(ForNumber(name, server->Number())));
  }
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  EXPECT_FALSE(WithDisplay(ForNumber(":N", server->Number())));
}

TEST_F(DisplayCheck, AServerThatNeverAnswersCountsAsNoDisplay) {
  const auto server = FakeXServer::Start(XServerMode::Silent);
  ASSERT_NE(server, nullptr);
  EXPECT_FALSE(WithDisplay(ForNumber(":N", server->Number())));
}

TEST_F(DisplayCheck, APlatformOtherThanX11OrAWaylandDisplayDecides) {
  EXPECT_FALSE(WithDisplay(""));
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  EXPECT_TRUE(WithDisplay(""));
  ::unsetenv("QT_QPA_PLATFORM");
  ::setenv("WAYLAND_DISPLAY", "wayland-0", 1);
  EXPECT_TRUE(WithDisplay(""));
  // Told to use X11, a Wayland display does not help.
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  EXPECT_FALSE(WithDisplay(""));
}
#endif

}  // namespace
