// Property tests of joining lines into chains on random rectilinear plans (fixed seeds): walls on
// a small grid with junctions, rooms, repeated and zero-length lines, checked against counts made
// line by line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "ChainOrientation.h"
#include "LineChains.h"

namespace {

using Key = std::pair<double, double>;
using Pair = std::pair<Key, Key>;

Key KeyOf(const TCrossPoint& p) { return {p.x, p.y}; }
Pair PairOf(const TCrossPoint& a, const TCrossPoint& b) { return std::minmax(KeyOf(a), KeyOf(b)); }

/// Random walls on a 9 x 9 grid of whole units: straight pieces 1 to 3 long, rooms, and now and
/// then a line drawn again (either way round) or a line of no length.
std::vector<TSelectedLine> RandomPlan(uint32_t seed) {
  std::mt19937 rng(seed);
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  std::vector<TSelectedLine> lines;
  const int count = pick(1, 300);
  while (static_cast<int>(lines.size()) < count) {
    const TCrossPoint a{double(pick(0, 8)), double(pick(0, 8))};
    const int kind = pick(0, 29);
    if (kind == 0) {
      lines.push_back({a, a});
    } else if (kind <= 2 && !lines.empty()) {
      const TSelectedLine& old = lines[static_cast<size_t>(pick(0, int(lines.size()) - 1))];
      lines.push_back(pick(0, 1) ? old : TSelectedLine{old.b, old.a});
    } else if (kind <= 4) {
      const TCrossPoint c{a.x + pick(1, 3), a.y + pick(1, 3)};
      const TCrossPoint b{c.x, a.y};
      const TCrossPoint d{a.x, c.y};
      for (const TSelectedLine& l : {TSelectedLine{a, b}, {b, c}, {c, d}, {d, a}}) {
        lines.push_back(pick(0, 1) ? l : TSelectedLine{l.b, l.a});
      }
    } else {
      const double len = pick(-3, 3) | 1;  // odd, so never 0
      const TCrossPoint b = pick(0, 1) ? TCrossPoint{a.x + len, a.y} : TCrossPoint{a.x, a.y + len};
      lines.push_back({a, b});
    }
  }
  return lines;
}

/// What the lines hold, counted line by line: the lines kept (first file index of each pair of
/// ends), how many meet at each point, and the counts of those left out.
struct Reference {
  std::map<Pair, size_t> kept;
  std::map<Key, int> degree;
  int32_t zeroLength = 0;
  int32_t duplicates = 0;
};

Reference Count(const std::vector<TSelectedLine>& lines) {
  Reference r;
  for (size_t i = 0; i < lines.size(); ++i) {
    const TSelectedLine& l = lines[i];
    if (KeyOf(l.a) == KeyOf(l.b)) {
      ++r.zeroLength;
    } else if (!r.kept.emplace(PairOf(l.a, l.b), i).second) {
      ++r.duplicates;
    } else {
      ++r.degree[KeyOf(l.a)];
      ++r.degree[KeyOf(l.b)];
    }
  }
  return r;
}

/// Checks one chain: its lines are kept lines not yet seen, its inner points have two lines and
/// its ends do not unless it is closed; returns the file index of its lowest-numbered line.
size_t CheckChain(const std::vector<TSelectedLine>& lines, const Reference& ref,
                  const TCrossPoint* v, const TChainSpan& s, std::set<Pair>& seen) {
  size_t lowest = lines.size();
  size_t lowestAt = 0;
  for (int32_t k = 0; k + 1 < s.count; ++k) {
    const auto kept = ref.kept.find(PairOf(v[k], v[k + 1]));
    EXPECT_NE(kept, ref.kept.end()) << "vertex " << k << " to the next is no line";
    if (kept == ref.kept.end()) continue;
    EXPECT_TRUE(seen.insert(kept->first).second) << "line in two places, vertex " << k;
    if (kept->second < lowest) {
      lowest = kept->second;
      lowestAt = static_cast<size_t>(k);
    }
    if (k > 0) {
      EXPECT_EQ(ref.degree.at(KeyOf(v[k])), 2) << "inner vertex " << k;
    }
  }
  const bool endsMeet = KeyOf(v[0]) == KeyOf(v[s.count - 1]);
  EXPECT_EQ(s.closed, endsMeet);
  if (!endsMeet) {
    EXPECT_NE(ref.degree.at(KeyOf(v[0])), 2);
    EXPECT_NE(ref.degree.at(KeyOf(v[s.count - 1])), 2);
  }
  // The chain runs as its lowest-numbered line does.
  if (lowest < lines.size()) {
    EXPECT_EQ(KeyOf(v[lowestAt]), KeyOf(lines[lowest].a));
    if (s.closed && ref.degree.at(KeyOf(v[0])) == 2) {
      EXPECT_EQ(lowestAt, 0u);
    }
  }
  return lowest;
}

TEST(JoinLinesProperty, EveryLineLiesInExactlyOneChainOnRandomPlans) {
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(seed);
    const std::vector<TSelectedLine> lines = RandomPlan(seed);
    const Reference ref = Count(lines);
    const TChains got = JoinLines(lines);
    EXPECT_EQ(got.zeroLength, ref.zeroLength);
    EXPECT_EQ(got.duplicates, ref.duplicates);
    EXPECT_EQ(got.nonFinite, 0);
    std::set<Pair> seen;
    size_t segments = 0;
    size_t previousLowest = 0;
    for (size_t i = 0; i < got.spans.size(); ++i) {
      const TChainSpan& s = got.spans[i];
      ASSERT_GE(s.count, 2);
      const size_t lowest = CheckChain(lines, ref, got.points.data() + s.first, s, seen);
      if (i > 0) {
        EXPECT_LT(previousLowest, lowest) << "chains out of file order";
      }
      previousLowest = lowest;
      segments += static_cast<size_t>(s.count - 1);
    }
    EXPECT_EQ(segments, ref.kept.size());
    EXPECT_EQ(seen.size(), ref.kept.size());
  }
}

