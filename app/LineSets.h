// The twenty line sets of ten rows each, and the layout of their settings file. The settings
// file itself is read and written by TForm1 (LineSets.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

/// One parallel line of a line set.
struct TLineRow {
  bool DrawF = false;    ///< the row is drawn
  double Dist = 0.0;     ///< offset distance; positive to the left of the picking direction
  double Chamfer = 0.0;  ///< length cut from each leg at every corner
  bool ZusunF = false;   ///< Dist and Chamfer are paper millimetres (times the layer-group scale)
  int32_t ColIdx = 0;    ///< colour-list position; 0 = the host's current colour
  int32_t LtpIdx = 0;    ///< line-type-list position; 0 = the host's current line type
  int32_t LineWid = -1;  ///< line width; -1 = the host's current width
};

/// One line set: a comment and rows 1..10 (entry 0 unused).
struct TLineTable {
  std::u16string Comment;
  std::array<TLineRow, 11> pa{};
};

/// text as one line of the settings file: each line break (CR LF, CR or LF) becomes one blank, so
/// that no value can shift the lines after it.
std::u16string OneLineText(std::u16string_view text);

/// Number of line sets and of rows per set.
inline constexpr int32_t LineSetCount = 20;
inline constexpr int32_t LineRowCount = 10;
/// Lines in the settings file: three header lines and one block of 71 lines per set.
inline constexpr int32_t DatLineCount = 1423;
/// Lines of one set's block in the settings file: the comment and seven fields of ten rows.
inline constexpr int32_t DatBlockLines = 71;
