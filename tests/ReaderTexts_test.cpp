// Tests of the text and dimension lines: a pending dimension takes the next "cs" line, and a
// text its sizes and colour from its text kind.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Context.h"
#include "ReaderTestUtil.h"
#include "TestUtil.h"

TEST(ReadDimension, MsgMakesTheNextCsLineADimension) {
  TJGdata g;
  ASSERT_TRUE(g.OpenTempFile(FixturePath("read_dimension.txt")));
  ASSERT_EQ(g.EntDimN, 2);
  // The first dimension had no line of its own: the buffer as created, (0, 0)-(1, 0).
  const TJwwEntDim& d0 = g.EntDim[0];
  EXPECT_EQ(d0.lin.x1, 0.0);
  EXPECT_EQ(d0.lin.x2, 1.0);
  EXPECT_EQ(d0.lin.att.Col, 1);
  EXPECT_EQ(d0.lin.att.Ltp, 1);
  EXPECT_EQ(d0.txt.no, 2);
  EXPECT_EQ(d0.txt.st, u"first");
  // The second took the buffered line, with the one-shot values read before it; the colour
  // line between did not end the dimension.
  const TJwwEntDim& d1 = g.EntDim[1];
  EXPECT_EQ(d1.lin.x2, 100.0);
  EXPECT_EQ(d1.lin.CrvNo, 0);
  EXPECT_EQ(d1.lin.att.Attr, 2);
  EXPECT_EQ(d1.lin.att.IPNo, 3);
  EXPECT_EQ(d1.lin.att.Col, 1);
  EXPECT_EQ(d1.att.Col, 4);
  EXPECT_EQ(d1.att.Attr, 0);
  EXPECT_EQ(d1.att.IPNo, 0);
  EXPECT_EQ(d1.txt.att.Col, 2);  // text kind 1
  EXPECT_EQ(d1.txt.x1, 50.0);
  EXPECT_EQ(d1.txt.st, u"100");
  // "cs" without "msg", after "#" and after "pl" is a text; a text ends the pending state.
  ASSERT_EQ(g.EntTextN, 4);
  EXPECT_EQ(g.EntText[0].st, u"plain");
  EXPECT_EQ(g.EntText[0].no, 2);
  EXPECT_EQ(g.EntText[1].st, u"after hash");
  EXPECT_EQ(g.EntText[2].st, u"after pl");
  EXPECT_EQ(g.EntText[3].st, u"x");
  ASSERT_EQ(g.EntLineN, 1);
  EXPECT_EQ(g.EntLine[0].x1, 5.0);
  EXPECT_EQ(g.EntSunLine.x1, 3.0);  // a later four-field line replaced the buffered one
  const int32_t kinds[] = {7, 7, 4, 4, 4, 4, 1};
  ASSERT_EQ(g.EntN, 7);
  for (size_t k = 0; k < std::size(kinds); ++k) EXPECT_EQ(g.EntNo[k].yn, kinds[k]);
}

TEST(ReadDimension, DimensionReplacesTheLineAndCountsOnce) {
  TJGdata g;
  ASSERT_TRUE(ReadUtf8(g, "msg\n0 0 100 0\ncs 50 5 1 0 \"100\n"));
  EXPECT_EQ(g.EntN, 1);
  EXPECT_EQ(g.EntLineN, 0);
  ASSERT_EQ(g.EntDimN, 1);
  EXPECT_EQ(g.EntDim[0].lin.x2, 100.0);
  EXPECT_EQ(g.EntDim[0].txt.st, u"100");
}

TEST(ReadText, SizesAndColourComeFromTheTextKind) {
  struct Case {
    const char* name;
    std::string lines;
    int32_t cn;
    double mw, mh, md;
    int32_t col;
  };
  const Case cases[] = {
      {"kind 1 by default", "", 1, 3.0, 3.0, 0.0, 2},
      {"kind 4 from the table", "hcw 1 2 3 4 5 6 7 8 9 10\nhcc 1 2 3 4 5 6 7 8 9 10\ncn4\n", 4, 4.0,
       3.0, 0.0, 4},
      {"kind 0 with its own sizes", "cn0 2.5 2.5 0.5 3\n", 0, 2.5, 2.5, 0.5, 3},
      {"kind 11 takes the sizes in force", "cn0 1 2 3 4\ncn11\n", 11, 1.0, 2.0, 3.0, 4},
      {"kind 0 without sizes keeps the defaults", "cn0 1 2\n", 0, 2.0, 2.0, 0.0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata g;
    ASSERT_TRUE(ReadUtf8(g, c.lines + "lc7\nct 1 2 3 4 t\n"));
    ASSERT_EQ(g.EntTextN, 1);
    const TJwwEntText& t = g.EntText[0];
    EXPECT_EQ(t.no, 6);
    EXPECT_EQ(t.cn, c.cn);
    EXPECT_EQ(t.mw, c.mw);
    EXPECT_EQ(t.mh, c.mh);
    EXPECT_EQ(t.md, c.md);
    EXPECT_EQ(t.att.Col, c.col);
    EXPECT_EQ(t.x1, 1.0);
    EXPECT_EQ(t.y2, 4.0);
    EXPECT_EQ(t.fo, u"<ＭＳ ゴシック>");
  }
}
