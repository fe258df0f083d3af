// The checks of a text file's encoding: the byte-order mark, and UTF-8 (ASCII skipped sixteen
// bytes at a time with SSE2, eight elsewhere) or UTF-16 fed in pieces.
#include "TextChecks.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TESURI_SSE2 1
#endif

#include "Utf.h"

namespace UtilDetail {

namespace {

/// Bytes below 0x80 at the start of p: sixteen at a time with SSE2, else eight.
size_t AsciiRun(const unsigned char* p, size_t n) {
  size_t k = 0;
#ifdef TESURI_SSE2
  for (; k + 16 <= n; k += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
    if (const auto high = static_cast<unsigned>(_mm_movemask_epi8(v)); high != 0) {
      return k + static_cast<size_t>(std::countr_zero(high));
    }
  }
#endif
  for (; k + 8 <= n; k += 8) {
    uint64_t w = 0;
    std::memcpy(&w, p + k, sizeof w);
    if ((w & 0x8080808080808080ull) != 0) break;
  }
  while (k < n && p[k] < 0x80) ++k;
  return k;
}

}  // namespace

Detected DetectEncoding(std::string_view head) {
  if (head.starts_with(kBomUtf8)) return {TextEncoding::Utf8, kBomUtf8.size()};
  if (head.starts_with(kBomUtf16LE)) return {TextEncoding::Utf16LE, kBomUtf16LE.size()};
  if (head.starts_with(kBomUtf16BE)) return {TextEncoding::Utf16BE, kBomUtf16BE.size()};
  return {};
}

void Utf8Validator::Feed(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  // The state in locals while the piece is checked, written back at the end.
  size_t need = need_;
  unsigned char lo = lo_;
  unsigned char hi = hi_;
  bool ok = ok_;
  for (size_t k = 0; k < n && ok;) {
    if (need == 0) {
      const size_t ascii = AsciiRun(p + k, n - k);
      k += ascii;
      if (k == n) break;
      const Utf8Lead lead = ClassifyLead(p[k++]);
      ok = lead.length != 0;
      need = lead.length - 1;
      lo = lead.lo;
      hi = lead.hi;
      continue;
    }
    const unsigned char c = p[k++];
    ok = c >= lo && c <= hi;
    lo = 0x80;
    hi = 0xBF;
    --need;
  }
  need_ = need;
  lo_ = lo;
  hi_ = hi;
  ok_ = ok;
}

void Utf16Validator::Feed(std::string_view bytes) {
  for (const char byte : bytes) {
    if (!haveOdd_) {
      odd_ = static_cast<unsigned char>(byte);
      haveOdd_ = true;
      continue;
    }
    haveOdd_ = false;
    const auto second = static_cast<unsigned char>(byte);
    const auto unit =
        static_cast<char16_t>(bigEndian_ ? (odd_ << 8) | second : (second << 8) | odd_);
    if (expectLow_) {
      ok_ = ok_ && IsLowSurrogate(unit);
      expectLow_ = false;
    } else if (IsHighSurrogate(unit)) {
      expectLow_ = true;
    } else {
      ok_ = ok_ && !IsLowSurrogate(unit);
    }
  }
}

void MarkedValidator::Feed(std::string_view bytes) {
  const size_t n = std::min(skip_, bytes.size());
  bytes.remove_prefix(n);
  skip_ -= n;
  if (utf8_) {
    utf8Check_.Feed(bytes);
  } else {
    utf16_.Feed(bytes);
  }
}

}  // namespace UtilDetail
