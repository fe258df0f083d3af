// Tests of the geometry primitives, probing both sides of every tolerance.
#include "Geometry.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
/// Rounding noise of atan2 and of a null component beside a unit one, in radians.
constexpr double kAngleRounding = 1e-13;

struct AngleCase {
  const char* name;
  double dx, dy;
  double want;
};
const AngleCase kAngleCases[] = {
    {"east", 1, 0, 0},
    {"north", 0, 1, kPi / 2},
    {"west", -1, 0, kPi},
    {"south is a full turn minus a quarter, not 3pi/2", 0, -1, FullTurn - kPi / 2},
    {"north-east", 1, 1, kPi / 4},
    {"null vector", 0, 0, 0},
    {"null vector below EpsNullVec", EpsNullVec / 2, -EpsNullVec / 2, 0},
    {"tiny but not null", EpsNullVec * 2, EpsNullVec * 2, kPi / 4},
    {"one null component only", EpsNullVec / 2, 1, kPi / 2},
    {"angle within EpsSame below zero", 1, -EpsSame / 2, 0},
    {"angle within EpsSame above zero", 1, EpsSame / 2, 0},
    {"angle twice EpsSame below zero", 1, -EpsSame * 2, FullTurn - EpsSame * 2},
    {"angle twice EpsSame above zero", 1, EpsSame * 2, EpsSame * 2},
    {"tiny negative angle -1e-11", 1, -1e-11, 0},
};

TEST(VecAngle, GivesTheDirectionBelowAFullTurn) {
  for (const auto& c : kAngleCases) {
    SCOPED_TRACE(c.name);
    if (c.want == 0) {
      EXPECT_EQ(VecAngle(c.dx, c.dy), 0);  // exactly 0, never a hair above or below a full turn
    } else {
      EXPECT_NEAR(VecAngle(c.dx, c.dy), c.want, kAngleRounding);
    }
  }
}

TEST(VecAngle, StaysBelowFullTurn) {
  EXPECT_LT(VecAngle(1, -1e-9), FullTurn);
  EXPECT_EQ(VecAngle(0, -1), -kPi / 2 + FullTurn);
}

TEST(PointDist, IsTheEuclideanDistance) {
  EXPECT_DOUBLE_EQ(PointDist(0, 0, 3, 4), 5);
  EXPECT_DOUBLE_EQ(PointDist(-1, -1, -1, -1), 0);
  EXPECT_DOUBLE_EQ(PointDist(3, 4, 0, 0), 5);
  EXPECT_DOUBLE_EQ(PointDist(1e6, 0, 1e6, 2.5), 2.5);
}

TEST(SameVal, IsInclusiveAtEpsSame) {
  EXPECT_TRUE(SameVal(0, EpsSame / 2));
  EXPECT_TRUE(SameVal(0, 5e-11));
  EXPECT_TRUE(SameVal(1, 1));
  EXPECT_TRUE(SameVal(0.0, 0.0 + EpsSame));  // exactly the tolerance counts as equal
  EXPECT_FALSE(SameVal(0, EpsSame * 2));
  EXPECT_FALSE(SameVal(0, 2e-10));
  EXPECT_FALSE(SameVal(-EpsSame, EpsSame));
}

TEST(SamePoint, NeedsBothCoordinatesWithinEpsSame) {
  EXPECT_TRUE(SamePoint(0, 0, 5e-11, -5e-11));
  EXPECT_TRUE(SamePoint(1, 2, 1 + EpsSame / 2, 2 - EpsSame / 2));
  EXPECT_FALSE(SamePoint(0, 0, 0, 2e-10));
  EXPECT_FALSE(SamePoint(0, 0, EpsSame * 2, 0));
  EXPECT_FALSE(SamePoint(0, 0, 0, -EpsSame * 2));
}

