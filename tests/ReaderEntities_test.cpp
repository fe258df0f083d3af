// Tests of the entity lines of the exchange file: polylines, pending dimensions, the one-shot
// attribute bits and point numbers, text sizes by text kind, and solids reduced by their points.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Context.h"
#include "Reader.h"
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

TEST(ReadOneShot, AttributeBitsAndPointNumberBelongToTheNextEntity) {
  TJGdata g;
  ASSERT_TRUE(g.OpenTempFile(FixturePath("read_oneshot.txt")));
  ASSERT_EQ(g.EntLineN, 2);
  EXPECT_EQ(g.EntLine[0].att.Attr, 5);  // "z1", "z3", "z1"
  EXPECT_EQ(g.EntLine[1].att.Attr, 0);
  ASSERT_EQ(g.EntCircN, 2);
  EXPECT_EQ(g.EntCirc[0].att.IPNo, 2);
  EXPECT_EQ(g.EntCirc[1].att.IPNo, 0);
  ASSERT_EQ(g.EntPntN, 1);
  EXPECT_EQ(g.EntPnt[0].att.IPNo, 2);  // "hhp2ci"
  EXPECT_EQ(g.EntPnt[0].att.Attr, 16);
  ASSERT_EQ(g.EntSld2N, 1);
  EXPECT_EQ(g.EntSld2[0].att.IPNo, 12);  // "hhp12ch"
  EXPECT_EQ(g.EntSld2[0].att.Attr, 0);
  ASSERT_EQ(g.EntBlkN, 1);
  EXPECT_EQ(g.EntBlk[0].att.IPNo, 0);  // "hhp" without a number
  EXPECT_EQ(g.EntBlk[0].nam, u"b");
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

TEST(ReadPoint, PointsAndMarksTakeThePointColour) {
  TJGdata g;
  ASSERT_TRUE(ReadUtf8(g, "lc6\npn4\npt 1 2\npt 3 4 1.5 30 7 extra\n"));
  ASSERT_EQ(g.EntPntN, 1);
  EXPECT_EQ(g.EntPnt[0].att.Col, 4);
  EXPECT_EQ(g.EntPnt[0].px, 1.0);
  ASSERT_EQ(g.EntMarkN, 1);
  EXPECT_EQ(g.EntMark[0].att.Col, 4);
  EXPECT_EQ(g.EntMark[0].cod, 7);
  EXPECT_EQ(g.EntMark[0].ang, 30.0);
}

TEST(ReadCircle, FourFieldsCircleEightFieldsArc) {
  TJGdata g;
  ASSERT_TRUE(ReadUtf8(g, "ci 0 0 5\nci 0 0 5 0 90 1 0\nci 1 1 1 1 1 1 1 1 1\n"));
  ASSERT_EQ(g.EntCircN, 1);
  ASSERT_EQ(g.EntArcN, 2);  // any eight or more fields
  EXPECT_EQ(g.EntArc[0].ea, 90.0);
  EXPECT_EQ(g.EntArc[0].he, 1.0);
}

// ---- Solids given by points -----------------------------------------------------------------

namespace {

constexpr double Eps = JwwRead::EpsSolidPoint;

struct SolidCase {
  const char* name;
  std::vector<double> values;  // the numbers after "sl"
  int32_t kind;                // 9, 10 or 11
  std::vector<double> want;    // the stored corners, x and y in turn
};

std::string SolidLine(const std::vector<double>& values) {
  std::string line = "sl";
  for (const double v : values) {
    char buf[32];
    std::snprintf(buf, sizeof buf, " %.17g", v);
    line += buf;
  }
  return line;
}

std::vector<double> StoredCorners(const TJGdata& g, int32_t kind) {
  if (kind == EntKindSld2) {
    const TJwwEntSld2& s = g.EntSld2[0];
    return {s.x1, s.y1, s.x2, s.y2};
  }
  if (kind == EntKindSld3) {
    const TJwwEntSld3& s = g.EntSld3[0];
    return {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3};
  }
  const TJwwEntSld4& s = g.EntSld4[0];
  return {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4};
}

// P1 (0, 0), P2 (10, 0), P3 (10, 10), P4 (0, 10) where distinct.
const SolidCase kSolidCases[] = {
    {"two points", {0, 0, 10, 0}, 9, {0, 0, 10, 0}},
    {"three points, P1 = P2", {0, 0, 0, 0, 5, 5}, 9, {0, 0, 5, 5}},
    {"three points, P2 = P3", {0, 0, 10, 0, 10, 0}, 9, {0, 0, 10, 0}},
    {"three distinct points", {0, 0, 10, 0, 10, 10}, 10, {0, 0, 10, 0, 10, 10}},
    {"P1 = P2 = P3", {0, 0, 0, 0, 0, 0, 0, 10}, 9, {0, 0, 0, 10}},
    {"P2 = P3 = P4", {0, 0, 10, 0, 10, 0, 10, 0}, 9, {0, 0, 10, 0}},
    {"P1 = P2 and P3 = P4", {0, 0, 0, 0, 10, 10, 10, 10}, 9, {0, 0, 10, 10}},
    {"P4 = P1", {0, 0, 10, 0, 10, 10, 0, 0}, 10, {0, 0, 10, 0, 10, 10}},
    {"P4 = P2", {0, 0, 10, 0, 10, 10, 10, 0}, 10, {0, 0, 10, 0, 10, 10}},
    {"P4 = P3", {0, 0, 10, 0, 10, 10, 10, 10}, 10, {0, 0, 10, 0, 10, 10}},
    {"P3 = P1", {0, 0, 10, 0, 0, 0, 0, 10}, 10, {0, 0, 10, 0, 0, 10}},
    {"P3 = P2", {0, 0, 10, 0, 10, 0, 0, 10}, 10, {0, 0, 10, 0, 0, 10}},
    {"P2 = P1", {0, 0, 0, 0, 10, 10, 0, 10}, 10, {0, 0, 10, 10, 0, 10}},
    {"four distinct points", {0, 0, 10, 0, 10, 10, 0, 10}, 11, {0, 0, 10, 0, 10, 10, 0, 10}},
    {"ten values: the tenth is ignored",
     {0, 0, 10, 0, 10, 10, 0, 10, 99},
     11,
     {0, 0, 10, 0, 10, 10, 0, 10}},
    {"half the tolerance apart is the same point", {0, 0, Eps / 2, Eps / 2, 5, 5}, 9, {0, 0, 5, 5}},
    {"the tolerance apart is the same point", {0, 0, Eps, 0, 5, 5}, 9, {0, 0, 5, 5}},
    {"twice the tolerance apart is another point",
     {0, 0, 2 * Eps, 0, 5, 5},
     10,
     {0, 0, 2 * Eps, 0, 5, 5}},
    {"twice the tolerance in y is another point",
     {0, 0, 0, 2 * Eps, 5, 5},
     10,
     {0, 0, 0, 2 * Eps, 5, 5}},
};

}  // namespace

TEST(ReadSolid, RepeatedPointsReduceTheSolid) {
  for (const SolidCase& c : kSolidCases) {
    SCOPED_TRACE(c.name);
    TJGdata g;
    ASSERT_TRUE(ReadUtf8(g, "lc10 255\n" + SolidLine(c.values) + "\n"));
    ASSERT_EQ(g.EntN, 1);
    ASSERT_EQ(g.EntNo[0].yn, c.kind);
    EXPECT_EQ(StoredCorners(g, c.kind), c.want);
    const int32_t color = c.kind == 9    ? g.EntSld2[0].Color
                          : c.kind == 10 ? g.EntSld3[0].Color
                                         : g.EntSld4[0].Color;
    EXPECT_EQ(color, 255);
  }
}

TEST(ReadSolid, SixOrEightFieldsAreIgnored) {
  TJGdata g;
  ASSERT_TRUE(ReadUtf8(g, "pl\nsl 0 0 1 1 2\nsl 0 0 1 1 2 2 3\n0 0 1 1\n"));
  EXPECT_EQ(g.EntN, 1);
  ASSERT_EQ(g.EntLineN, 1);
  EXPECT_EQ(g.EntLine[0].CrvNo, 1);  // an ignored line does not end the curve
}

TEST(ReadSolid, RoundSolidsNeedNineFields) {
  TJGdata g;
  ASSERT_TRUE(ReadUtf8(g,
                       "lc10 99\nsc 1 2 3 4 5 6 7 8\nse 1 2 3 4 5 6 7 x\nso 1 2 3 4 5 6 7 8.5\n"
                       "sg 1 2 3 4 5 6 7\nsc 1 2 3\n"));
  ASSERT_EQ(g.EntSldCN, 1);
  EXPECT_EQ(g.EntSldC[0].Color, 99);
  EXPECT_EQ(g.EntSldC[0].sa, 6.0);
  EXPECT_EQ(g.EntSldC[0].fl, 8);
  ASSERT_EQ(g.EntSldEN, 1);
  EXPECT_EQ(g.EntSldE[0].fl, 0);  // malformed code reads 0
  ASSERT_EQ(g.EntSldON, 1);
  EXPECT_EQ(g.EntSldO[0].ri, 8.5);
  EXPECT_EQ(g.EntSldGN, 0);  // eight fields
  EXPECT_EQ(g.EntLineN, 1);  // "sc 1 2 3": four fields
  EXPECT_EQ(g.EntN, 4);
}
