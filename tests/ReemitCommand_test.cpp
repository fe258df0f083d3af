// Tests of `jwc reemit` in-process: a re-emission that stops part way leaves the file as it was.
#include "ReemitCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "Platform.h"
#include "TestSeams.h"
#include "TestUtil.h"

namespace {

namespace fs = std::filesystem;

/// Presses Escape at the first query while it lives.
struct EscapeAtOnce {
  EscapeAtOnce() {
    Platform::SetEscapeHook([] { return true; });
  }
  ~EscapeAtOnce() { Platform::SetEscapeHook(nullptr); }
  EscapeAtOnce(const EscapeAtOnce&) = delete;
  EscapeAtOnce& operator=(const EscapeAtOnce&) = delete;
};

}  // namespace

// A re-emission that Escape (or memory running out) stopped dropped its reply, and the
// user's file was replaced by the two closing layer lines, with exit status 0.
TEST(RunReemit, StoppedReemissionLeavesTheFileAsItWas) {
  for (const bool polylines : {false, true}) {
    SCOPED_TRACE(polylines ? "--polylines" : "plain");
    const TempDir dir("tesuri-reemit");
    const fs::path file = dir.Path() / "JWC_TEMP.TXT";
    fs::copy_file(fs::path(TEST_DATA_DIR) / "reemit_all_kinds.txt", file);
    const std::string original = ReadBytes(file);
    ReemitRequest req;
    req.file = file.string();
    req.polylines = polylines;
    std::ostringstream err;
    {
      const EscapeAtOnce escape;
      EXPECT_EQ(RunReemit(req, err), 1);
    }
    EXPECT_EQ(err.str(), "jwc reemit: " + req.file +
                             ": the re-emission stopped (out of memory or Escape); the file is "
                             "left as it was\n");
    EXPECT_EQ(ReadBytes(file), original);
    // Without Escape the same request rewrites the file.
    std::ostringstream again;
    EXPECT_EQ(RunReemit(req, again), 0) << again.str();
    EXPECT_NE(ReadBytes(file), original);
  }
}
