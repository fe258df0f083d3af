// Tests of the allocator of the big tables and of a table made with room for what will fill it.
#include "TableAllocator.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

namespace {

struct RoomCase {
  const char* name;
  size_t entries;
};
const RoomCase kRoomCases[] = {
    {"none", 0},
    {"small, from the heap", 100},
    {"large, pages of its own", LargeTableBytes / sizeof(int64_t) + 1},
    {"several huge pages and a part", (size_t{5} << 20) / sizeof(int64_t) + 7},
};

// Filled to the room it was made with, a table is never moved: the pages asked to be huge pages
// are the ones its entries fill.
TEST(TableToFill, IsEmptyAndFillsToItsRoomWithoutMoving) {
  for (const RoomCase& c : kRoomCases) {
    SCOPED_TRACE(c.name);
    TLargeTable<int64_t> table = TableToFill<int64_t>(c.entries);
    EXPECT_TRUE(table.empty());
    ASSERT_EQ(table.capacity(), c.entries);
    const int64_t* before = table.data();
    for (size_t k = 0; k < c.entries; ++k) table.push_back(static_cast<int64_t>(k));
    EXPECT_EQ(table.data(), before);
    if (c.entries > 0) {
      EXPECT_EQ(table.back(), static_cast<int64_t>(c.entries - 1));
    }
  }
}

// A table of half a huge page or more gets room for whole huge pages, so that the hint reaches
// its last entries; a smaller one gets what it asked for.
TEST(TableOfHugePages, RoomIsWholeHugePagesFromHalfOfOne) {
  struct Case {
    const char* name;
    size_t entries;
    size_t wantBytes;  // 0: exactly the entries
  };
  const Case cases[] = {
      {"small", 1000, 0},
      {"just below half a huge page", (HugePageBytes / 2 - 12) / 12, 0},
      {"half a huge page", HugePageBytes / 2 / 12 + 1, HugePageBytes},
      {"a huge page and a part", HugePageBytes / 12 + 5, 2 * HugePageBytes},
  };
  struct Twelve {
    int32_t a, b, c;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TLargeTable<Twelve> table = TableOfHugePages<Twelve>(c.entries);
    EXPECT_TRUE(table.empty());
    if (c.wantBytes == 0) {
      EXPECT_EQ(table.capacity(), c.entries);
    } else {
      EXPECT_GE(table.capacity() * sizeof(Twelve), c.wantBytes);
      EXPECT_LT(table.capacity() * sizeof(Twelve), c.wantBytes + sizeof(Twelve));
    }
  }
}

}  // namespace
