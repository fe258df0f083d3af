// Tests of block inserts and polylines: lines after "pl" share a curve number until the curve
// ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Context.h"
#include "ReaderTestUtil.h"
#include "TestUtil.h"

using A = TJGdataTestAccess;

TEST(ReadPolyline, LinesAfterPlShareACurveNumberUntilTheCurveEnds) {
  TJGdata g;
  ASSERT_TRUE(g.OpenTempFile(FixturePath("read_polyline.txt")));
  // Closed by "#", a new "pl", "lc", "pn", an entity and "msg"; left open by "z", "hhp", "hp"
  // and "lgn" lines.
  const double x1[] = {0, 1, 2, 4, 6, 8, 10, 12, 14, 16, 20};
  const int32_t crv[] = {1, 1, 0, 2, 3, 0, 4, 0, 5, 0, 0};
  ASSERT_EQ(g.EntLineN, static_cast<int32_t>(std::size(x1)));
  for (size_t k = 0; k < std::size(x1); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(g.EntLine[k].x1, x1[k]);
    EXPECT_EQ(g.EntLine[k].CrvNo, crv[k]);
  }
  EXPECT_EQ(g.EntLine[6].att.Attr, 1);  // "z1" inside the open curve
  EXPECT_EQ(g.EntLine[6].att.IPNo, 1);
  EXPECT_EQ(g.EntLine[7].att.Attr, 0);
  EXPECT_EQ(g.EntLine[5].att.Col, 3);
  EXPECT_EQ(g.EntPntN, 1);
  EXPECT_EQ(g.EntN, 12);
  EXPECT_EQ(A::w_CrvNo(g), 6);
  EXPECT_EQ(g.EntSunLine.x1, 18.0);  // the line after "msg" went to the dimension buffer
  ExpectConsistent(g);
}