struct CrossCase {
  const char* name;
  double ax1, ay1, ax2, ay2, bx1, by1, bx2, by2;
  int32_t want;
  double px, py;
};
const CrossCase kCrossCases[] = {
    // + shape: B crosses A in the middle
    {"crossing on both", 0, 0, 10, 0, 5, -5, 5, 5, 1, 5, 0},
    // B stands right of A's end
    {"crossing beyond A", 0, 0, 10, 0, 15, -5, 15, 5, 2, 15, 0},
    // X shape of two diagonals
    {"diagonals", 0, 0, 10, 10, 0, 10, 10, 0, 1, 5, 5},
    // A vertical, B sloped
    {"A vertical", 2, -1, 2, 1, 0, 0, 4, 2, 1, 2, 1},
    // B vertical, A sloped, crossing above A's end
    {"B vertical outside A", 0, 0, 1, 1, 3, 0, 3, 5, 2, 3, 3},
    // L shape: segments meet at a common end
    {"common end point", 0, 10, 90, 10, 90, 10, 90, 100, 1, 90, 10},
    // B ends half of EpsZero short of A's line: still on both
    {"inside the widened bounds", 0, 0, 10, 0, 5, EpsZero / 2, 5, 5, 1, 5, 0},
    // B ends twice EpsZero short of A's line: outside B
    {"outside the widened bounds", 0, 0, 10, 0, 5, EpsZero * 2, 5, 5, 2, 5, 0},
    // B's line crosses A's line half of EpsZero past A's end
    {"just past A's end within margin", 0, 0, 10, 0, 10 + EpsZero / 2, -1, 10 + EpsZero / 2, 1, 1,
     10 + EpsZero / 2, 0},
};

TEST(LineCross, ClassifiesTheCrossing) {
  for (const auto& c : kCrossCases) {
    SCOPED_TRACE(c.name);
    double px = -99, py = -99;
    EXPECT_EQ(LineCross(c.ax1, c.ay1, c.ax2, c.ay2, c.bx1, c.by1, c.bx2, c.by2, px, py), c.want);
    EXPECT_NEAR(px, c.px, EpsSame);
    EXPECT_NEAR(py, c.py, EpsSame);
  }
}

TEST(LineCross, ParallelLeavesTheOutValues) {
  double px = 7, py = 8;
  // two horizontal segments
  EXPECT_EQ(LineCross(0, 0, 10, 0, 0, 1, 10, 1, px, py), 0);
  EXPECT_EQ(px, 7);
  EXPECT_EQ(py, 8);
  // two vertical segments
  EXPECT_EQ(LineCross(0, 0, 0, 10, 1, 0, 1, 10, px, py), 0);
  // two parallel diagonals
  EXPECT_EQ(LineCross(0, 0, 1, 1, 0, 1, 1, 2, px, py), 0);
  // identical lines
  EXPECT_EQ(LineCross(0, 0, 1, 1, 2, 2, 3, 3, px, py), 0);
  EXPECT_EQ(px, 7);
  EXPECT_EQ(py, 8);
}

// The zero test's window is lopsided: -1.5 * EpsZero < v < 0.5 * EpsZero.
struct VerticalCase {
  const char* name;
  double dx;  // ax1 - ax2
  bool vertical;
};
const VerticalCase kVerticalCases[] = {
    {"zero", 0, true},
    {"quarter positive", EpsZero / 4, true},
    {"EpsZero positive is outside", EpsZero, false},
    {"0.6 EpsZero positive is outside", EpsZero * 0.6, false},
    {"minus EpsZero is inside", -EpsZero, true},
    {"minus 1.4 EpsZero is inside", -EpsZero * 1.4, true},
    {"minus 1.6 EpsZero is outside", -EpsZero * 1.6, false},
    {"minus twice EpsZero is outside", -EpsZero * 2, false},
};

TEST(LineCross, VerticalTestUsesTheLopsidedGridWindow) {
  for (const auto& c : kVerticalCases) {
    SCOPED_TRACE(c.name);
    // A runs from (dx, 0) to (0, 10); B is the horizontal y = 5.
    double px = -99, py = -99;
    EXPECT_NE(LineCross(c.dx, 0, 0, 10, -1, 5, 1, 5, px, py), 0);
    if (c.vertical) {
      EXPECT_EQ(px, c.dx);  // a vertical A puts the crossing at ax1 exactly
    } else {
      EXPECT_NEAR(px, c.dx / 2, EpsSame);  // the sloped line crosses halfway
      EXPECT_NE(px, c.dx);
    }
    EXPECT_DOUBLE_EQ(py, 5);
  }
}

