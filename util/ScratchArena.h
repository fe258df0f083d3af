// Room for the working tables of one computation: one block, handed out table by table from its
// start, so that tables a step is done with give their room to the tables of the next step; a
// large block is of whole pages with huge pages asked for over all of it, so that filling the
// tables costs a page fault per 2 MiB rather than per 4 KiB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <span>
#include <type_traits>

#include "PlatformMemory.h"
#include "TableAllocator.h"  // HugePageBytes, LargeTableBytes

/// A bump allocator over one block of memory. Tables are handed out in order; a mark taken before
/// some of them gives their room back at once. Everything goes back with the arena. Only for
/// types whose destructors do nothing.
class TScratchArena {
 public:
  /// Every table starts at a multiple of this many bytes.
  static constexpr size_t kAlign = 64;

  /// Bytes that n entries of T take in the arena, their start rounded as Take rounds it;
  /// SIZE_MAX when that does not fit in a size_t.
  template <class T>
  static constexpr size_t Room(size_t n) {
    if (n > (std::numeric_limits<size_t>::max() - kAlign) / sizeof(T)) {
      return std::numeric_limits<size_t>::max();
    }
    return (n * sizeof(T) + kAlign - 1) / kAlign * kAlign;
  }

  /// An arena of bytes (the sum of the Room of every table that is alive at once); a large one's
  /// pages are taken from the system as they are first touched, a small one (below
  /// LargeTableBytes) comes from the heap. std::bad_alloc when memory runs out.
  explicit TScratchArena(size_t bytes) : bytes_(ArenaBytes(bytes)) {
    if (bytes_ < LargeTableBytes) {
      block_ = static_cast<std::byte*>(::operator new (bytes_, std::align_val_t{kAlign}));
      return;
    }
    block_ = static_cast<std::byte*>(Platform::AllocLarge(bytes_));
    if (block_ == nullptr) throw std::bad_alloc();
    Platform::PreferHugePages(block_, bytes_);
  }
  ~TScratchArena() {
    if (bytes_ < LargeTableBytes) {
      ::operator delete (block_, std::align_val_t{kAlign});
    } else {
      Platform::FreeLarge(block_, bytes_);
    }
  }
  TScratchArena(const TScratchArena&) = delete;
  TScratchArena& operator=(const TScratchArena&) = delete;

  /// A table of n entries of T, their values unset (or as T's member initialisers set them).
  /// std::bad_alloc when the arena has no room left for it.
  template <class T>
  std::span<T> Take(size_t n) {
    static_assert(std::is_trivially_destructible_v<T> && alignof(T) <= kAlign);
    const size_t room = Room<T>(n);
    if (room > bytes_ - used_) throw std::bad_alloc();
    T* table = reinterpret_cast<T*>(block_ + used_);
    std::uninitialized_default_construct_n(table, n);
    used_ += room;
    return {table, n};
  }
  /// Bytes handed out so far: a mark to give back to Release.
  size_t Mark() const { return used_; }
  /// Gives back the room of every table taken since mark; those tables are not to be used again.
  void Release(size_t mark) {
    if (mark < used_) used_ = mark;
  }

 private:
  // An arena of half a huge page or more is made a whole number of them, so that its last pages
  // are huge pages too; the part never touched takes no memory.
  static size_t ArenaBytes(size_t bytes) {
    if (bytes > std::numeric_limits<size_t>::max() - HugePageBytes) throw std::bad_alloc();
    if (bytes < kAlign) return kAlign;
    if (bytes < HugePageBytes / 2) return bytes;
    return (bytes + HugePageBytes - 1) / HugePageBytes * HugePageBytes;
  }

  size_t bytes_;
  size_t used_ = 0;
  std::byte* block_ = nullptr;
};
