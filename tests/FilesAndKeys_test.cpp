// Tests of the guards around the platform layer that never throw: FileThere, TryDeleteFile and
// EscPressed with the Escape hook of the tests.
#include "FilesAndKeys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "TestSeams.h"
#include "TestUtil.h"

namespace {

namespace fs = std::filesystem;

TEST(FileThere, TrueOnlyForExistingFiles) {
  TempDir dir;
  dir.Write("f.txt", "x");
  fs::create_directory(dir.File("sub"));
  EXPECT_TRUE(FileThere(dir.Name("f.txt")));
  EXPECT_FALSE(FileThere(dir.Name("sub")));
  EXPECT_FALSE(FileThere(dir.Name("none.txt")));
  // An empty name gives a plain false, not an exception.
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
  // The link itself exists, but its target decides the answer.
  EXPECT_FALSE(FileThere(dir.Name("dangling")));
}

TEST(FileThere, HandlesJapaneseNames) {
  TempDir dir;
  dir.Write("図面.txt", "x");
  EXPECT_TRUE(FileThere(dir.Name("図面.txt")));
  // Deleting and then asking again shows that both functions resolve the non-ASCII name to the
  // same file.
  EXPECT_TRUE(TryDeleteFile(dir.Name("図面.txt")));
  EXPECT_FALSE(FileThere(dir.Name("図面.txt")));
}

TEST(TryDeleteFile, DeletesFilesOnly) {
  TempDir dir;
  dir.Write("f.txt", "x");
  fs::create_directory(dir.File("sub"));
  EXPECT_TRUE(TryDeleteFile(dir.Name("f.txt")));
  EXPECT_FALSE(fs::exists(dir.File("f.txt")));
  // A name already deleted gives false, so true means that this call removed a file.
  EXPECT_FALSE(TryDeleteFile(dir.Name("f.txt")));
  // The folder is empty, so a plain remove could delete it; it must be refused and still be there.
  EXPECT_FALSE(TryDeleteFile(dir.Name("sub")));
  EXPECT_TRUE(fs::is_directory(dir.File("sub")));
  EXPECT_FALSE(TryDeleteFile(u""));
}

TEST(EscPressed, AnswersFromTheHook) {
  // The hook outlives a test, so each of these tests clears it at its end.
  Platform::SetEscapeHook(nullptr);
  EXPECT_FALSE(EscPressed());
  bool down = true;
  // Captured by reference: changing down changes the next answer without a new hook, and the hook
  // must be cleared before down goes out of scope.
  Platform::SetEscapeHook([&down] { return down; });
  EXPECT_TRUE(EscPressed());
  down = false;
  EXPECT_FALSE(EscPressed());
  Platform::SetEscapeHook(nullptr);
  EXPECT_FALSE(EscPressed());
}

TEST(EscPressed, AThrowingHookCountsAsNotPressed) {
  // The return type is spelled out because a body that only throws would deduce void.
  Platform::SetEscapeHook([]() -> bool { throw std::runtime_error("hook"); });
  EXPECT_FALSE(EscPressed());
  Platform::SetEscapeHook(nullptr);
}

TEST(EscPressed, AHookMayReplaceItself) {
  Platform::SetEscapeHook([] {
    // This replaces the hook while it is still running.
    Platform::SetEscapeHook([] { return false; });
    return true;
  });
  // The outer hook still answers true for this call; its replacement answers false from the next
  // one.
  EXPECT_TRUE(EscPressed());
  EXPECT_FALSE(EscPressed());
  Platform::SetEscapeHook(nullptr);
}

}  // namespace
