// The line splitter: ASCII widened sixteen bytes at a time with SSE2 (every x86-64 processor),
// eight with plain words elsewhere, multibyte characters decoded piece by piece, line ends found
// on the way.
#include "LineSplitter.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TESURI_SSE2 1
#endif

#include "PlatformCodePage.h"
#include "Utf.h"

namespace {

/// The bytes of w that are 0x80 or above, CR or LF, as their top bits; exact up to the first of
/// them (a borrow may mark bytes after it).
inline uint64_t SpecialBytes(uint64_t w) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  constexpr uint64_t kHigh = 0x8080808080808080ull;
  const auto zeroBytes = [](uint64_t x) { return (x - kOnes) & ~x & kHigh; };
  return (w & kHigh) | zeroBytes(w ^ (kOnes * '\n')) | zeroBytes(w ^ (kOnes * '\r'));
}

/// The eight bytes of w, the first in the lowest byte, as eight code units at out.
inline void WidenWord(uint64_t w, char16_t* out) {
  if constexpr (std::endian::native == std::endian::little) {
    // Each half spread to one byte in two: 0x..DDCCBBAA becomes 0x00DD00CC00BB00AA.
    const auto spread = [](uint64_t x) {
      x = (x | (x << 16)) & 0x0000FFFF0000FFFFull;
      return (x | (x << 8)) & 0x00FF00FF00FF00FFull;
    };
    const uint64_t lo = spread(w & 0xFFFFFFFFull);
    const uint64_t hi = spread(w >> 32);
    std::memcpy(out, &lo, sizeof lo);
    std::memcpy(out + 4, &hi, sizeof hi);
  } else {
    for (size_t i = 0; i < 8; ++i) out[i] = static_cast<char16_t>((w >> (8 * i)) & 0xFF);
  }
}

/// Widens the ASCII bytes at the start of in, up to the first CR, LF or byte above 0x7F, into
/// out; returns their count. Out has room for n units: whole blocks are widened at once, the
/// units past the stop included.
size_t WidenAscii(const char* in, size_t n, char16_t* out) {
  size_t k = 0;
#ifdef TESURI_SSE2
  // Sixteen bytes at a time, on every x86-64 processor.
  const __m128i zero = _mm_setzero_si128();
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  for (; k + 16 <= n; k += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_unpacklo_epi8(v, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k + 8), _mm_unpackhi_epi8(v, zero));
    const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr));
    const auto stops = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(v, ends)));
    if (stops != 0) return k + static_cast<size_t>(std::countr_zero(stops));
  }
#endif
  // Eight bytes at a time anywhere else, and for the rest.
  for (; k + 8 <= n; k += 8) {
    uint64_t w = 0;
    std::memcpy(&w, in + k, sizeof w);
    if constexpr (std::endian::native == std::endian::little) {
      WidenWord(w, out + k);
      if (const uint64_t stops = SpecialBytes(w); stops != 0) {
        return k + static_cast<size_t>(std::countr_zero(stops)) / 8;
      }
    } else {
      if (SpecialBytes(w) != 0) break;
      WidenWord(w, out + k);
    }
  }
  for (; k < n; ++k) {
    const auto b = static_cast<unsigned char>(in[k]);
    if (b >= 0x80 || b == '\n' || b == '\r') break;
    out[k] = b;
  }
  return k;
}

char16_t MakeUnit(unsigned char first, unsigned char second, bool bigEndian) {
  return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
}

}  // namespace

void LineSplitter::Feed(std::string_view chunk) {
  const size_t skip = std::min(skip_, chunk.size());
  chunk.remove_prefix(skip);
  skip_ -= skip;
  if (chunk.empty()) return;
  if (enc_ == TextEncoding::Utf16LE || enc_ == TextEncoding::Utf16BE) {
    FeedUtf16(chunk);
  } else {
    FeedBytes(chunk);
  }
}

void LineSplitter::Finish() {
  if (haveOdd_) {
    Reserve(1);
    AppendUnit(kReplacement);
  }
  if (!carry_.empty()) {
    Reserve(carry_.size());
    DecodePiece(carry_);
    carry_.clear();
  }
  if (inLine_) EndLine();
}

void LineSplitter::Reserve(size_t units) {
  if (room_ < len_ + units) Grow(std::max(len_ + units, 2 * room_));
}

void LineSplitter::Grow(size_t room) {
  auto bigger = std::make_unique_for_overwrite<char16_t[]>(room);
  if (len_ > 0) std::copy(line_.get(), line_.get() + len_, bigger.get());
  line_ = std::move(bigger);
  room_ = room;
}

void LineSplitter::EndLine() {
  onLine_(std::u16string_view(line_.get(), len_));
  len_ = 0;
  inLine_ = false;
}

