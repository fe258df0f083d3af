// The packed line table: packing a line, finding a line again, and writing the table out as
// UTF-8, UTF-16 or the legacy code page in large pieces.
#include "PackedLines.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TESURI_SSE2 1
#endif

#include "Platform.h"
#include "Utf.h"

namespace {

// ---- The packed form ---------------------------------------------------------------------------
// One byte x at a time:
//   x < kSingle        two characters of kAlphabet, kAlphabet[x / 13] then kAlphabet[x % 13]
//   x < kEnd           one character, kAlphabet[x - kSingle]
//   x == kEnd          the end of the line
//   x < kUnitRun       x - kAsciiRun + 1 ASCII characters follow, one byte each
//   otherwise          x - kUnitRun + 1 code units follow, two bytes each, low byte first

constexpr std::u16string_view kAlphabet = u"0123456789.- ";
constexpr uint8_t kAlphabetSize = 13;
constexpr uint8_t kSingle = kAlphabetSize * kAlphabetSize;
constexpr uint8_t kEnd = kSingle + kAlphabetSize;
constexpr uint8_t kAsciiRun = kEnd + 1;
constexpr size_t kMaxRun = 32;
constexpr uint8_t kUnitRun = kAsciiRun + kMaxRun;
static_assert(kUnitRun + kMaxRun <= 256);

/// Longest token: a run of kMaxRun code units, two bytes each, after its first byte.
constexpr size_t kTokenBytes = 1 + 2 * kMaxRun;

/// Most bytes a line of n code units packs into: a unit run of one per unit, and its end.
constexpr size_t PackedBound(size_t n) { return 3 * n + 1; }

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

/// Packs line at out, which has room for PackedBound(line.size()) bytes; returns the count.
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

/// Length in bytes of the token that starts with x.
size_t TokenLength(uint8_t x) {
  if (x <= kEnd) return 1;
  if (x < kUnitRun) return 1 + (x - kAsciiRun + 1);
  return 1 + 2 * (x - kUnitRun + 1);
}

/// Decodes the packed bytes [p, end) into UTF-16 at out (room for two units per byte), writing
/// CR LF for every line end when crlf, else stopping at the first line end. Stops after lines
/// line ends; returns the units written and advances p and lines.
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

/// UTF-8 of code units that arrive one by one: a surrogate pair becomes one character, a lone
/// surrogate U+FFFD.
class Utf8Units {
 public:
  /// Writes the UTF-8 of u at w (room for 6 bytes); returns the new end.
  char* Put(char16_t u, char* w) {
    if (high_ != 0) {
      if (IsLowSurrogate(u)) {
        const uint32_t cp = 0x10000 + ((high_ - 0xD800u) << 10) + (u - 0xDC00u);
        high_ = 0;
        return Bytes(cp, w);
      }
      w = Bytes(kReplacement, w);
      high_ = 0;
    }
    if (IsHighSurrogate(u)) {
      high_ = u;
      return w;
    }
    return Bytes(IsLowSurrogate(u) ? kReplacement : u, w);
  }
  /// Ends a run of code units: a high surrogate still waiting becomes U+FFFD.
  char* Flush(char* w) {
    if (high_ == 0) return w;
    high_ = 0;
    return Bytes(kReplacement, w);
  }

 private:
  static char* Bytes(uint32_t cp, char* w) {
    if (cp < 0x80) {
      *w++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
      *w++ = static_cast<char>(0xC0 | (cp >> 6));
      *w++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      *w++ = static_cast<char>(0xE0 | (cp >> 12));
      *w++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *w++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      *w++ = static_cast<char>(0xF0 | (cp >> 18));
      *w++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      *w++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *w++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return w;
  }
  char16_t high_ = 0;
};

/// Decodes the packed bytes [p, end) into UTF-8 at out (room for two bytes per byte, plus 3),
/// CR LF for every line end, stopping after lines line ends; returns the bytes written and
/// advances p and lines.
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
  }
  return static_cast<size_t>(w - out);
}

constexpr std::string_view kMarkUtf8 = "\xEF\xBB\xBF";

/// The byte-order mark that a file in enc starts with.
std::string_view MarkOf(TextEncoding enc) {
  switch (enc) {
    case TextEncoding::Utf8:
      return kMarkUtf8;
    case TextEncoding::Utf16LE:
      return "\xFF\xFE";
    case TextEncoding::Utf16BE:
      return "\xFE\xFF";
    default:
      return {};
  }
}

