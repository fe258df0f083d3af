// Tests of the header lines and the indicated points: values each line needs, the RGB table's
// end, point numbers 1 to 99 and their markers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Context.h"
#include "ReaderTestUtil.h"
#include "TestUtil.h"

// ---- Header lines ----------------------------------------------------------------------------

TEST(ReadHeader, HeaderLinesNeedTheirValues) {
  TJGdata g;
  ASSERT_TRUE(ReadUtf8(g, "hk\nhzs 5\nhn 1 2\nhrgb 1 2 3 4 5 6 7\nhcw 1 2 3 4 5 6 7 8 9\n"));
  EXPECT_EQ(g.Jikukaku, 0.0);
  EXPECT_EQ(g.ZumenXsize, 1189.0);
  EXPECT_EQ(g.AreaX1, 0.0);
  EXPECT_EQ(g.RGB[1], 0);
  EXPECT_EQ(g.Mojisyu[1].mw, 3.0);
  EXPECT_EQ(g.EntN, 0);
}

// An "hrgb" line of more values than RGB has entries: the rest are dropped.
TEST(ReadHeader, RgbValuesBeyondTheTableAreDropped) {
  std::string line = "hrgb";
  for (int k = 1; k <= 420; ++k) line += " " + std::to_string(k);
  TJGdata g;
  ASSERT_TRUE(ReadUtf8(g, line));
  EXPECT_EQ(g.RGB[0], 0);
  EXPECT_EQ(g.RGB[1], 1);
  EXPECT_EQ(g.RGB[356], 356);
}

// ---- Indicated points ----------------------------------------------------------------------

TEST(ReadIndPoint, NumbersOneToNinetyNineWithTheirMarkers) {
  TJGdata g;
  ASSERT_TRUE(g.OpenTempFile(FixturePath("read_points.txt")));
  struct Want {
    int idx;
    bool flg;
    double x, y;
    int sta;
  };
  const Want wants[] = {
      {1, true, 7, 8, 0},  // given twice: the later values
      {2, true, 5, 5, 1},    {3, true, 5, 5, 2},  {4, true, 5, 5, 3},
      {5, true, 5, 5, 4},    {6, false, 0, 0, 0},  // only two fields
      {7, false, 0, 0, 0},  // "7-ln": the later marker leaves "7-", no number
      {99, true, -1, -2, 0}, {0, false, 0, 0, 0},
  };
  for (const Want& w : wants) {
    SCOPED_TRACE(w.idx);
    const TJwwIndPoint& p = g.IPoints[static_cast<size_t>(w.idx)];
    EXPECT_EQ(p.flg, w.flg);
    EXPECT_EQ(p.x, w.x);
    EXPECT_EQ(p.y, w.y);
    EXPECT_EQ(p.sta, w.sta);
  }
  EXPECT_EQ(g.IPointN, 7);  // accepted lines, the repeated point counted twice
  EXPECT_EQ(g.IPoints.size(), 100u);
  EXPECT_EQ(g.EntN, 0);
}
