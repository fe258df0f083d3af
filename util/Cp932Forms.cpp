// The nearest code page 932 forms: a binary search in the sorted table behind a range test, ASCII
// skipped in whole words, and the safe batch-file line built on them and on the platform's
// encoder.
#include "Cp932Forms.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TESURI_SSE2 1
#endif

#include "PlatformCodePage.h"
#include "Text.h"
#include "Utf.h"

namespace {

static_assert(std::adjacent_find(std::begin(kCp932Forms), std::end(kCp932Forms),
                                 [](const Cp932Form& a, const Cp932Form& b) {
                                   return a.from >= b.from;
                                 }) == std::end(kCp932Forms),
              "kCp932Forms must be sorted by from, without repeats, for the binary search");

constexpr char16_t kFirstWithForm = std::begin(kCp932Forms)->from;
constexpr char16_t kLastWithForm = std::prev(std::end(kCp932Forms))->from;

/// Code units below U+0080 at the start of p: thirty-two, then eight at a time with SSE2, else
/// four.
size_t AsciiUnits(const char16_t* p, size_t n) {
  size_t k = 0;
#ifdef TESURI_SSE2
  const __m128i high = _mm_set1_epi16(static_cast<int16_t>(0xFF80));
  const auto load = [p](size_t at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
  };
  for (; k + 32 <= n; k += 32) {
    const __m128i any =
        _mm_or_si128(_mm_or_si128(load(k), load(k + 8)), _mm_or_si128(load(k + 16), load(k + 24)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(any, high), _mm_setzero_si128())) !=
        0xFFFF) {
      break;
    }
  }
  for (; k + 8 <= n; k += 8) {
    const auto ascii = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(load(k), high), _mm_setzero_si128())));
    if (ascii != 0xFFFF) return k + static_cast<size_t>(std::countr_one(ascii)) / 2;
  }
#endif
  for (; k + 4 <= n; k += 4) {
    uint64_t w = 0;
    std::memcpy(&w, p + k, sizeof w);
    if ((w & 0xFF80FF80FF80FF80ull) != 0) break;
  }
  while (k < n && p[k] < 0x80) ++k;
  return k;
}

/// True when Windows code page 932 holds c (a code unit from U+0080 on, no surrogate).
bool Cp932Holds(char16_t c) {
  std::string bytes;
  Platform::Utf16ToAnsi(std::u16string_view(&c, 1), bytes);
  return bytes != "?";
}

}  // namespace

std::optional<char16_t> NearestCp932Form(char16_t c) {
  if (c < kFirstWithForm || c > kLastWithForm) return std::nullopt;
  const auto* it = std::lower_bound(std::begin(kCp932Forms), std::end(kCp932Forms), c,
                                    [](const Cp932Form& f, char16_t key) { return f.from < key; });
  if (it == std::end(kCp932Forms) || it->from != c) return std::nullopt;
  return it->to;
}

size_t FindCp932Form(std::u16string_view s, size_t from) {
  const char16_t* p = s.data();
  const size_t n = s.size();
  size_t k = std::min(from, n);
  while (k < n) {
    k += AsciiUnits(p + k, n - k);
    for (; k < n && p[k] >= 0x80; ++k) {
      if (p[k] >= kFirstWithForm && p[k] <= kLastWithForm && NearestCp932Form(p[k])) return k;
    }
  }
  return n;
}

std::u16string Cp932SafeLine(std::u16string_view text) {
  std::u16string line;
  line.reserve(text.size());
  for (const char16_t c : text) {
    if (IsControlOrBreak(c)) continue;
    if (c == u'%') {
      line += u'％';
    } else if (c == u'^') {
      line += u'＾';
    } else if (c < 0x80) {
      line += c;
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      // Outside the Basic Multilingual Plane (both halves) or a lone half: no code page 932 form.
      continue;
    } else if (Cp932Holds(c)) {
      line += c;
    } else if (const auto form = NearestCp932Form(c)) {
      line += *form;
    }
  }
  return line;
}
