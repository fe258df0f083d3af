// Large table blocks on Windows: reserved and committed pages of their own; no huge pages, which
// need a privilege that a drafter's account does not hold.
#include <cstddef>

#include "PlatformMemory.h"
#include "WinDetail.h"

namespace Platform {

void* AllocLarge(size_t bytes) {
  return ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void FreeLarge(void* block, size_t bytes) {
  static_cast<void>(bytes);  // VirtualFree releases the whole reservation
  if (block != nullptr) ::VirtualFree(block, 0, MEM_RELEASE);
}

void PreferHugePages(void* p, size_t bytes) {
  // Large pages need a privilege that a drafter's account does not hold.
  static_cast<void>(p);
  static_cast<void>(bytes);
}

}  // namespace Platform
