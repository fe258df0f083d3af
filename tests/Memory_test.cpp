// Tests of the platform's large blocks for the context's tables: usable, and aligned to a huge
// page where POSIX can back them with huge pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "PlatformMemory.h"

namespace {

// ---- Large blocks ----------------------------------------------------------------------------

// A block of a huge page or more starts on a huge-page boundary (POSIX), so that huge pages can
// back it from its first byte; every byte of it is usable, and the hint takes any range.
TEST(AllocLarge, GivesUsableBlocksThatStartOnAHugePage) {
  constexpr size_t kHuge = size_t{2} << 20;
  for (const size_t bytes : {size_t{256} << 10, kHuge, kHuge + 4096, size_t{10} << 20}) {
    SCOPED_TRACE(bytes);
    void* block = Platform::AllocLarge(bytes);
    ASSERT_NE(block, nullptr);
#ifndef _WIN32
    if (bytes >= kHuge) {
      EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % kHuge, 0u);
    }
#endif
    auto* p = static_cast<unsigned char*>(block);
    Platform::PreferHugePages(p + 1, bytes - 1);
    std::fill(p, p + bytes, static_cast<unsigned char>(0xA5));
    EXPECT_EQ(p[0], 0xA5);
    EXPECT_EQ(p[bytes - 1], 0xA5);
    Platform::FreeLarge(block, bytes);
  }
}

}  // namespace
