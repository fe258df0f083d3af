// Tests of the platform's process functions: the executable's own path, loading a module, and
// the name of the dialog module beside the executable.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PlatformProcess.h"
#include "TestUtil.h"

namespace {

namespace fs = std::filesystem;

TEST(ExePath, NamesThisTestProgram) {
  const fs::path exe(Platform::ExePath());
  EXPECT_TRUE(exe.is_absolute());
  EXPECT_EQ(exe.stem().string(), "Process_test");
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

}  // namespace
