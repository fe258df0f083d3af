// The fuzz targets' operator new and delete: large blocks (the drawing context's tables of a
// thousand records) are kept when freed and handed out again for the same size, so that an input
// does not pay for fresh pages from the system every time it reads a file. A kept block is
// poisoned for AddressSanitizer until it is handed out again, so a use after free is still found.
// Linked only into the libFuzzer builds; everything else goes to malloc and free.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#define FUZZ_POISON(p, n) __asan_poison_memory_region((p), (n))
#define FUZZ_UNPOISON(p, n) __asan_unpoison_memory_region((p), (n))
#endif
#endif
#ifndef FUZZ_POISON
#define FUZZ_POISON(p, n) static_cast<void>(0)
#define FUZZ_UNPOISON(p, n) static_cast<void>(0)
#endif

namespace {

/// Blocks at least this large are kept for reuse.
constexpr size_t kKeptBytes = size_t{64} << 10;
/// Sizes remembered, and blocks kept per size.
constexpr size_t kSizes = 64;
constexpr size_t kBlocksPerSize = 8;

/// The size of a block, stored in front of it.
struct alignas(std::max_align_t) Head {
  size_t size;
};

struct Kept {
  size_t size = 0;
  size_t count = 0;
  Head* blocks[kBlocksPerSize] = {};
};

Kept kept[kSizes];

Kept* KeptFor(size_t size, bool add) {
  for (Kept& k : kept) {
    if (k.size == size) return &k;
    if (k.size == 0) {
      if (!add) return nullptr;
      k.size = size;
      return &k;
    }
  }
  return nullptr;
}

void* Allocate(size_t size) {
  if (size > SIZE_MAX - sizeof(Head)) return nullptr;
  if (size >= kKeptBytes) {
    if (Kept* k = KeptFor(size, false); k != nullptr && k->count > 0) {
      Head* h = k->blocks[--k->count];
      FUZZ_UNPOISON(h, sizeof(Head) + size);
      return h + 1;
    }
  }
  auto* h = static_cast<Head*>(std::malloc(sizeof(Head) + size));
  if (h == nullptr) return nullptr;
  h->size = size;
  return h + 1;
}

void Release(void* p) {
  if (p == nullptr) return;
  Head* h = static_cast<Head*>(p) - 1;
  const size_t size = h->size;
  if (size >= kKeptBytes) {
    if (Kept* k = KeptFor(size, true); k != nullptr && k->count < kBlocksPerSize) {
      k->blocks[k->count++] = h;
      FUZZ_POISON(h, sizeof(Head) + size);
      return;
    }
  }
  std::free(h);
}

void* AllocateOrThrow(size_t size) {
  void* p = Allocate(size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

}  // namespace

void* operator new(size_t size) { return AllocateOrThrow(size); }
void* operator new[](size_t size) { return AllocateOrThrow(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, size_t) noexcept { Release(p); }
void operator delete[](void* p, size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
