// The packed form of a line: packing eight characters of a number at a time with SSE2 (every
// x86-64 processor), two alphabet characters to a byte elsewhere, and decoding whole parts of the
// table into UTF-16 or UTF-8.
#include "PackedCodec.h"

#include <array>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TESURI_SSE2 1
#endif

namespace UtilDetail {

namespace {

/// Position of each ASCII character in kAlphabet, or -1.
constexpr std::array<int8_t, 128> MakeAlphabetIndex() {
  std::array<int8_t, 128> index{};
  for (auto& v : index) v = -1;
  for (size_t k = 0; k < kAlphabet.size(); ++k) index[kAlphabet[k]] = static_cast<int8_t>(k);
  return index;
}
constexpr std::array<int8_t, 128> kAlphabetIndex = MakeAlphabetIndex();

int AlphabetIndex(char16_t c) { return c < 0x80 ? kAlphabetIndex[c] : -1; }

/// The two characters of each pair byte.
constexpr std::array<std::array<char, 2>, kSingle> MakePairs() {
  std::array<std::array<char, 2>, kSingle> pairs{};
  for (size_t x = 0; x < kSingle; ++x) {
    pairs[x] = {static_cast<char>(kAlphabet[x / kAlphabetSize]),
                static_cast<char>(kAlphabet[x % kAlphabetSize])};
  }
  return pairs;
}
constexpr std::array<std::array<char, 2>, kSingle> kPairs = MakePairs();
bool IsOtherAscii(char16_t c) { return c < 0x80 && kAlphabetIndex[c] < 0; }

#ifdef TESURI_SSE2
/// Packs the next eight characters of p into four pair bytes at w, when all eight are of
/// kAlphabet; false (nothing written) otherwise.
inline bool PackEight(const char16_t* p, uint8_t* w) {
  const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i digit = _mm_sub_epi16(c, _mm_set1_epi16(u'0'));
  const __m128i isDigit = _mm_and_si128(_mm_cmpgt_epi16(digit, _mm_set1_epi16(-1)),
                                        _mm_cmplt_epi16(digit, _mm_set1_epi16(10)));
  const __m128i isPoint = _mm_cmpeq_epi16(c, _mm_set1_epi16(u'.'));
  const __m128i isMinus = _mm_cmpeq_epi16(c, _mm_set1_epi16(u'-'));
  const __m128i isSpace = _mm_cmpeq_epi16(c, _mm_set1_epi16(u' '));
  const __m128i known =
      _mm_or_si128(_mm_or_si128(isDigit, isPoint), _mm_or_si128(isMinus, isSpace));
  if (_mm_movemask_epi8(known) != 0xFFFF) return false;
  // Positions in kAlphabet: the digit itself, 10 for ".", 11 for "-", 12 for " ".
  const __m128i index = _mm_or_si128(
      _mm_or_si128(_mm_and_si128(isDigit, digit), _mm_and_si128(isPoint, _mm_set1_epi16(10))),
      _mm_or_si128(_mm_and_si128(isMinus, _mm_set1_epi16(11)),
                   _mm_and_si128(isSpace, _mm_set1_epi16(12))));
  // Each pair: first * kAlphabetSize + second.
  const __m128i pairs = _mm_madd_epi16(index, _mm_set1_epi32((1 << 16) | kAlphabetSize));
  const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(pairs, pairs), pairs);
  const auto four = static_cast<uint32_t>(_mm_cvtsi128_si32(bytes));
  std::memcpy(w, &four, sizeof four);
  return true;
}
#endif

/// Writes the bytes of code x, below kUnitRun, that was just read from p: a pair and the run of
/// pairs after it, a character of the alphabet, CR LF (one line fewer to go), or a run of ASCII
/// bytes. Returns where writing goes on. Shared by the UTF-8 and the ASCII decoders.
inline char* DecodeAsciiCode(uint8_t x, const uint8_t*& p, const uint8_t* end, size_t& lines,
                             char* w) {
  if (x < kSingle) {
    // A run of pairs, the bulk of a reply of numbers.
    std::memcpy(w, kPairs[x].data(), 2);
    w += 2;
    while (p < end && *p < kSingle) {
      std::memcpy(w, kPairs[*p++].data(), 2);
      w += 2;
    }
  } else if (x < kEnd) {
    *w++ = static_cast<char>(kAlphabet[x - kSingle]);
  } else if (x == kEnd) {
    *w++ = '\r';
    *w++ = '\n';
    --lines;
  } else {
    const size_t n = x - kAsciiRun + 1;
    std::memcpy(w, p, n);
    w += n;
    p += n;
  }
  return w;
}

}  // namespace

