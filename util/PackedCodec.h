// The packed form of a line of the packed line table (PackedLines): packing a line, the length
// of each token, and decoding packed bytes back into UTF-16 or straight into UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Utf.h"

namespace UtilDetail {

// One byte x at a time:
//   x < kSingle        two characters of kAlphabet, kAlphabet[x / 13] then kAlphabet[x % 13]
//   x < kEnd           one character, kAlphabet[x - kSingle]
//   x == kEnd          the end of the line
//   x < kUnitRun       x - kAsciiRun + 1 ASCII characters follow, one byte each
//   otherwise          x - kUnitRun + 1 code units follow, two bytes each, low byte first

inline constexpr std::u16string_view kAlphabet = u"0123456789.- ";
inline constexpr uint8_t kAlphabetSize = 13;
inline constexpr uint8_t kSingle = kAlphabetSize * kAlphabetSize;
inline constexpr uint8_t kEnd = kSingle + kAlphabetSize;
inline constexpr uint8_t kAsciiRun = kEnd + 1;
inline constexpr size_t kMaxRun = 32;
inline constexpr uint8_t kUnitRun = kAsciiRun + kMaxRun;
static_assert(kUnitRun + kMaxRun <= 256);

/// Longest token: a run of kMaxRun code units, two bytes each, after its first byte.
inline constexpr size_t kTokenBytes = 1 + 2 * kMaxRun;

/// Most bytes a line of n code units packs into: a unit run of one per unit, and its end.
constexpr size_t PackedBound(size_t n) { return 3 * n + 1; }

/// Length in bytes of the token that starts with x.
inline size_t TokenLength(uint8_t x) {
  if (x <= kEnd) return 1;
  if (x < kUnitRun) return 1 + (x - kAsciiRun + 1);
  return 1 + 2 * (x - kUnitRun + 1);
}

/// Packs line at out, which has room for PackedBound(line.size()) bytes; returns the count.
size_t Pack(std::u16string_view line, uint8_t* out);

/// Decodes the packed bytes [p, end) into UTF-16 at out (room for two units per byte), writing
/// CR LF for every line end when crlf, else stopping at the first line end. Stops after lines
/// line ends; returns the units written and advances p and lines.
size_t DecodeUtf16(const uint8_t*& p, const uint8_t* end, size_t& lines, bool crlf, char16_t* out);

/// Decodes the packed bytes [p, end) into UTF-8 at out (room for two bytes per byte, plus 3),
/// CR LF for every line end, stopping after lines line ends; returns the bytes written and
/// advances p and lines. units carries a high surrogate from one call to the next.
size_t DecodeUtf8Bytes(const uint8_t*& p, const uint8_t* end, size_t& lines, Utf8Units& units,
                       char* out);

/// Decodes the packed bytes [p, end) into bytes at out (room for two bytes per byte, plus
/// 2 * kTokenBytes), each character (all below U+0080) as its byte and CR LF for every line end,
/// stopping after lines line ends and before a run of code units (x >= kUnitRun); returns the
/// bytes written and advances p and lines.
size_t DecodeAsciiBytes(const uint8_t*& p, const uint8_t* end, size_t& lines, char* out);

}  // namespace UtilDetail
