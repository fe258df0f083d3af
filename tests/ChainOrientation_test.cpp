// Tests of turning chains by the picked point: the side of an open chain's nearest segment, both
// sides of EpsSame on its line, ties, and inside or outside a closed chain.
#include "ChainOrientation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "Geometry.h"
#include "LineChains.h"

namespace {

struct OrientCase {
  const char* name;
  std::vector<TCrossPoint> points;
  bool closed;
  TCrossPoint pick;
  bool wantReversed;
};

// L: (0,0) east to (10,0), then north to (10,10)
const std::vector<TCrossPoint> kL = {{0, 0}, {10, 0}, {10, 10}};
// S: east along y = 0, down, west, up, then east along y = 2 above the first segment
const std::vector<TCrossPoint> kS = {{0, 0}, {10, 0}, {10, -5}, {-5, -5}, {-5, 2}, {10, 2}};
const std::vector<TCrossPoint> kSquareCcw = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
const std::vector<TCrossPoint> kSquareCw = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}};
// L-shaped room, counter-clockwise, its notch at the top right
const std::vector<TCrossPoint> kRoomL = {{0, 0},   {20, 0}, {20, 10}, {10, 10},
                                         {10, 20}, {0, 20}, {0, 0}};

std::vector<TCrossPoint> Reversed(std::vector<TCrossPoint> v) {
  std::reverse(v.begin(), v.end());
  return v;
}

const OrientCase kOrientCases[] = {
    // nearest the first segment, above it
    {"open, point to the left", kL, false, {5, 3}, false},
    // nearest the first segment, below it
    {"open, point to the right", kL, false, {5, -3}, true},
    // beyond the end, on the line of the last segment
    {"open, point on the nearest segment's line", {{0, 0}, {10, 0}}, false, {20, 0}, false},
    {"open, half the tolerance right of the line",
     {{0, 0}, {10, 0}},
     false,
     {20, -0.5 * EpsSame},
     false},
    {"open, twice the tolerance right of the line",
     {{0, 0}, {10, 0}},
     false,
     {20, -2 * EpsSame},
     true},
    // past the end (10,10): nearest the last segment, right of it, though left of the first
    {"open, point nearest the end segment beyond the chain's end", kL, false, {15, 12}, true},
    // (5,1) lies 1 from the first segment (left of it) and 1 from the last (right of it)
    {"open, a tie goes to the first segment", kS, false, {5, 1}, false},
    {"open, a tie goes to the first segment, chain reversed", Reversed(kS), false, {5, 1}, false},
    {"closed counter-clockwise, point inside", kSquareCcw, true, {5, 5}, false},
    {"closed counter-clockwise, point outside", kSquareCcw, true, {15, 5}, true},
    {"closed clockwise, point inside", kSquareCw, true, {5, 5}, true},
    {"closed clockwise, point outside", kSquareCw, true, {-3, 12}, false},
    // on the bottom wall: neither inside nor outside
    {"closed clockwise, point on the chain", kSquareCw, true, {5, 0}, false},
    {"closed L room, point inside", kRoomL, true, {5, 15}, false},
    // in the notch: inside the bounding box, outside the room
    {"closed L room, point in the notch", kRoomL, true, {15, 15}, true},
    {"closed L room drawn clockwise, point inside", Reversed(kRoomL), true, {15, 5}, true},
    // no side can be told, so the chain stays as it is
    {"open, point not a number", kL, false, {std::numeric_limits<double>::quiet_NaN(), 0}, false},
    {"open, point at infinity", kL, false, {5, -std::numeric_limits<double>::infinity()}, false},
};

TEST(OrientChains, PutsThePickedPointOnTheLeft) {
  for (const OrientCase& c : kOrientCases) {
    SCOPED_TRACE(c.name);
    TChains chains;
    chains.points = c.points;
    chains.spans.push_back({0, static_cast<int32_t>(c.points.size()), c.closed});
    const TChains got = OrientChains(chains, c.pick);
    const std::vector<TCrossPoint> want = c.wantReversed ? Reversed(c.points) : c.points;
    ASSERT_EQ(got.points.size(), want.size());
    for (size_t k = 0; k < want.size(); ++k) {
      EXPECT_EQ(got.points[k].x, want[k].x) << "vertex " << k;
      EXPECT_EQ(got.points[k].y, want[k].y) << "vertex " << k;
    }
  }
}

TEST(OrientChains, TurnsEachChainOnItsOwn) {
  // a room (0,0)..(10,10) drawn clockwise, a wall (20,0) -> (20,10) beside it, a wall
  // (40,0) -> (30,0) below the point, and a line left out
  const std::vector<TSelectedLine> lines = {
      {{0, 0}, {0, 10}},   {{0, 10}, {10, 10}}, {{10, 10}, {10, 0}}, {{10, 0}, {0, 0}},
      {{20, 0}, {20, 10}}, {{40, 0}, {30, 0}},  {{1, 1}, {1, 1}}};
  const TChains got = OrientChains(JoinLines(lines), {5, 5});
  const std::vector<TCrossPoint> want = {{0, 0},  {10, 0},  {10, 10}, {0, 10}, {0, 0},
                                         {20, 0}, {20, 10}, {30, 0},  {40, 0}};
  ASSERT_EQ(got.points.size(), want.size());
  for (size_t k = 0; k < want.size(); ++k) {
    EXPECT_EQ(got.points[k].x, want[k].x) << "vertex " << k;
    EXPECT_EQ(got.points[k].y, want[k].y) << "vertex " << k;
  }
  ASSERT_EQ(got.spans.size(), 3u);
  EXPECT_TRUE(got.spans[0].closed);
  EXPECT_EQ(got.spans[2].first, 7);
  EXPECT_EQ(got.zeroLength, 1);
}

}  // namespace
