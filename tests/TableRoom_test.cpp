// Tests of the room the reader gives the tables: room for a kind's expected share of the file
// instead of doubling, entries kept through a move, doubling without an estimate, and a whole
// file read into tables that hold little more than their entries.
#include "TableRoom.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Context.h"
#include "ReaderTestUtil.h"

namespace {

using JwwRead::TableRoom;

/// Reads lines lines into room, of which every every-th adds an entry to table, which holds
/// count entries; returns the new count.
template <class T>
int32_t Fill(TableRoom& room, TJwwTable<T>& table, size_t lines, size_t every, int32_t count = 0) {
  for (size_t k = 0; k < lines; ++k) {
    room.CountLine();
    if (k % every != 0) continue;
    room.Ensure(table, count, 1);
    JwwDetail::GrowTable(table, count + 1);
    ++count;
  }
  return count;
}

}  // namespace

TEST(TableRoom, FullTableGetsRoomForItsShareOfTheLinesToCome) {
  TableRoom room;
  room.Expect(100000);
  TJwwTable<TJwwEntLine> table;
  // A line in four is an entry: 2,500 after 10,000 lines, so 22,500 more are expected.
  const int32_t count = Fill(room, table, 10000, 4);
  ASSERT_EQ(count, 2500);
  EXPECT_GE(table.capacity(), 25000u);
  EXPECT_LE(table.capacity(), 25000u * 5 / 4 + 2 * JwwDetail::TableBlock);
  // The rest of the file needs no further room.
  const TJwwEntLine* before = table.data();
  EXPECT_EQ(Fill(room, table, 90000, 4, count), 25000);
  EXPECT_EQ(table.data(), before);
}

TEST(TableRoom, WithoutAnEstimateATableDoubles) {
  TableRoom room;  // no line count expected, as for a single line
  TJwwTable<TJwwEntPnt> table;
  const int32_t count = Fill(room, table, 3000, 1);
  EXPECT_GE(table.capacity(), 3000u);
  EXPECT_LE(table.capacity(), 4000u);
  room.Expect(100);  // fewer lines than read: no estimate either
  EXPECT_EQ(Fill(room, table, 3000, 1, count), 6000);
  EXPECT_EQ(table.capacity(), 8000u);
}

TEST(TableRoom, MovedEntriesKeepTheirValues) {
  TableRoom room;
  room.Expect(50000);
  TJwwTable<TJwwEntText> table;
  int32_t count = 0;
  for (size_t k = 0; k < 5000; ++k) {
    room.CountLine();
    room.Ensure(table, count, EntKindText);
    JwwDetail::GrowTable(table, count + 1);
    TJwwEntText& t = table[static_cast<size_t>(count++)];
    t.x1 = static_cast<double>(k);
    t.st = u"a text long enough to live on the heap " + std::u16string(k % 7, u'字');
  }
  ASSERT_GE(table.capacity(), 40000u);  // moved at least once, at 1,000 entries
  for (size_t k = 0; k < 5000; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(table[k].x1, static_cast<double>(k));
    EXPECT_EQ(table[k].st,
              u"a text long enough to live on the heap " + std::u16string(k % 7, u'字'));
  }
}

// Tables grew by doubling, so a table could hold up to twice its entries and was copied
// at every doubling; after a read each holds little more than its entries.
TEST(TableRoom, ReadFileLeavesTablesLittleLargerThanTheirEntries) {
  std::string body;
  for (int k = 0; k < 60000; ++k) {
    body += std::to_string(k) + " 0 1 1\n";
    if (k % 3 == 0) body += "ci 0 0 " + std::to_string(k + 1) + "\n";
    if (k % 5 == 0) body += "ch 0 0 1 0 \"text " + std::to_string(k) + "\n";
  }
  TJGdata g;
  ASSERT_TRUE(ReadUtf8(g, body));
  ASSERT_EQ(g.EntLineN, 60000);
  ASSERT_EQ(g.EntCircN, 20000);
  ASSERT_EQ(g.EntTextN, 12000);
  const auto expectTight = [](size_t capacity, int32_t count, const char* name) {
    SCOPED_TRACE(name);
    EXPECT_GE(capacity, static_cast<size_t>(count));
    EXPECT_LE(capacity, static_cast<size_t>(count) * 13 / 10 + JwwDetail::TableBlock);
  };
  expectTight(g.EntNo.capacity(), g.EntN, "order table");
  expectTight(g.EntLine.capacity(), g.EntLineN, "lines");
  expectTight(g.EntCirc.capacity(), g.EntCircN, "circles");
  expectTight(g.EntText.capacity(), g.EntTextN, "texts");
  EXPECT_EQ(g.EntText[11999].st, u"text 59995");
  EXPECT_EQ(g.EntCirc[19999].cr, 59998.0);
  ExpectConsistent(g);
}