TEST(LineCross, BothNearlyVerticalWithinTheWindowIsParallel) {
  double px = 7, py = 8;
  EXPECT_EQ(LineCross(-EpsZero, 0, 0, 10, 5 + EpsZero / 4, 0, 5, 10, px, py), 0);
  EXPECT_EQ(px, 7);
  // twice the tolerance on one of them: it is sloped, so the lines cross
  EXPECT_NE(LineCross(EpsZero * 2, 0, 0, 10, 5, 0, 5, 10, px, py), 0);
}

TEST(LineCross, SlopesWithinTheWindowAreParallel) {
  double px = 7, py = 8;
  // slopes 0 and 0.25 EpsZero: their difference counts as zero
  EXPECT_EQ(LineCross(0, 0, 1, 0, 0, 1, 1, 1 + EpsZero / 4, px, py), 0);
  // slopes 0 and -1 EpsZero: mA - mB = EpsZero is outside the window
  EXPECT_NE(LineCross(0, 0, 1, 0, 0, 1, 1, 1 - EpsZero, px, py), 0);
  // slopes 0 and +1 EpsZero: mA - mB = -EpsZero is inside the window
  px = 7;
  EXPECT_EQ(LineCross(0, 0, 1, 0, 0, 1, 1, 1 + EpsZero, px, py), 0);
  EXPECT_EQ(px, 7);
}

TEST(ChamferPoints, GivesFourPointsAroundTheCrossing) {
  // L shape: A runs east to the corner (90, 10), B runs north from it, distance 5
  double p[8];
  ASSERT_TRUE(ChamferPoints(0, 10, 90, 10, 90, 10, 90, 100, 5, p[0], p[1], p[2], p[3], p[4], p[5],
                            p[6], p[7]));
  const double want[8] = {85, 10, 95, 10, 90, 5, 90, 15};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(p[i], want[i], EpsSame);
  }
}

TEST(ChamferPoints, UsesTheCrossingOfTheLinesOutsideTheSegments) {
  // A on y = 0 from (0, 0) to (10, 0); B on x = 20 from (20, 5) up to (20, 15); crossing (20, 0)
  double p[8];
  ASSERT_TRUE(
      ChamferPoints(0, 0, 10, 0, 20, 5, 20, 15, 2, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]));
  const double want[8] = {18, 0, 22, 0, 20, -2, 20, 2};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(p[i], want[i], EpsSame);
  }
}

struct ChamferFailCase {
  const char* name;
  double ax1, ay1, ax2, ay2, bx1, by1, bx2, by2;
};
const ChamferFailCase kChamferFailCases[] = {
    {"A zero length", 1, 1, 1, 1, 0, 0, 5, 5},
    {"B zero length", 0, 0, 5, 5, 2, 3, 2, 3},
    {"A shorter than EpsSame", 1, 1, 1 + EpsSame / 2, 1, 0, 0, 0, 5},
    {"parallel", 0, 0, 10, 0, 0, 1, 10, 1},
};

TEST(ChamferPoints, FailsWithFourOriginsForDegenerateInput) {
  for (const auto& c : kChamferFailCases) {
    SCOPED_TRACE(c.name);
    double p[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    EXPECT_FALSE(ChamferPoints(c.ax1, c.ay1, c.ax2, c.ay2, c.bx1, c.by1, c.bx2, c.by2, 5, p[0],
                               p[1], p[2], p[3], p[4], p[5], p[6], p[7]));
    for (const double v : p) EXPECT_EQ(v, 0);
  }
}

TEST(ChamferPoints, SegmentTwiceEpsSameLongCounts) {
  // A is 2 * EpsSame long and points north; B is horizontal through y = 5
  double p[8];
  EXPECT_TRUE(ChamferPoints(0, 0, 0, EpsSame * 2, -1, 5, 1, 5, 1, p[0], p[1], p[2], p[3], p[4],
                            p[5], p[6], p[7]));
  EXPECT_NEAR(p[1], 4, EpsSame);
  EXPECT_NEAR(p[3], 6, EpsSame);
}

}  // namespace
