// Tests of the replace of a user's file through a temporary file (Platform::ReplaceFileAtomically,
// and Platform::OutputFile, which replaces the old file when it closes): links, read-only files,
// sources that give up, why a replace failed, and files held open by another program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "PlatformFiles.h"

#ifdef __linux__
#include <sys/mount.h>
#include <unistd.h>
#endif

#include "TestUtil.h"

namespace {

namespace fs = std::filesystem;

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

}  // namespace