/// Appends UTF-16 units as bytes in the order of enc, or in the legacy code page.
void AppendUnits(std::u16string_view units, TextEncoding enc, std::string& out) {
  if (enc == TextEncoding::Ansi) {
    Platform::Utf16ToAnsi(units, out);
    return;
  }
  const bool bigEndian = enc == TextEncoding::Utf16BE;
  const size_t base = out.size();
  out.resize(base + 2 * units.size());
  char* w = out.data() + base;
  for (const char16_t u : units) {
    *w++ = static_cast<char>(bigEndian ? u >> 8 : u & 0xFF);
    *w++ = static_cast<char>(bigEndian ? u & 0xFF : u >> 8);
  }
}

}  // namespace

// ---- Storing and finding lines -----------------------------------------------------------------

void PackedLines::BlockFree::operator()(uint8_t* p) const {
  if (large > 0) {
    Platform::FreeLarge(p, large);
  } else {
    delete[] p;
  }
}

uint8_t* PackedLines::Room(size_t bytes) {
  if (blocks_.empty() || blocks_.back().room - blocks_.back().size < bytes) {
    const size_t filled = filled_ + (blocks_.empty() ? 0 : blocks_.back().size);
    Block block;
    if (filled >= kLargeAfterBytes && bytes <= kLargeBlockBytes) {
      // A whole huge page: filled to its end but for the last block's rest.
      void* large = Platform::AllocLarge(kLargeBlockBytes);
      if (large == nullptr) throw std::bad_alloc();
      Platform::PreferHugePages(large, kLargeBlockBytes);
      block.bytes = std::unique_ptr<uint8_t[], BlockFree>(static_cast<uint8_t*>(large),
                                                          BlockFree{kLargeBlockBytes});
      block.room = kLargeBlockBytes;
    } else {
      block.room = std::max(kBlockBytes, bytes);
      block.bytes = std::unique_ptr<uint8_t[], BlockFree>(new uint8_t[block.room], BlockFree{0});
    }
    blocks_.push_back(std::move(block));
    filled_ = filled;
  }
  return blocks_.back().bytes.get() + blocks_.back().size;
}

void PackedLines::Append(std::u16string_view line) {
  uint8_t* at = Room(PackedBound(line.size()));
  if (lines_ % kBlockLines == 0) index_.push_back({blocks_.size() - 1, blocks_.back().size});
  blocks_.back().size += Pack(line, at);
  ++lines_;
}

void PackedLines::Resize(size_t n) {
  while (lines_ < n) Append({});
  if (n == lines_) return;
  if (n == 0) {
    Release();
    return;
  }
  const Pos cut = Find(n);
  blocks_.resize(cut.block + 1);
  blocks_.back().size = cut.offset;
  filled_ = 0;
  for (size_t k = 0; k + 1 < blocks_.size(); ++k) filled_ += blocks_[k].size;
  index_.resize((n + kBlockLines - 1) / kBlockLines);
  lines_ = n;
  cursorLine_ = 0;
  cursorPos_ = {};
}

PackedLines::Pos PackedLines::Find(size_t i) const {
  // Walk on from the line found last when it lies in the same block of lines, else from the
  // block's indexed start.
  const size_t first = i - i % kBlockLines;
  Pos pos = index_[i / kBlockLines];
  size_t line = first;
  if (cursorLine_ <= i && cursorLine_ > first) {
    pos = cursorPos_;
    line = cursorLine_;
  }
  while (line < i) {
    const Block& b = blocks_[pos.block];
    if (pos.offset >= b.size) {
      ++pos.block;
      pos.offset = 0;
      continue;
    }
    const uint8_t x = b.bytes[pos.offset];
    pos.offset += TokenLength(x);
    if (x == kEnd) ++line;
  }
  while (pos.block + 1 < blocks_.size() && pos.offset >= blocks_[pos.block].size) {
    ++pos.block;
    pos.offset = 0;
  }
  return pos;
}

std::u16string PackedLines::Line(size_t i) const {
  if (i >= lines_) return {};
  const Pos pos = Find(i);
  // A line never spans two blocks.
  const Block& b = blocks_[pos.block];
  const uint8_t* p = b.bytes.get() + pos.offset;
  const uint8_t* end = p;
  while (*end != kEnd) end += TokenLength(*end);
  ++end;
  std::u16string line(2 * static_cast<size_t>(end - p), u'\0');
  size_t one = 1;
  line.resize(DecodeUtf16(p, end, one, false, line.data()));
  cursorLine_ = i + 1;
  cursorPos_ = {pos.block, static_cast<size_t>(end - b.bytes.get())};
  return line;
}

