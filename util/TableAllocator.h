// The allocator of the drawing context's big tables: small tables come from the heap, large
// ones from whole pages of their own, which a caller that knows how far a table will fill may
// have backed with huge pages (Platform::PreferHugePages), so that filling a table of a million
// entities does not pay a page fault per 4 KiB.
#pragma once

#include <cstddef>
#include <limits>
#include <new>
#include <vector>

#include "PlatformMemory.h"

/// Blocks at least this large (bytes) come from Platform::AllocLarge, and go back to the system
/// as soon as a growing table leaves them, rather than staying with the heap.
inline constexpr size_t LargeTableBytes = size_t{256} << 10;

template <class T>
struct TableAllocator {
  using value_type = T;

  TableAllocator() noexcept = default;
  template <class U>
  TableAllocator(const TableAllocator<U>&) noexcept {}

  T* allocate(size_t n) {
    if (n > std::numeric_limits<size_t>::max() / sizeof(T)) throw std::bad_alloc();
    const size_t bytes = n * sizeof(T);
    if (bytes < LargeTableBytes) return static_cast<T*>(::operator new(bytes));
    void* block = Platform::AllocLarge(bytes);
    if (block == nullptr) throw std::bad_alloc();
    return static_cast<T*>(block);
  }

  void deallocate(T* p, size_t n) noexcept {
    const size_t bytes = n * sizeof(T);
    if (bytes < LargeTableBytes) {
      ::operator delete(p);
    } else {
      Platform::FreeLarge(p, bytes);
    }
  }

  template <class U>
  bool operator==(const TableAllocator<U>&) const noexcept {
    return true;
  }
};

/// A table whose large blocks come from whole pages of their own (TableAllocator).
template <class T>
using TLargeTable = std::vector<T, TableAllocator<T>>;

/// An empty table with room for n entries, for a caller that fills it to n: when large, its whole
/// huge pages are asked to be huge pages (Platform::PreferHugePages), so that filling it costs a
/// page fault per 2 MiB instead of one per 4 KiB, and no huge page is left partly unused.
/// std::bad_alloc when memory runs out.
template <class T>
TLargeTable<T> TableToFill(size_t n) {
  TLargeTable<T> table;
  table.reserve(n);
  if (n * sizeof(T) >= LargeTableBytes) Platform::PreferHugePages(table.data(), n * sizeof(T));
  return table;
}

/// Size of a huge page (Platform::PreferHugePages).
inline constexpr size_t HugePageBytes = size_t{2} << 20;

/// An empty table with room for at least n entries, for a caller that fills it to about n and no
/// further: as TableToFill, but its room is a whole number of huge pages when it is half a huge
/// page or more, so that its last entries do not pay a page fault per 4 KiB either; of the last
/// huge page, what the entries leave is memory held for nothing. std::bad_alloc when memory runs
/// out.
template <class T>
TLargeTable<T> TableOfHugePages(size_t n) {
  if (n > std::numeric_limits<size_t>::max() / sizeof(T) - HugePageBytes) throw std::bad_alloc();
  const size_t bytes = n * sizeof(T);
  if (bytes < HugePageBytes / 2) return TableToFill<T>(n);
  const size_t whole = (bytes + HugePageBytes - 1) / HugePageBytes * HugePageBytes;
  return TableToFill<T>((whole + sizeof(T) - 1) / sizeof(T));
}
