// Tests of the scratch arena: tables handed out in order without overlap and aligned, room given
// back by a mark and handed out again, and a table beyond the room refused.
#include "ScratchArena.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <span>

namespace {

bool Aligned(const void* p) { return reinterpret_cast<uintptr_t>(p) % TScratchArena::kAlign == 0; }

struct SizeCase {
  const char* name;
  size_t entries;
};
const SizeCase kSizeCases[] = {
    {"small, exact room", 10},
    {"just below half a huge page", (HugePageBytes / 2 - 256) / sizeof(int64_t)},
    {"several huge pages and a part", (size_t{5} << 20) / sizeof(int64_t) + 3},
};

// Two tables filled to their ends overwrite nothing of each other and start aligned.
TEST(TScratchArena, HandsOutAlignedTablesThatDoNotOverlap) {
  for (const SizeCase& c : kSizeCases) {
    SCOPED_TRACE(c.name);
    TScratchArena arena(TScratchArena::Room<int64_t>(c.entries) + TScratchArena::Room<char>(3));
    const std::span<int64_t> numbers = arena.Take<int64_t>(c.entries);
    const std::span<char> text = arena.Take<char>(3);
    ASSERT_EQ(numbers.size(), c.entries);
    ASSERT_EQ(text.size(), 3u);
    EXPECT_TRUE(Aligned(numbers.data()));
    EXPECT_TRUE(Aligned(text.data()));
    for (size_t k = 0; k < numbers.size(); ++k) numbers[k] = static_cast<int64_t>(k) - 7;
    text[0] = 'a';
    text[1] = 'b';
    text[2] = 'c';
    EXPECT_EQ(numbers.back(), static_cast<int64_t>(c.entries) - 8);
    EXPECT_EQ(numbers.front(), -7);
    EXPECT_EQ(text[0], 'a');
  }
}

TEST(TScratchArena, ReleaseHandsTheSameRoomOutAgain) {
  TScratchArena arena(TScratchArena::Room<int32_t>(100) + TScratchArena::Room<double>(50));
  const std::span<int32_t> kept = arena.Take<int32_t>(100);
  const size_t mark = arena.Mark();
  const std::span<double> first = arena.Take<double>(50);
  EXPECT_THROW(arena.Take<double>(50), std::bad_alloc);
  arena.Release(mark);
  const std::span<double> again = arena.Take<double>(50);
  EXPECT_EQ(again.data(), first.data());
  EXPECT_NE(static_cast<const void*>(kept.data()), static_cast<const void*>(again.data()));
  // A mark beyond what is handed out gives nothing back.
  arena.Release(arena.Mark() + 1000);
  EXPECT_THROW(arena.Take<int32_t>(1), std::bad_alloc);
}

struct WithInitialisers {
  double x = 1.5;
  int32_t n = 7;
};

TEST(TScratchArena, EntriesStartAsTheirMemberInitialisersSetThem) {
  TScratchArena arena(TScratchArena::Room<WithInitialisers>(4));
  for (const WithInitialisers& e : arena.Take<WithInitialisers>(4)) {
    EXPECT_EQ(e.x, 1.5);
    EXPECT_EQ(e.n, 7);
  }
}

TEST(TScratchArena, RoomOfAnAbsurdCountIsRefused) {
  EXPECT_EQ(TScratchArena::Room<int64_t>(SIZE_MAX / 4), SIZE_MAX);
  EXPECT_THROW(TScratchArena arena(SIZE_MAX), std::bad_alloc);
}

}  // namespace
