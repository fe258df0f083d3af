// Shared test helpers: access to the writer state of TJGdata, fixtures, and the output queue
// rendered as text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "JwwGaibu.h"
#include "TextFile.h"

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

/// The queued output lines as UTF-8, each followed by "\n".
inline std::string QueueText(const TJGdata& g) {
  std::string out;
  for (int32_t i = 0; i < g.t_MemN; ++i) {
    out += Utf16ToUtf8(g.t_Mem[static_cast<size_t>(i)]);
    out += '\n';
  }
  return out;
}
