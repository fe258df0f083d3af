// Tests of the entity lines of the exchange file: points and marks, circles and arcs, and solids
// reduced by their points.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Context.h"
#include "ReadKeys.h"
#include "ReaderTestUtil.h"
#include "TestUtil.h"

using A = TJGdataTestAccess;

// The number of fields decides the entity: "pt 1 2" becomes a point, while the longer line becomes
// a mark and its trailing "extra" is ignored. Both take colour 4 from "pn4", not 6 from "lc6".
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

TEST(ReadCircle, FourFieldsMakeACircleAndEightAnArc) {
  TJGdata g;
  // The key counts as a field, so these lines have four, eight and ten fields.
  ASSERT_TRUE(ReadUtf8(g, "ci 0 0 5\nci 0 0 5 0 90 1 0\nci 1 1 1 1 1 1 1 1 1\n"));
  ASSERT_EQ(g.EntCircN, 1);
  ASSERT_EQ(g.EntArcN, 2);  // any eight or more fields
  EXPECT_EQ(g.EntArc[0].ea, 90.0);
  EXPECT_EQ(g.EntArc[0].he, 1.0);
}

// ---- Solids given by points -----------------------------------------------------------------

namespace {

// Taken from the reader itself, so the cases around the tolerance move with it when it changes.
constexpr double Eps = JwwRead::EpsSolidPoint;

struct SolidCase {
  const char* name;
  std::vector<double> values;  // the numbers after "sl"
  int32_t kind;                // 9, 10 or 11
  std::vector<double> want;    // the stored corners, x and y in turn
};

// Seventeen significant digits bring a double back unchanged, so Eps / 2 and 2 * Eps reach the
// reader as exactly those values. With fewer digits the cases at the edge of the tolerance could
// tip to the other side.
std::string SolidLine(const std::vector<double>& values) {
  std::string line = "sl";
  for (const double v : values) {
    char buf[32];
    std::snprintf(buf, sizeof buf, " %.17g", v);
    line += buf;
  }
  return line;
}

// Reads entry 0 of the table for the kind, so the caller must first have made sure that such a
// solid was stored. A kind other than two or three points is taken as four.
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

// Points that coincide are merged and the kind follows from how many remain: 9 for two, 10 for
// three, 11 for four. The first of the merged points is the one stored, so (0, 0), (Eps, 0), (5,
// 5) becomes (0, 0)-(5, 5).
TEST(ReadSolid, RepeatedPointsReduceTheSolid) {
  for (const SolidCase& c : kSolidCases) {
    SCOPED_TRACE(c.name);
    TJGdata g;
    ASSERT_TRUE(ReadUtf8(g, "lc10 255\n" + SolidLine(c.values) + "\n"));
    ASSERT_EQ(g.EntN, 1);
    // Has to hold before the corners are fetched; with another kind, StoredCorners would index an
    // empty table.
    ASSERT_EQ(g.EntNo[0].yn, c.kind);
    // Compared without a tolerance, since a stored corner is one of the given points and not an
    // average of the merged ones.
    EXPECT_EQ(StoredCorners(g, c.kind), c.want);
    const int32_t color = c.kind == 9    ? g.EntSld2[0].Color
                          : c.kind == 10 ? g.EntSld3[0].Color
                                         : g.EntSld4[0].Color;
    EXPECT_EQ(color, 255);
  }
}

TEST(ReadSolid, SixOrEightFieldsAreIgnored) {
  TJGdata g;
  // With the key, the two "sl" lines have six and eight fields, which fits no solid. The four
  // numbers after them then show that the curve opened by "pl" is still open.
  ASSERT_TRUE(ReadUtf8(g, "pl\nsl 0 0 1 1 2\nsl 0 0 1 1 2 2 3\n0 0 1 1\n"));
  EXPECT_EQ(g.EntN, 1);
  ASSERT_EQ(g.EntLineN, 1);
  EXPECT_EQ(g.EntLine[0].CrvNo, 1);  // an ignored line does not end the curve
}

// The key and eight numbers are needed. "sg" with seven numbers stores nothing, and "sc 1 2 3" has
// the four fields of a plain line and becomes one, which gives four entities: three solids and a
// line.
TEST(ReadSolid, RoundSolidsNeedNineFields) {
  TJGdata g;
  ASSERT_TRUE(ReadUtf8(g,
                       "lc10 99\nsc 1 2 3 4 5 6 7 8\nse 1 2 3 4 5 6 7 x\nso 1 2 3 4 5 6 7 8.5\n"
                       "sg 1 2 3 4 5 6 7\nsc 1 2 3\n"));
  ASSERT_EQ(g.EntSldCN, 1);
  EXPECT_EQ(g.EntSldC[0].Color, 99);
  // The sixth number is sa. The eighth is the whole number fl for "sc" and "se", but the
  // radius-like double ri for "so", which therefore keeps its fraction.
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
