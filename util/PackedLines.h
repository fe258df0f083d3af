// A table of text lines kept packed in large blocks of memory, a few bytes per line, and written
// out as the bytes of a text file in any encoding Tesuri reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "TextEncoders.h"
#include "TextEncoding.h"

/// Lines of UTF-16 text, each stored exactly (any code unit, CR and LF included) and packed:
/// digits, ".", "-" and the space two to a byte, other ASCII one byte, any other code unit two
/// bytes, and one byte per line end. Lines are only ever appended (or cut off at the end), into
/// blocks of kBlockBytes; one position is indexed per kBlockLines lines.
class PackedLines {
 public:
  /// The table grows by this many line slots at a time.
  static constexpr size_t kBlockLines = 1000;
  /// Size of the memory blocks that hold the packed lines (a longer line gets its own block).
  static constexpr size_t kBlockBytes = size_t{64} << 10;
  /// Once the table holds this many bytes, its further blocks are huge pages of their own, so
  /// that a reply of a million lines does not pay a page fault per 4 KiB.
  static constexpr size_t kLargeAfterBytes = size_t{2} << 20;
  /// Size of those blocks.
  static constexpr size_t kLargeBlockBytes = size_t{2} << 20;
  /// Size of the pieces that a LineStream hands to its sink, at most one line more, and an upper
  /// bound for those of Encode.
  static constexpr size_t kWriteBytes = size_t{1} << 20;
  /// Size of the pieces that Encode hands to its sink, at most one line more: its buffer is fresh
  /// memory at the end of a run, so a smaller one costs fewer page faults.
  static constexpr size_t kEncodeBytes = size_t{256} << 10;

  PackedLines() = default;
  PackedLines(const PackedLines&) = delete;
  PackedLines& operator=(const PackedLines&) = delete;

  /// Appends line. Throws std::bad_alloc when memory runs out; the table is then unchanged.
  void Append(std::u16string_view line);
  /// Number of lines appended (and not cut off).
  size_t Lines() const { return lines_; }
  /// Keeps the first n lines, or appends empty lines until there are n.
  void Resize(size_t n);
  /// Line i; empty when i is not below Lines().
  std::u16string Line(size_t i) const;
  /// Frees all storage; the table is empty afterwards, its blocks small again until it is large.
  void Release();
  /// Every further block is a huge page of its own (kLargeBlockBytes), as once the table holds
  /// kLargeAfterBytes: for a caller that knows the table will grow that large, so that its first
  /// megabytes do not pay a page fault per 4 KiB either.
  void PreferLargeBlocks() { preferLarge_ = true; }

  /// Line slots of the table: Lines() rounded up to whole blocks of kBlockLines. A slot beyond
  /// Lines() reads as an empty line.
  size_t size() const { return index_.size() * kBlockLines; }
  bool empty() const { return lines_ == 0; }
  /// Bytes of memory held for the packed lines.
  size_t capacity() const;
  /// Line i, as Line(i).
  std::u16string operator[](size_t i) const { return Line(i); }

  /// Hands the first count lines to sink as the bytes of a text file in enc, in pieces of about
  /// kEncodeBytes: the byte-order mark of UTF-8 or UTF-16 first (none for the legacy code page),
  /// then every line followed by CR LF; a line at or beyond Lines() is an empty line. UTF-8 and
  /// the legacy code page write a lone surrogate as U+FFFD and "?". False as soon as sink
  /// returns false.
  bool Encode(size_t count, TextEncoding enc, const ByteSink& sink) const;

 private:
  /// Where a line starts: block number and offset in it.
  struct Pos {
    size_t block = 0;
    size_t offset = 0;
  };
  /// Frees a block's memory, from the heap or, when large is its size, from Platform::AllocLarge.
  struct BlockFree {
    size_t large;
    void operator()(uint8_t* p) const;
  };
  struct Block {
    std::unique_ptr<uint8_t[], BlockFree> bytes;
    size_t size = 0;  ///< bytes filled
    size_t room = 0;  ///< bytes allocated
  };
  Pos Find(size_t i) const;
  uint8_t* Room(size_t bytes);

  std::vector<Block> blocks_;
  size_t filled_ = 0;       ///< bytes filled in all blocks but the last
  std::vector<Pos> index_;  ///< start of line k * kBlockLines, for every k
  size_t lines_ = 0;
  bool preferLarge_ = false;
  mutable size_t cursorLine_ = 0;  ///< the start of this line was found last, at cursorPos_
  mutable Pos cursorPos_;
};
