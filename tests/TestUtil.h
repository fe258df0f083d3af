// Shared test helpers: access to the writer state of TJGdata, fixtures, scratch folders, file
// bytes, and the output queue rendered as text.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "Context.h"
#include "TextFile.h"
#include "Utf.h"

/// Reads and sets the private writer state of a drawing context.
struct TJGdataTestAccess {
  static bool& w_FlgLGrp(TJGdata& g) { return g.w_FlgLGrp; }
  static bool& w_FlgLay(TJGdata& g) { return g.w_FlgLay; }
  static bool& w_FlgCol(TJGdata& g) { return g.w_FlgCol; }
  static bool& w_FlgLtp(TJGdata& g) { return g.w_FlgLtp; }
  static bool& w_FlgWid(TJGdata& g) { return g.w_FlgWid; }
  static bool& w_FlgMjs(TJGdata& g) { return g.w_FlgMjs; }
  static bool& w_FlgMbs(TJGdata& g) { return g.w_FlgMbs; }
  static bool& w_FlgFont(TJGdata& g) { return g.w_FlgFont; }
  static bool& w_FlgPCol(TJGdata& g) { return g.w_FlgPCol; }
  static bool& w_FlgSCol(TJGdata& g) { return g.w_FlgSCol; }
  static int32_t& w_IPNo(TJGdata& g) { return g.w_IPNo; }
  static int32_t& w_LGrp(TJGdata& g) { return g.w_LGrp; }
  static int32_t& w_Lay(TJGdata& g) { return g.w_Lay; }
  static int32_t& w_Col(TJGdata& g) { return g.w_Col; }
  static int32_t& w_Ltp(TJGdata& g) { return g.w_Ltp; }
  static int32_t& w_Wid(TJGdata& g) { return g.w_Wid; }
  static int32_t& w_Mjs(TJGdata& g) { return g.w_Mjs; }
  static double& w_MjsW(TJGdata& g) { return g.w_MjsW; }
  static double& w_MjsH(TJGdata& g) { return g.w_MjsH; }
  static double& w_MjsD(TJGdata& g) { return g.w_MjsD; }
  static int32_t& w_MjsC(TJGdata& g) { return g.w_MjsC; }
  static int32_t& w_Mbs(TJGdata& g) { return g.w_Mbs; }
  static std::u16string& w_Font(TJGdata& g) { return g.w_Font; }
  static int32_t& w_Attr(TJGdata& g) { return g.w_Attr; }
  static int32_t& w_CrvNo(TJGdata& g) { return g.w_CrvNo; }
  static bool& w_CrvFl(TJGdata& g) { return g.w_CrvFl; }
  static bool& w_DimFl(TJGdata& g) { return g.w_DimFl; }
  static int32_t& w_PtCol(TJGdata& g) { return g.w_PtCol; }
  static int32_t& w_SlCol(TJGdata& g) { return g.w_SlCol; }
};

/// Path of a fixture in tests/data.
inline std::u16string FixturePath(std::string_view name) {
  return Utf8ToUtf16(std::string(TEST_DATA_DIR) + "/" + std::string(name));
}

/// The lines of a text file, read by LoadTextLines, in place of what lines held; false when
/// LoadTextLines fails.
inline bool LoadTextFile(const std::u16string& name, std::vector<std::u16string>& lines,
                         TextEncoding& enc) {
  lines.clear();
  return LoadTextLines(name, enc, [&lines](std::u16string_view s) { lines.emplace_back(s); });
}

/// The queued output lines as UTF-8, each followed by "\n".
inline std::string QueueText(const TJGdata& g) {
  std::string out;
  for (int32_t i = 0; i < g.t_MemN; ++i) {
    out += Utf16ToUtf8(g.t_Mem[static_cast<size_t>(i)]);
    out += '\n';
  }
  return out;
}

/// Output lines compared for the Windows build, whose sin and cos (MinGW's) differ from glibc's
/// in the last bits: the same lines and words, and numbers that differ by no more than
/// kLibmSlack relative to their size (at least 1). The Linux build compares output exactly.
inline constexpr double kLibmSlack = 1e-12;
inline bool SameOutputText(std::string_view want, std::string_view got) {
  std::istringstream a{std::string(want)};
  std::istringstream b{std::string(got)};
  std::string x;
  std::string y;
  while (true) {
    const bool moreA = static_cast<bool>(a >> x);
    const bool moreB = static_cast<bool>(b >> y);
    if (moreA != moreB) return false;
    if (!moreA) break;
    if (x == y) continue;
    char* endX = nullptr;
    char* endY = nullptr;
    const double u = std::strtod(x.c_str(), &endX);
    const double v = std::strtod(y.c_str(), &endY);
    if (*endX != '\0' || *endY != '\0') return false;
    if (std::fabs(u - v) > kLibmSlack * std::max(1.0, std::fabs(u))) return false;
  }
  return std::count(want.begin(), want.end(), '\n') == std::count(got.begin(), got.end(), '\n');
}
#ifdef _WIN32
#define EXPECT_SAME_OUTPUT(want, got) EXPECT_PRED2(SameOutputText, want, got)
#else
#define EXPECT_SAME_OUTPUT(want, got) EXPECT_EQ(want, got)
#endif

/// The whole content of a file as bytes; empty when it cannot be read.
inline std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  explicit TempDir(std::string_view prefix = "tesuri") {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            (std::string(prefix) + "-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  /// The folder itself.
  const std::filesystem::path& Path() const { return path_; }
  /// Path of a file in the folder.
  std::filesystem::path File(std::string_view name) const { return path_ / name; }
  /// The same path as UTF-16, as the library takes it.
  std::u16string Name(std::string_view name) const { return File(name).u16string(); }
  /// Names of everything in the folder, sorted.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_)) {
      names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  /// Makes a named pipe (FIFO) in the folder; false where the system has none.
  bool MakeFifo(std::string_view name) const {
#ifdef _WIN32
    (void)name;
    return false;
#else
    return ::mkfifo(File(name).c_str(), 0600) == 0;
#endif
  }
  /// Writes bytes to a file in the folder; returns its UTF-16 path.
  std::u16string Write(std::string_view name, std::string_view bytes) const {
    std::ofstream(File(name), std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return Name(name);
  }

 private:
  std::filesystem::path path_;
};
