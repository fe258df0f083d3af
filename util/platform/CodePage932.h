// The byte classes of code page 932 (Shift_JIS as Windows defines it) and the code points on
// which Windows and other CP932 converters disagree; both platform layers follow Windows.
#pragma once

#include <cstddef>
#include <string_view>

namespace Cp932 {

inline constexpr bool IsAscii(unsigned char b) { return b < 0x80; }
inline constexpr bool IsLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
inline constexpr bool IsTrailByte(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

/// Length of the character at bytes[k]: 2 for a lead byte followed by a trail byte, else 1.
inline size_t CharLength(std::string_view bytes, size_t k) {
  const auto b = static_cast<unsigned char>(bytes[k]);
  if (IsLeadByte(b) && k + 1 < bytes.size() &&
      IsTrailByte(static_cast<unsigned char>(bytes[k + 1]))) {
    return 2;
  }
  return 1;
}

/// The single byte 0x80, which Windows decodes as U+0080 and encodes back to 0x80.
inline constexpr unsigned char kByte80 = 0x80;

/// Characters that some CP932 converters map to JIS codes by a "best fit" while Windows code page
/// 932 holds none of them (without best fit they become "?"): cent, pound, yen, not sign, em
/// dash, double vertical line, overline, minus sign and wave dash.
inline constexpr char16_t kNotInWindows932[] = {u'\u00A2', u'\u00A3', u'\u00A5',
                                                u'\u00AC', u'\u2014', u'\u2016',
                                                u'\u203E', u'\u2212', u'\u301C'};

/// True when Windows code page 932 has no byte sequence for c although some converters give one.
inline constexpr bool NotInWindows932(char16_t c) {
  for (const char16_t x : kNotInWindows932) {
    if (x == c) return true;
  }
  return false;
}

}  // namespace Cp932
