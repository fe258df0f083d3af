// Tests of joining selected lines into chains: shapes with their exact chains, the lines left
// out and counted, and large inputs that must stay one pass (a long staircase, a star, lines on
// one vertical).
#include "LineChains.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "Geometry.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

struct WantChain {
  std::vector<TCrossPoint> points;
  bool closed = false;
};

struct JoinCase {
  const char* name;
  std::vector<TSelectedLine> lines;
  std::vector<WantChain> want;
  int32_t zeroLength = 0;
  int32_t duplicates = 0;
  int32_t nonFinite = 0;
};

const JoinCase kJoinCases[] = {
    {"empty input", {}, {}},
    // Z: (0,0) -> (10,0) -> (10,10) -> (20,10), drawn in order
    {"open chain in order",
     {{{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}, {{10, 10}, {20, 10}}},
     {{{{0, 0}, {10, 0}, {10, 10}, {20, 10}}}}},
    // the same Z, lines shuffled and two of them reversed: runs as its first line does
    {"lines in any order and direction",
     {{{20, 10}, {10, 10}}, {{0, 0}, {10, 0}}, {{10, 10}, {10, 0}}},
     {{{{20, 10}, {10, 10}, {10, 0}, {0, 0}}}}},
    // the first line in the middle: the chain reaches back before it
    {"first line in the middle",
     {{{10, 0}, {10, 10}}, {{10, 10}, {20, 10}}, {{0, 0}, {10, 0}}},
     {{{{0, 0}, {10, 0}, {10, 10}, {20, 10}}}}},
    // square, counter-clockwise from (0,0)
    {"closed square",
     {{{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}, {{10, 10}, {0, 10}}, {{0, 10}, {0, 0}}},
     {{{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, true}}},
    // room drawn clockwise, each line the other way round, starting at the bottom wall
    {"closed room drawn with lines reversed",
     {{{10, 0}, {0, 0}}, {{10, 10}, {10, 0}}, {{0, 10}, {10, 10}}, {{0, 0}, {0, 10}}},
     {{{{10, 0}, {0, 0}, {0, 10}, {10, 10}, {10, 0}}, true}}},
    // T: bar (-10,10)..(20,10) in three lines, stem (10,10) down to (10,0) in two
    {"T junction",
     {{{0, 10}, {10, 10}},
      {{10, 10}, {20, 10}},
      {{10, 10}, {10, 5}},
      {{10, 0}, {10, 5}},
      {{-10, 10}, {0, 10}}},
     {{{{-10, 10}, {0, 10}, {10, 10}}}, {{{10, 10}, {20, 10}}}, {{{10, 10}, {10, 5}, {10, 0}}}}},
    // X: four arms at (0,0), two drawn towards it
    {"X junction",
     {{{0, 0}, {10, 0}}, {{0, 10}, {0, 0}}, {{-10, 0}, {0, 0}}, {{0, 0}, {0, -10}}},
     {{{{0, 0}, {10, 0}}}, {{{0, 10}, {0, 0}}}, {{{-10, 0}, {0, 0}}}, {{{0, 0}, {0, -10}}}}},
    // square with a tail at (10,10): the loop leaves the junction and comes back to it
    {"loop through a junction",
     {{{0, 0}, {10, 0}},
      {{10, 0}, {10, 10}},
      {{10, 10}, {0, 10}},
      {{0, 10}, {0, 0}},
      {{10, 10}, {20, 20}}},
     {{{{10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}}, true}, {{{10, 10}, {20, 20}}}}},
    // two Ls apart
    {"two separate chains",
     {{{0, 0}, {10, 0}}, {{50, 0}, {60, 0}}, {{10, 0}, {10, 10}}, {{60, 0}, {60, 10}}},
     {{{{0, 0}, {10, 0}, {10, 10}}}, {{{50, 0}, {60, 0}, {60, 10}}}}},
    // L whose corner ends are apart by half the tolerance: joined at the first end's coordinates
    {"near miss inside the tolerance",
     {{{0, 0}, {10, 0}}, {{10 + 0.5 * EpsSame, -0.5 * EpsSame}, {10, 10}}},
     {{{{0, 0}, {10, 0}, {10, 10}}}}},
    // the same apart by twice the tolerance: two lines
    {"near miss outside the tolerance",
     {{{0, 0}, {10, 0}}, {{10 + 2 * EpsSame, 0}, {10, 10}}},
     {{{{0, 0}, {10, 0}}}, {{{10 + 2 * EpsSame, 0}, {10, 10}}}}},
    // three arms whose inner ends lie 0.8 of the tolerance apart in a row: one junction
    {"junction through ends that meet in turn",
     {{{-10, 0}, {0, 0}}, {{0.8 * EpsSame, 0}, {0, 10}}, {{1.6 * EpsSame, 0}, {10, 0}}},
     {{{{-10, 0}, {0, 0}}}, {{{0, 0}, {0, 10}}}, {{{0, 0}, {10, 0}}}}},
    // L, with a point, a line shorter than the tolerance, the first line again both ways round,
    // the second again, and lines with a NaN and an infinity
    {"zero-length, duplicate and non-finite lines left out",
     {{{5, 5}, {5, 5}},
      {{0, 0}, {10, 0}},
      {{10, 0}, {0, 0}},
      {{3, 3}, {3 + 0.5 * EpsSame, 3}},
      {{10, 0}, {10, 10}},
      {{NaN, 0}, {1, 1}},
      {{10, 0}, {10, 10}},
      {{0, 0}, {10, Inf}},
      {{0, 0}, {10 + 0.5 * EpsSame, 0}}},
     {{{{0, 0}, {10, 0}, {10, 10}}}},
     2,
     3,
     2},
    // a line 1.5 tolerances long whose ends meet through a third end between them
    {"line closed on itself through another end",
     {{{0, 0}, {1.5 * EpsSame, 0}}, {{0.75 * EpsSame, 0}, {0, 10}}},
     {{{{0, 0}, {0, 10}}}},
     1},
};

void ExpectChains(const TChains& got, const std::vector<WantChain>& want) {
  ASSERT_EQ(got.spans.size(), want.size());
  int32_t next = 0;
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    const TChainSpan& s = got.spans[i];
    EXPECT_EQ(s.first, next);
    EXPECT_EQ(s.closed, want[i].closed);
    ASSERT_EQ(s.count, static_cast<int32_t>(want[i].points.size()));
    for (int32_t k = 0; k < s.count; ++k) {
      const TCrossPoint& p = got.points[static_cast<size_t>(s.first + k)];
      EXPECT_EQ(p.x, want[i].points[static_cast<size_t>(k)].x) << "vertex " << k;
      EXPECT_EQ(p.y, want[i].points[static_cast<size_t>(k)].y) << "vertex " << k;
    }
    next += s.count;
  }
  EXPECT_EQ(got.points.size(), static_cast<size_t>(next));
}

TEST(JoinLines, JoinsShapesIntoTheirChains) {
  for (const JoinCase& c : kJoinCases) {
    SCOPED_TRACE(c.name);
    const TChains got = JoinLines(c.lines);
    ExpectChains(got, c.want);
    EXPECT_EQ(got.zeroLength, c.zeroLength);
    EXPECT_EQ(got.duplicates, c.duplicates);
    EXPECT_EQ(got.nonFinite, c.nonFinite);
  }
}

/// The vertices of a staircase of n steps: (0,0), (1,0), (1,1), (2,1), ...
std::vector<TCrossPoint> Staircase(int32_t n) {
  std::vector<TCrossPoint> v{{0, 0}};
  for (int32_t k = 0; k < n; ++k) {
    const TCrossPoint last = v.back();
    v.push_back(k % 2 == 0 ? TCrossPoint{last.x + 1, last.y} : TCrossPoint{last.x, last.y + 1});
  }
  return v;
}

TEST(JoinLines, StaircaseOf500LinesInAnyOrderIsOneChain) {
  const std::vector<TCrossPoint> stairs = Staircase(500);
  std::vector<TSelectedLine> lines;
  std::mt19937 rng(7);
  for (size_t k = 0; k + 1 < stairs.size(); ++k) {
    lines.push_back(rng() % 2 ? TSelectedLine{stairs[k], stairs[k + 1]}
                              : TSelectedLine{stairs[k + 1], stairs[k]});
  }
  std::shuffle(lines.begin(), lines.end(), rng);
  const TChains got = JoinLines(lines);
  ASSERT_EQ(got.spans.size(), 1u);
  ASSERT_EQ(got.spans[0].count, 501);
  EXPECT_FALSE(got.spans[0].closed);
  // The chain runs as the first line in the file does.
  std::vector<TCrossPoint> want = stairs;
  const auto at = std::find_if(want.begin(), want.end(), [&](const TCrossPoint& p) {
    return p.x == lines[0].a.x && p.y == lines[0].a.y;
  });
  ASSERT_NE(at, want.end());
  if (at + 1 == want.end() || at[1].x != lines[0].b.x || at[1].y != lines[0].b.y) {
    std::reverse(want.begin(), want.end());
  }
  ExpectChains(got, {{want}});
}

TEST(JoinLines, StarOf1000LinesThroughOnePointGivesAChainEach) {
  // The centre ends lie within 0.8 of the tolerance of each other; every other line is drawn
  // towards the centre.
  std::vector<TSelectedLine> lines;
  std::vector<WantChain> want;
  const TCrossPoint centre{100, 200};
  for (int32_t k = 0; k < 1000; ++k) {
    const double angle = 2 * std::numbers::pi * k / 1000;
    const TCrossPoint near{centre.x + (k % 5 - 2) * 0.2 * EpsSame,
                           centre.y + (k % 3 - 1) * 0.4 * EpsSame};
    const TCrossPoint far{centre.x + 50 * std::cos(angle), centre.y + 50 * std::sin(angle)};
    lines.push_back(k % 2 ? TSelectedLine{far, near} : TSelectedLine{near, far});
    // The centre takes the coordinates of the first line's centre end.
    const TCrossPoint first{centre.x - 2 * 0.2 * EpsSame, centre.y - 0.4 * EpsSame};
    want.push_back(k % 2 ? WantChain{{far, first}} : WantChain{{first, far}});
  }
  const TChains got = JoinLines(lines);
  ExpectChains(got, want);
}

struct VerticalCase {
  const char* name;
  double gap;  // between one line's top and the next line's bottom
  size_t wantChains;
  int32_t wantCount;
};

const VerticalCase kVerticalCases[] = {
    {"3000 lines end to end on one vertical", 0, 1, 3001},
    {"3000 lines apart on one vertical", 1, 3000, 2},
};

TEST(JoinLines, LinesOnOneVerticalJoinEndToEndOrStayApart) {
  for (const VerticalCase& c : kVerticalCases) {
    SCOPED_TRACE(c.name);
    std::vector<TSelectedLine> lines;
    for (int32_t k = 0; k < 3000; ++k) {
      const double y = k * (1 + c.gap);
      lines.push_back({{7, y}, {7, y + 1}});
    }
    const TChains got = JoinLines(lines);
    ASSERT_EQ(got.spans.size(), c.wantChains);
    for (const TChainSpan& s : got.spans) EXPECT_EQ(s.count, c.wantCount);
    EXPECT_EQ(got.points.front().y, 0);
    EXPECT_EQ(got.points.back().y, 3000 * (1 + c.gap) - c.gap);
  }
}

}  // namespace
