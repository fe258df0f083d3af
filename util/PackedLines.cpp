// The packed line table: storing a line in its packed form (PackedCodec.cpp), finding a line
// again, and writing the table out as UTF-8, UTF-16 or the legacy code page in large pieces.
#include "PackedLines.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "PackedCodec.h"
#include "PlatformMemory.h"
#include "TextEncoders.h"
#include "Utf.h"

using UtilDetail::DecodeAsciiBytes;
using UtilDetail::DecodeUtf16;
using UtilDetail::DecodeUtf8Bytes;
using UtilDetail::kEnd;
using UtilDetail::kTokenBytes;
using UtilDetail::kUnitRun;
using UtilDetail::Pack;
using UtilDetail::PackedBound;
using UtilDetail::TokenLength;

namespace {

/// Packed bytes decoded at a time into the legacy code page.
constexpr size_t kAnsiStep = 4096;

/// Appends the packed bytes [p, end) in the legacy code page, stopping after lines line ends.
/// Characters below U+0080 are their own bytes there and go straight from the packed bytes; the
/// code units of other characters are gathered in units and encoded together once an ASCII
/// character or a line end follows them, so that no surrogate pair is cut, and units keeps what
/// waits at end for the next part.
void AppendAnsiPart(const uint8_t*& p, const uint8_t* end, size_t& lines, std::u16string& units,
                    std::string& out) {
  while (p < end && lines > 0) {
    if (*p >= kUnitRun) {
      for (size_t n = *p++ - kUnitRun + 1; n > 0; --n, p += 2) {
        units.push_back(static_cast<char16_t>(p[0] | (p[1] << 8)));
      }
      continue;
    }
    if (!units.empty()) {
      AppendEncoded(units, TextEncoding::Ansi, out);
      units.clear();
    }
    const uint8_t* stop = static_cast<size_t>(end - p) > kAnsiStep ? p + kAnsiStep : end;
    const size_t base = out.size();
    out.resize(base + 2 * kAnsiStep + 2 * kTokenBytes);
    out.resize(base + DecodeAsciiBytes(p, stop, lines, out.data() + base));
  }
}

}  // namespace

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
    if ((filled >= kLargeAfterBytes || preferLarge_) && bytes <= kLargeBlockBytes) {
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
  preferLarge_ = false;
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
  std::string out(ByteOrderMark(enc));
  // Room for a full piece, or for the whole file when that is smaller.
  size_t packed = 0;
  for (const Block& b : blocks_) packed += b.size;
  out.reserve(std::min(kEncodeBytes + 2 * kBlockBytes, 2 * packed + 2 * count) + 8);
  std::u16string units;
  Utf8Units utf8;
  const auto flushFull = [&]() {
    if (out.size() < kEncodeBytes) return true;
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
      } else if (enc == TextEncoding::Ansi) {
        AppendAnsiPart(p, end, left, units, out);
      } else {
        // A high surrogate at a part's end waits for its low half, which the next part holds.
        const size_t held = units.size();
        units.resize(held + 2 * room);
        units.resize(held + DecodeUtf16(p, end, left, true, units.data() + held));
        const bool holdLast = !units.empty() && IsHighSurrogate(units.back()) && p < blockEnd;
        AppendEncoded(std::u16string_view(units).substr(0, units.size() - holdLast), enc, out);
        units.erase(0, units.size() - holdLast);
      }
      if (!flushFull()) return false;
    }
  }
  // What waits of the legacy code page's units; every line ends with its line end, which sends
  // them, so this is only ever a cut-off line's rest.
  if (enc == TextEncoding::Ansi && !units.empty()) AppendEncoded(units, enc, out);
  // Slots beyond the stored lines are empty lines.
  for (size_t k = std::min(count, lines_); k < count; ++k) {
    AppendLineEnd(enc, out);
    if (!flushFull()) return false;
  }
  return out.empty() || sink(out);
}
