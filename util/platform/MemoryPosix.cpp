// Large table blocks on POSIX systems: anonymous mappings, a block of a huge page or more aligned
// to a huge page, and the hint that asks for huge pages.
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>

#include "PlatformMemory.h"

namespace {

/// The size of a huge page (x86-64 and most other systems).
constexpr uintptr_t kHugePage = uintptr_t{2} << 20;

}  // namespace

void* Platform::AllocLarge(size_t bytes) {
  const int prot = PROT_READ | PROT_WRITE;
  const int flags = MAP_PRIVATE | MAP_ANONYMOUS;
  if (bytes < kHugePage) {
    void* block = mmap(nullptr, bytes, prot, flags, -1, 0);
    return block == MAP_FAILED ? nullptr : block;
  }
  // A block of a huge page or more starts on a huge-page boundary, so that none of its first
  // bytes are lost to huge pages: a larger mapping, cut to the block.
  if (bytes > SIZE_MAX - kHugePage) return nullptr;
  void* map = mmap(nullptr, bytes + kHugePage, prot, flags, -1, 0);
  if (map == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<uintptr_t>(map);
  const uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
  if (aligned > start) munmap(map, aligned - start);
  const uintptr_t end = start + bytes + kHugePage;
  if (end > aligned + bytes)
    munmap(reinterpret_cast<void*>(aligned + bytes), end - aligned - bytes);
  return reinterpret_cast<void*>(aligned);
}

void Platform::PreferHugePages(void* p, size_t bytes) {
#ifdef MADV_HUGEPAGE
  const auto from = (reinterpret_cast<uintptr_t>(p) + kHugePage - 1) & ~(kHugePage - 1);
  const auto to = (reinterpret_cast<uintptr_t>(p) + bytes) & ~(kHugePage - 1);
  // Only a hint: without transparent huge pages the range simply stays in small pages.
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
  static_cast<void>(p);
  static_cast<void>(bytes);
#endif
}

void Platform::FreeLarge(void* block, size_t bytes) {
  if (block != nullptr) munmap(block, bytes);
}
