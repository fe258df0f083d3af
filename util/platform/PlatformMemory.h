// The platform layer: large blocks of whole pages for the big tables, and the huge-page hint.
// Defined in MemoryPosix.cpp and MemoryWin.cpp.
#pragma once

#include <cstddef>

namespace Platform {

/// Allocates a large block (a whole number of pages) for a table; its pages are taken from the
/// system as they are first touched. nullptr on failure.
void* AllocLarge(size_t bytes);
/// Releases a block from AllocLarge; bytes must be the size it was allocated with.
void FreeLarge(void* block, size_t bytes);
/// Asks the system to back the whole huge pages (2 MiB) within bytes from p, a part of a block
/// from AllocLarge, with huge pages when they are first touched: one page fault instead of 512.
/// A hint only; it does nothing where the system has no such pages (Windows).
void PreferHugePages(void* p, size_t bytes);

}  // namespace Platform
