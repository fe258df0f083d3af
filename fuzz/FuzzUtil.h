// Helpers shared by the fuzz targets: a scratch folder for the files a target writes, one input
// split into several files, and the checks that run beyond the sanitizers.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "Number.h"

namespace Fuzz {

/// Separates the files of one input (settings file and exchange file; before and after).
inline constexpr std::string_view PartSeparator = "\n--8<--\n";

/// A folder of this process under the system's temporary folder, removed at a normal exit.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("tesuri-fuzz-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::error_code ec;
    if (!std::filesystem::create_directories(path_, ec)) Fail("cannot make a scratch folder");
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  /// Path of a file in the folder.
  std::filesystem::path File(std::string_view name) const { return path_ / name; }

  /// Prints what failed and aborts, so that the engine keeps the input as a finding.
  [[noreturn]] static void Fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
  }

 private:
  std::filesystem::path path_;
};

/// The scratch folder of this process.
inline const ScratchFolder& Scratch() {
  static const ScratchFolder folder;
  return folder;
}

/// Aborts with a message when ok is false.
inline void Check(bool ok, const char* what) {
  if (!ok) ScratchFolder::Fail(what);
}

/// Writes bytes to the file name of the scratch folder, replacing it; its path.
inline std::filesystem::path WriteScratch(std::string_view name, std::string_view bytes) {
  const std::filesystem::path p = Scratch().File(name);
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  Check(static_cast<bool>(out), "the scratch file is written");
  return p;
}

/// The bytes of a file; empty when it cannot be read.
inline std::string ReadScratch(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// data cut at the first n - 1 separators into n parts; parts without a separator are empty.
inline std::vector<std::string_view> SplitInput(std::string_view data, size_t n) {
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < n) {
    const size_t at = data.find(PartSeparator);
    if (at == std::string_view::npos) break;
    parts.push_back(data.substr(0, at));
    data.remove_prefix(at + PartSeparator.size());
  }
  parts.push_back(data);
  parts.resize(n);
  return parts;
}

/// Checks that no number writer has written a non-finite value as "0" since `before`
/// (NonFiniteWritten at the start of the input).
inline void CheckNoNonFiniteWritten(int64_t before) {
  Check(NonFiniteWritten() == before, "a NaN or an infinity was written as a number");
}

}  // namespace Fuzz
