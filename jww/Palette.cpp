// The host's colours and line types as TJGdata converts them: a position in the dialog's colour
// or line-type list to a host number (GetColorNo, GetLtpNo), and a host colour number to the
// colour the host shows it in (GetColorDisp).
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "Context.h"

namespace {

/// a + b, held at the largest 32-bit value instead of overflowing.
int32_t AddCapped(int32_t a, int32_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  return sum > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                   : static_cast<int32_t>(sum);
}

/// Packed r + 256 g + 65536 b.
constexpr int32_t Rgb(int32_t r, int32_t g, int32_t b) { return r + 256 * g + 65536 * b; }

/// Display colours of the pen colours, host numbers 1..9 in order.
constexpr std::array<int32_t, 9> PenDisplay = {
    Rgb(0, 192, 192), Rgb(0, 0, 0),     Rgb(0, 192, 0),   Rgb(192, 192, 0),   Rgb(192, 0, 192),
    Rgb(0, 0, 255),   Rgb(0, 128, 128), Rgb(255, 0, 128), Rgb(255, 128, 255),
};

/// Host number of the first SXF colour, and the display colours of the SXF colours from it on,
/// in number order. SXF white (108) is shown black.
constexpr int32_t FirstSxfColour = 101;
constexpr std::array<int32_t, 16> SxfDisplay = {
    Rgb(0, 0, 0),     Rgb(255, 0, 0),    Rgb(0, 255, 0),     Rgb(0, 0, 255),
    Rgb(255, 255, 0), Rgb(255, 0, 255),  Rgb(0, 255, 255),   Rgb(0, 0, 0),
    Rgb(192, 0, 128), Rgb(192, 128, 64), Rgb(255, 128, 0),   Rgb(128, 192, 128),
    Rgb(0, 128, 255), Rgb(128, 64, 255), Rgb(192, 192, 192), Rgb(128, 128, 128),
};

}  // namespace

int32_t TJGdata::GetColorNo(int32_t a) const {
  // List positions: 0 current colour, 1..9 pens and auxiliary colour, 10.. SXF colours 101..
  if (a <= 0) return CurCol;
  if (a <= 9) return a;
  return AddCapped(a, 91);
}

int32_t TJGdata::GetLtpNo(int32_t a) const {
  // List positions: 0 current type, 1..9 line types, 10..18 types 11..19, 19.. SXF types 31..
  if (a <= 0) return CurLtp;
  if (a <= 9) return a;
  if (a <= 18) return a + 1;
  return AddCapped(a, 12);
}

int32_t TJGdata::GetColorDisp(int32_t col) const {
  if (col >= 1 && col <= static_cast<int32_t>(PenDisplay.size())) {
    return PenDisplay[static_cast<size_t>(col - 1)];
  }
  if (col >= FirstSxfColour && col - FirstSxfColour < static_cast<int32_t>(SxfDisplay.size())) {
    return SxfDisplay[static_cast<size_t>(col - FirstSxfColour)];
  }
  return 0;  // a number without a colour of its own
}