// UTF-8 and the legacy code page: CR and LF bytes never occur inside a multibyte character, so
// lines split on bytes; a character cut by the chunk end waits in carry_.
void LineSplitter::FeedBytes(std::string_view chunk) {
  if (afterCR_) {
    afterCR_ = false;
    if (chunk.front() == '\n') chunk.remove_prefix(1);
  }
  Reserve(carry_.size() + chunk.size());
  size_t k = 0;
  if (!carry_.empty()) {
    k = CompleteCarry(chunk);
    if (k == std::string_view::npos) return;
  }
  const char* p = chunk.data();
  const size_t n = chunk.size();
  while (k < n) {
    const size_t ascii = WidenAscii(p + k, n - k, line_.get() + len_);
    if (ascii > 0) inLine_ = true;
    len_ += ascii;
    k += ascii;
    if (k == n) break;
    const char b = p[k];
    if (b == '\n' || b == '\r') {
      EndLine();
      ++k;
      if (b != '\r') continue;
      // A CR at the end of the piece may be the first half of a CR LF that the next piece ends.
      if (k == n) {
        afterCR_ = true;
      } else if (p[k] == '\n') {
        ++k;
      }
      continue;
    }
    inLine_ = true;
    const size_t end = PieceEnd(chunk, k);
    if (end == std::string_view::npos) {
      carry_.assign(p + k, n - k);
      break;
    }
    DecodePiece(chunk.substr(k, end - k));
    k = end;
  }
}

/// End of the multibyte piece that starts at chunk[k], or npos when the chunk ends inside it.
size_t LineSplitter::PieceEnd(std::string_view chunk, size_t k) const {
  if (enc_ == TextEncoding::Ansi) {
    // Bytes below 0x40 are never part of a multibyte character in any ANSI code page.
    for (size_t i = k + 1; i < chunk.size(); ++i) {
      if (static_cast<unsigned char>(chunk[i]) < 0x40) return i;
    }
    return std::string_view::npos;
  }
  const size_t length = ClassifyLead(static_cast<unsigned char>(chunk[k])).length;
  size_t end = k + 1;
  while (end < chunk.size() && end < k + length &&
         IsContinuation(static_cast<unsigned char>(chunk[end]))) {
    ++end;
  }
  const bool cut = end == chunk.size() && end < k + length;
  return cut ? std::string_view::npos : end;
}

/// Completes the piece in carry_ from the start of chunk and decodes it; returns how many bytes
/// of chunk it took, or npos when the whole chunk went into carry_.
size_t LineSplitter::CompleteCarry(std::string_view chunk) {
  const size_t take = CarryCompletion(chunk);
  if (take == std::string_view::npos) {
    carry_.append(chunk);
    return take;
  }
  carry_.append(chunk.substr(0, take));
  DecodePiece(carry_);
  carry_.clear();
  return take;
}

/// How many bytes at the start of chunk finish the piece in carry_; npos when all do and the
/// piece may go on.
size_t LineSplitter::CarryCompletion(std::string_view chunk) const {
  if (enc_ == TextEncoding::Ansi) {
    for (size_t i = 0; i < chunk.size(); ++i) {
      if (static_cast<unsigned char>(chunk[i]) < 0x40) return i;
    }
    return std::string_view::npos;
  }
  const size_t length = ClassifyLead(static_cast<unsigned char>(carry_[0])).length;
  size_t take = 0;
  while (take < chunk.size() && carry_.size() + take < length &&
         IsContinuation(static_cast<unsigned char>(chunk[take]))) {
    ++take;
  }
  const bool cut = take == chunk.size() && carry_.size() + take < length;
  return cut ? std::string_view::npos : take;
}

/// Decodes a piece of whole characters (malformed ones leniently) onto the line.
void LineSplitter::DecodePiece(std::string_view piece) {
  if (enc_ != TextEncoding::Ansi) {
    len_ += DecodeUtf8(piece, line_.get() + len_);
    return;
  }
  scratch_.clear();
  Platform::AnsiToUtf16(piece, scratch_);
  // Keep the room invariant even if a code page ever yielded more units than bytes.
  if (scratch_.size() > piece.size()) Grow(room_ + scratch_.size() - piece.size());
  std::copy(scratch_.begin(), scratch_.end(), line_.get() + len_);
  len_ += scratch_.size();
}

// UTF-16: lines split on code units; an odd byte at the chunk end waits for its partner.
void LineSplitter::FeedUtf16(std::string_view chunk) {
  Reserve(chunk.size() / 2 + 1);
  const bool bigEndian = enc_ == TextEncoding::Utf16BE;
  const auto* p = reinterpret_cast<const unsigned char*>(chunk.data());
  size_t k = 0;
  if (haveOdd_) {
    haveOdd_ = false;
    AddUnit(MakeUnit(odd_, p[0], bigEndian));
    k = 1;
  }
  for (; k + 1 < chunk.size(); k += 2) AddUnit(MakeUnit(p[k], p[k + 1], bigEndian));
  if (k < chunk.size()) {
    haveOdd_ = true;
    odd_ = p[k];
  }
}

void LineSplitter::AddUnit(char16_t u) {
  const bool skipLF = afterCR_ && u == u'\n';
  afterCR_ = false;
  if (skipLF) return;
  if (u == u'\n' || u == u'\r') {
    EndLine();
    afterCR_ = u == u'\r';
    return;
  }
  AppendUnit(u);
}
