// Tests of the grouping of ends into meeting points: both sides of EpsSame, meeting through other
// ends, the numbering, and random clouds of ends closer than EpsSame, at the borders of the
// grouping's cells and around 2^20, checked against every pair.
#include "MeetingPoints.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "Geometry.h"
#include "ScratchArena.h"

namespace {

struct GroupCase {
  const char* name;
  std::vector<TCrossPoint> ends;
  std::vector<int32_t> wantOf;
  std::vector<int32_t> wantFirst;
};

const GroupCase kGroupCases[] = {
    {"no ends", {}, {}, {}},
    // one point, twice
    {"same point", {{5, 5}, {5, 5}}, {0, 0}, {0}},
    // apart by half the tolerance in both directions
    {"half the tolerance meets", {{10, 0}, {10 + 0.5 * EpsSame, 0.5 * EpsSame}}, {0, 0}, {0}},
    // apart by twice the tolerance in x only
    {"twice the tolerance in x stays apart", {{10, 0}, {10 + 2 * EpsSame, 0}}, {0, 1}, {0, 1}},
    // apart by twice the tolerance in y only
    {"twice the tolerance in y stays apart", {{10, 0}, {10, 2 * EpsSame}}, {0, 1}, {0, 1}},
    // a . b . c, each step 0.8 of the tolerance: a and c meet through b
    {"meeting through another end",
     {{0, 0}, {1.6 * EpsSame, 0}, {0.8 * EpsSame, 0}},
     {0, 0, 0},
     {0}},
    // the same along y, listed the other way round
    {"meeting through another end along y",
     {{3, 1.6 * EpsSame}, {3, 0.8 * EpsSame}, {3, 0}},
     {0, 0, 0},
     {0}},
    // a diagonal of steps of 0.9 of the tolerance: each slab of x holds one end
    {"diagonal of near ends",
     {{0.9 * EpsSame, 0.9 * EpsSame},
      {0, 0},
      {2.7 * EpsSame, 2.7 * EpsSame},
      {1.8 * EpsSame, 1.8 * EpsSame}},
     {0, 0, 0, 0},
     {0}},
    // near in x but 2 apart in y, then near in both
    {"next slab but far in y",
     {{0, 0}, {0.5 * EpsSame, 2}, {0.6 * EpsSame, 0.5 * EpsSame}},
     {0, 1, 0},
     {0, 1}},
    // numbered as their first ends come, not by position
    {"numbering follows the first ends",
     {{9, 9}, {1, 1}, {9, 9}, {5, 5}, {1, 1}},
     {0, 1, 0, 2, 1},
     {0, 1, 3}},
    // both zeros are one coordinate
    {"either zero", {{0.0, 5}, {-0.0, 5}, {3, -0.0}, {3, 0.0}}, {0, 0, 1, 1}, {0, 2}},
    // 2^-31 is where two cells of the grouping meet: 0.8 of the tolerance across it
    {"across a cell border",
     {{0x1p-31 - 0.4 * EpsSame, 4}, {0x1p-31 + 0.4 * EpsSame, 4}},
     {0, 0},
     {0}},
    // the same border, twice the tolerance across it
    {"twice the tolerance across a cell border",
     {{4, -0x1p-31 - EpsSame}, {4, -0x1p-31 + EpsSame}},
     {0, 1},
     {0, 1}},
    // from 2^20 on, coordinates meet only when equal; the next lower double is 2^-33 below
    {"at 2^20 and the double below it",
     {{0x1p20, 7}, {0x1p20 - 0x1p-33, 7}, {0x1p20, 7}, {-0x1p20, 7}, {-0x1p20, 7}},
     {0, 1, 0, 2, 2},
     {0, 1, 3}},
    // whole numbers with ends near them: a cell holding ends that differ
    {"an end near a whole point", {{7, 7}, {7 + 0.5 * EpsSame, 7}}, {0, 0}, {0}},
    // two equal ends and one 3 tolerances away in the same cell: two points in one cell
    {"two points in one cell", {{7, 7}, {7, 7}, {7 + 3 * EpsSame, 7}}, {0, 0, 1}, {0, 2}},
    // ends that cells settle and ends that need a closer look, numbered together
    {"numbering across settled and swept ends",
     {{1, 1}, {9 + 0.5 * EpsSame, 9}, {5, 5}, {9, 9}, {1, 1}, {9 + 5 * EpsSame, 9}},
     {0, 1, 2, 1, 0, 3},
     {0, 1, 2, 5}},
};

TEST(GroupMeetingPoints, GroupsEndsWithinTheTolerance) {
  for (const GroupCase& c : kGroupCases) {
    SCOPED_TRACE(c.name);
    const TMeetingPoints got = GroupMeetingPoints(c.ends);
    EXPECT_EQ(got.of, c.wantOf);
    EXPECT_EQ(got.first, c.wantFirst);
  }
}

/// The groups as every pair of ends decides, numbered as GroupMeetingPoints numbers them.
std::vector<int32_t> GroupsOfEveryPair(const std::vector<TCrossPoint>& ends) {
  std::vector<int32_t> parent(ends.size());
  std::iota(parent.begin(), parent.end(), 0);
  auto find = [&parent](int32_t i) {
    while (parent[static_cast<size_t>(i)] != i) i = parent[static_cast<size_t>(i)];
    return i;
  };
  for (size_t i = 0; i < ends.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      if (SamePoint(ends[i].x, ends[i].y, ends[j].x, ends[j].y)) {
        parent[static_cast<size_t>(find(static_cast<int32_t>(i)))] = find(static_cast<int32_t>(j));
      }
    }
  }
  std::vector<int32_t> number(ends.size(), -1);
  std::vector<int32_t> of(ends.size());
  int32_t next = 0;
  for (size_t i = 0; i < ends.size(); ++i) {
    int32_t& n = number[static_cast<size_t>(find(static_cast<int32_t>(i)))];
    if (n < 0) n = next++;
    of[i] = n;
  }
  return of;
}