void PackedLines::Release() {
  std::vector<Block>().swap(blocks_);
  filled_ = 0;
  std::vector<Pos>().swap(index_);
  lines_ = 0;
  cursorLine_ = 0;
  cursorPos_ = {};
}

size_t PackedLines::capacity() const {
  size_t bytes = 0;
  for (const Block& b : blocks_) bytes += b.room;
  return bytes;
}

// ---- Writing ---------------------------------------------------------------------------------

bool PackedLines::Encode(size_t count, TextEncoding enc, const ByteSink& sink) const {
  std::string out(MarkOf(enc));
  // Room for a full piece, or for the whole file when that is smaller.
  size_t packed = 0;
  for (const Block& b : blocks_) packed += b.size;
  out.reserve(std::min(kWriteBytes + 2 * kBlockBytes, 2 * packed + 2 * count) + 8);
  std::u16string units;
  Utf8Units utf8;
  const auto flushFull = [&]() {
    if (out.size() < kWriteBytes) return true;
    const bool ok = sink(out);
    out.clear();
    return ok;
  };
  size_t left = std::min(count, lines_);
  for (size_t k = 0; k < blocks_.size() && left > 0; ++k) {
    const uint8_t* p = blocks_[k].bytes.get();
    const uint8_t* blockEnd = p + blocks_[k].size;
    // A large block goes out in parts of at most kBlockBytes: a token that a part's end cuts is
    // read whole, up to kTokenBytes past it.
    constexpr size_t part = kBlockBytes - kTokenBytes;
    while (p < blockEnd && left > 0) {
      const uint8_t* end = static_cast<size_t>(blockEnd - p) > part ? p + part : blockEnd;
      const size_t room = static_cast<size_t>(end - p) + kTokenBytes;
      const size_t base = out.size();
      if (enc == TextEncoding::Utf8) {
        out.resize(base + 2 * room + 3);
        out.resize(base + DecodeUtf8Bytes(p, end, left, utf8, out.data() + base));
      } else {
        // A high surrogate at a part's end waits for its low half, which the next part holds.
        const size_t held = units.size();
        units.resize(held + 2 * room);
        units.resize(held + DecodeUtf16(p, end, left, true, units.data() + held));
        const bool holdLast = !units.empty() && IsHighSurrogate(units.back()) && p < blockEnd;
        AppendUnits(std::u16string_view(units).substr(0, units.size() - holdLast), enc, out);
        units.erase(0, units.size() - holdLast);
      }
      if (!flushFull()) return false;
    }
  }
  // Slots beyond the stored lines are empty lines; CR and LF stand for themselves in UTF-8 and
  // in every legacy code page.
  for (size_t k = std::min(count, lines_); k < count; ++k) {
    if (enc == TextEncoding::Utf8 || enc == TextEncoding::Ansi) {
      out.append("\r\n");
    } else {
      AppendUnits(u"\r\n", enc, out);
    }
    if (!flushFull()) return false;
  }
  return out.empty() || sink(out);
}

// ---- Writing as the lines come ---------------------------------------------------------------

LineStream::LineStream(TextEncoding enc, ByteSink sink)
    : enc_(enc), sink_(std::move(sink)), out_(MarkOf(enc)) {
  out_.reserve(PackedLines::kWriteBytes + PackedLines::kBlockBytes);
}

bool LineStream::Append(std::u16string_view line) {
  ++lines_;
  if (!ok_) return false;
  if (enc_ == TextEncoding::Utf8) {
    AppendUtf8(line, out_);
    out_.append("\r\n");
  } else if (enc_ == TextEncoding::Ansi) {
    Platform::Utf16ToAnsi(line, out_);
    out_.append("\r\n");
  } else {
    AppendUnits(line, enc_, out_);
    AppendUnits(u"\r\n", enc_, out_);
  }
  if (out_.size() >= PackedLines::kWriteBytes) {
    ok_ = sink_(out_);
    out_.clear();
  }
  return ok_;
}

bool LineStream::Finish() {
  if (ok_ && !out_.empty()) ok_ = sink_(out_);
  out_.clear();
  return ok_;
}