TEST(JoinLinesProperty, OrientingKeepsEachChainOrTurnsIt) {
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    SCOPED_TRACE(seed);
    const TChains joined = JoinLines(RandomPlan(seed));
    const TChains turned = OrientChains(joined, {4.3, 3.6});
    ASSERT_EQ(turned.points.size(), joined.points.size());
    ASSERT_EQ(turned.spans.size(), joined.spans.size());
    EXPECT_EQ(turned.zeroLength, joined.zeroLength);
    EXPECT_EQ(turned.duplicates, joined.duplicates);
    for (size_t i = 0; i < joined.spans.size(); ++i) {
      const TChainSpan& s = joined.spans[i];
      EXPECT_EQ(turned.spans[i].first, s.first);
      EXPECT_EQ(turned.spans[i].count, s.count);
      EXPECT_EQ(turned.spans[i].closed, s.closed);
      std::vector<Key> before;
      std::vector<Key> after;
      for (int32_t k = 0; k < s.count; ++k) {
        before.push_back(KeyOf(joined.points[static_cast<size_t>(s.first + k)]));
        after.push_back(KeyOf(turned.points[static_cast<size_t>(s.first + k)]));
      }
      if (after != before) std::reverse(after.begin(), after.end());
      EXPECT_EQ(after, before) << "chain " << i;
    }
  }
}

// The run along selected lines works on the tables of whole pages: the same chains, turned the
// same way, as in plain vectors.
TEST(JoinLinesProperty, TablesOfWholePagesHoldTheSameChains) {
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    SCOPED_TRACE(seed);
    const std::vector<TSelectedLine> lines = RandomPlan(seed);
    const TChains want = OrientChains(JoinLines(lines), {4.3, 3.6});
    const TChainTable got = OrientChains(JoinLinesToTable(lines), {4.3, 3.6});
    EXPECT_EQ(got.zeroLength, want.zeroLength);
    EXPECT_EQ(got.duplicates, want.duplicates);
    EXPECT_EQ(got.nonFinite, want.nonFinite);
    ASSERT_EQ(got.spans.size(), want.spans.size());
    ASSERT_EQ(got.points.size(), want.points.size());
    for (size_t i = 0; i < want.spans.size(); ++i) {
      EXPECT_EQ(got.spans[i].first, want.spans[i].first);
      EXPECT_EQ(got.spans[i].count, want.spans[i].count);
      EXPECT_EQ(got.spans[i].closed, want.spans[i].closed);
    }
    for (size_t k = 0; k < want.points.size(); ++k) {
      EXPECT_EQ(KeyOf(got.points[k]), KeyOf(want.points[k])) << "vertex " << k;
    }
  }
}

}  // namespace