size_t Pack(std::u16string_view line, uint8_t* out) {
  uint8_t* w = out;
  const size_t n = line.size();
  size_t k = 0;
  while (k < n) {
#ifdef TESURI_SSE2
    // Eight characters at a time, on every x86-64 processor.
    for (; k + 8 <= n && PackEight(line.data() + k, w); k += 8) w += 4;
#endif
    // Runs of alphabet pairs, the bulk of a line of numbers.
    for (; k + 1 < n; k += 2) {
      const int a = AlphabetIndex(line[k]);
      const int b = AlphabetIndex(line[k + 1]);
      if ((a | b) < 0) break;
      *w++ = static_cast<uint8_t>(a * kAlphabetSize + b);
    }
    if (k == n) break;
    const int a = AlphabetIndex(line[k]);
    if (a >= 0) {
      const int b = k + 1 < n ? AlphabetIndex(line[k + 1]) : -1;
      *w++ =
          b >= 0 ? static_cast<uint8_t>(a * kAlphabetSize + b) : static_cast<uint8_t>(kSingle + a);
      k += b >= 0 ? 2 : 1;
      continue;
    }
    size_t e = k;
    if (line[k] < 0x80) {
      while (e < n && e - k < kMaxRun && IsOtherAscii(line[e])) ++e;
      *w++ = static_cast<uint8_t>(kAsciiRun + (e - k - 1));
      for (; k < e; ++k) *w++ = static_cast<uint8_t>(line[k]);
      continue;
    }
    while (e < n && e - k < kMaxRun && line[e] >= 0x80) ++e;
    *w++ = static_cast<uint8_t>(kUnitRun + (e - k - 1));
    for (; k < e; ++k) {
      *w++ = static_cast<uint8_t>(line[k] & 0xFF);
      *w++ = static_cast<uint8_t>(line[k] >> 8);
    }
  }
  *w++ = kEnd;
  return static_cast<size_t>(w - out);
}

size_t DecodeUtf16(const uint8_t*& p, const uint8_t* end, size_t& lines, bool crlf, char16_t* out) {
  char16_t* w = out;
  while (p < end && lines > 0) {
    const uint8_t x = *p++;
    if (x < kSingle) {
      *w++ = static_cast<unsigned char>(kPairs[x][0]);
      *w++ = static_cast<unsigned char>(kPairs[x][1]);
    } else if (x < kEnd) {
      *w++ = kAlphabet[x - kSingle];
    } else if (x == kEnd) {
      --lines;
      if (!crlf) break;
      *w++ = u'\r';
      *w++ = u'\n';
    } else if (x < kUnitRun) {
      for (size_t n = x - kAsciiRun + 1; n > 0; --n) *w++ = *p++;
    } else {
      for (size_t n = x - kUnitRun + 1; n > 0; --n, p += 2) {
        *w++ = static_cast<char16_t>(p[0] | (p[1] << 8));
      }
    }
  }
  return static_cast<size_t>(w - out);
}

size_t DecodeUtf8Bytes(const uint8_t*& p, const uint8_t* end, size_t& lines, Utf8Units& units,
                       char* out) {
  char* w = out;
  while (p < end && lines > 0) {
    const uint8_t x = *p++;
    if (x >= kUnitRun) {
      for (size_t n = x - kUnitRun + 1; n > 0; --n, p += 2) {
        w = units.Put(static_cast<char16_t>(p[0] | (p[1] << 8)), w);
      }
      continue;
    }
    w = units.Flush(w);
    w = DecodeAsciiCode(x, p, end, lines, w);
  }
  return static_cast<size_t>(w - out);
}

size_t DecodeAsciiBytes(const uint8_t*& p, const uint8_t* end, size_t& lines, char* out) {
  char* w = out;
  while (p < end && lines > 0 && *p < kUnitRun) {
    const uint8_t x = *p++;
    w = DecodeAsciiCode(x, p, end, lines, w);
  }
  return static_cast<size_t>(w - out);
}

}  // namespace UtilDetail
