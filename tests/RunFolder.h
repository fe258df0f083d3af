// A folder for running the built executable as the host runs it: a copy of the executable with
// a settings fixture as its settings file and an exchange fixture as JWC_TEMP.TXT, and the check
// of what a run that drew nothing says.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "NothingDrawn.h"
#include "ProcessUtil.h"
#include "TestUtil.h"
#include "TextEncoders.h"
#include "Utf.h"

/// A folder holding a copy of the executable and, each when named, a settings fixture as its
/// settings file and an exchange fixture as JWC_TEMP.TXT; removed with everything in it at the
/// end. The copy has no dialog module beside it.
class RunFolder {
 public:
  RunFolder(const char* exchangeFixture, const char* settingsFixture = "e2e_tesuri.dat") {
    const std::filesystem::path exe(TESURI_EXE);
    exe_ = dir_.File(exe.filename().string());
    std::filesystem::copy_file(exe, exe_);
    dat_ = dir_.File(exe.stem().string() + ".dat");
    if (settingsFixture != nullptr)
      std::filesystem::copy_file(std::filesystem::path(TEST_DATA_DIR) / settingsFixture, dat_);
    if (exchangeFixture != nullptr) {
      std::filesystem::copy_file(std::filesystem::path(TEST_DATA_DIR) / exchangeFixture,
                                 dir_.File("JWC_TEMP.TXT"));
    }
  }

  /// Runs the copy with args; the exit status. A dialog or a message box that opens is closed
  /// by its close box. Standard error goes to Err().
  int Run(const std::vector<std::string>& args) const {
    RunOptions options;
    options.closeWindows = true;
    options.err = logs_.File("err.txt");
    return RunProgram(exe_, args, options);
  }
  /// What the last run wrote on standard error.
  std::string Err() const { return ReadBytes(logs_.File("err.txt")); }
  /// Full path of a file in the folder, as the program names it in a message.
  std::u16string Named(const std::string& name) const {
    return (std::filesystem::canonical(dir_.Path()) / name).u16string();
  }
  std::string Exchange() const { return ReadBytes(dir_.File("JWC_TEMP.TXT")); }
  /// The bytes of a file in the folder; empty when there is none.
  std::string Bytes(const std::string& name) const { return ReadBytes(dir_.File(name)); }
  /// The folder as the program names it, with its trailing separator.
  std::u16string Folder() const { return Named(""); }
  std::string Settings() const { return ReadBytes(dat_); }
  bool HasExchange() const { return std::filesystem::exists(dir_.File("JWC_TEMP.TXT")); }
  std::set<std::string> Entries() const {
    const std::vector<std::string> names = dir_.Entries();
    return {names.begin(), names.end()};
  }
  std::set<std::string> ExpectedEntries() const {
    return {exe_.filename().string(), dat_.filename().string(), "JWC_TEMP.TXT"};
  }

 private:
  TempDir dir_{"tesuri-e2e"};
  TempDir logs_{"tesuri-e2e-logs"};
  std::filesystem::path exe_;
  std::filesystem::path dat_;
};

/// What a run that drew nothing says on standard error: the message and a line break.
inline std::string Told(const TNothingDrawn& why) {
  return Utf16ToUtf8(NothingDrawnText(why)) + "\n";
}

/// Checks what a run wrote on standard error: the whole message, on every platform (on Windows a
/// message box where the host cannot show the reply, which the test closes, comes besides).
inline void ExpectTold(const std::string& err, const std::string& want) { EXPECT_EQ(err, want); }

/// The reply of a run that drew nothing: the host's error line alone, in UTF-8 with its mark when
/// the host wrote UTF-8, else in CP932, with CR LF.
inline std::string ErrorReply(const TNothingDrawn& why, bool utf8) {
  return EncodeTextLines({u"he" + NothingDrawnLine(why)}, utf8);
}