/// Ends around a few centres, each moved by a few steps of a fraction of EpsSame, so that slabs
/// of x hold several x values, neighbouring slabs come within EpsSame, and groups reach across
/// many slabs.
std::vector<TCrossPoint> NearCloud(std::mt19937& rng, double step) {
  std::uniform_int_distribution<int> count(1, 400);
  std::uniform_int_distribution<int> centre(0, 3);
  std::uniform_int_distribution<int> offset(-12, 12);
  std::vector<TCrossPoint> ends(static_cast<size_t>(count(rng)));
  for (TCrossPoint& p : ends) {
    p.x = 1000 + centre(rng) + offset(rng) * step;
    p.y = -500 + centre(rng) * 1e-9 + offset(rng) * step;
  }
  return ends;
}

/// Ends on whole coordinates (most of them lying on one another), at the borders of the cells the
/// grouping cuts the plane into (odd multiples of 2^-31) and around 2^20, where coordinates start
/// to meet only when equal; many moved by a few steps of a fraction of EpsSame, signs mixed.
std::vector<TCrossPoint> BorderCloud(std::mt19937& rng, double step) {
  std::uniform_int_distribution<int> count(1, 300);
  std::uniform_int_distribution<int> kind(0, 3);
  std::uniform_int_distribution<int> whole(-3, 3);
  std::uniform_int_distribution<int> offset(-3, 3);
  const auto coordinate = [&]() {
    switch (kind(rng)) {
      case 0:
        return static_cast<double>(whole(rng));
      case 1:
        return (2 * whole(rng) + 1) * 0x1p-31 + offset(rng) * step;
      case 2:
        return whole(rng) < 0 ? -0x1p20 : 0x1p20 + offset(rng) * 0x1p-33;
      default:
        return whole(rng) + offset(rng) * step;
    }
  };
  std::vector<TCrossPoint> ends(static_cast<size_t>(count(rng)));
  for (TCrossPoint& p : ends) p = {coordinate(), coordinate()};
  return ends;
}

TEST(GroupMeetingPoints, AgreesWithEveryPairAtCellBordersAndLargeCoordinates) {
  const double steps[] = {0.3 * EpsSame, 0.6 * EpsSame, 1.1 * EpsSame, 2.5 * EpsSame};
  for (uint32_t seed = 1; seed <= 80; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    const std::vector<TCrossPoint> ends = BorderCloud(rng, steps[seed % 4]);
    const TMeetingPoints got = GroupMeetingPoints(ends);
    ASSERT_EQ(got.of, GroupsOfEveryPair(ends));
    for (size_t k = 0; k < got.first.size(); ++k) {
      EXPECT_EQ(got.of[static_cast<size_t>(got.first[k])], static_cast<int32_t>(k));
    }
  }
}

// The ends of kept lines group exactly as the same ends given one by one.
TEST(GroupLineEnds, GroupsTheKeptLinesEndsAsTheirList) {
  std::mt19937 rng(4);
  const std::vector<TCrossPoint> cloud = BorderCloud(rng, 0.6 * EpsSame);
  std::vector<TSelectedLine> lines;
  for (size_t k = 0; k + 1 < cloud.size(); k += 2) lines.push_back({cloud[k], cloud[k + 1]});
  std::vector<int32_t> kept;
  std::vector<TCrossPoint> keptEnds;
  for (size_t i = 0; i < lines.size(); i += 3) {
    kept.push_back(static_cast<int32_t>(i));
    keptEnds.push_back(lines[i].a);
    keptEnds.push_back(lines[i].b);
  }
  const TMeetingPoints want = GroupMeetingPoints(keptEnds);
  TScratchArena arena(MeetingPointsRoom(keptEnds.size()));
  std::vector<int32_t> of(keptEnds.size());
  std::vector<int32_t> first(keptEnds.size());
  const size_t points = GroupLineEnds(lines, kept, of, first, arena);
  EXPECT_EQ(of, want.of);
  first.resize(points);
  EXPECT_EQ(first, want.first);
}

TEST(GroupMeetingPoints, AgreesWithEveryPairOnCloudsOfNearEnds) {
  const double steps[] = {0.3 * EpsSame, 0.7 * EpsSame, 1.1 * EpsSame, 2.5 * EpsSame};
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    const std::vector<TCrossPoint> ends = NearCloud(rng, steps[seed % 4]);
    const TMeetingPoints got = GroupMeetingPoints(ends);
    ASSERT_EQ(got.of, GroupsOfEveryPair(ends));
    for (size_t k = 0; k < got.first.size(); ++k) {
      const size_t e = static_cast<size_t>(got.first[k]);
      EXPECT_EQ(got.of[e], static_cast<int32_t>(k));
      for (size_t i = 0; i < e; ++i) EXPECT_NE(got.of[i], static_cast<int32_t>(k));
    }
  }
}

}  // namespace
