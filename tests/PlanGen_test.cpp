// Tests of the floor-plan generator of the chain benchmarks: its exchange file is the host's form
// and reads back as the same lines and picked point, and its plans hold the turns, junctions, dead
// ends and rooms that the benchmarks claim to measure.
#include "PlanGen.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "Context.h"
#include "LineChains.h"
#include "TestUtil.h"

namespace {

// Builds plans from fixed arguments and checks them by two routes. One plan goes to disk in a
// scratch folder and comes back through TJGdata, where each coordinate must match exactly. A
// larger one stays in memory, where line ends are counted per point and the lines are joined into
// chains.
TEST(PlanGen, ExchangeFileReadsBackAsThePlan) {
  const TPlan plan = GeneratePlan(500, 3);
  ASSERT_EQ(plan.lines.size(), 500u);
  TempDir dir;
  ASSERT_TRUE(WritePlanExchangeFile(dir.File("JWC_TEMP.TXT").string(), plan));
  const std::string bytes = ReadBytes(dir.File("JWC_TEMP.TXT"));
  const std::string header =
      "hq\r\nhk 0\r\nhs 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100\r\n"
      "lg0\r\nly0\r\nlc1\r\nlt1\r\nlw1\r\nhp1 ";
  // The compared text stops after "hp1 " because the picked point's coordinates follow; a shorter
  // file fails here without throwing.
  EXPECT_EQ(bytes.substr(0, header.size()), header);
  TJGdata g;
  ASSERT_TRUE(g.OpenTempFile(dir.Name("JWC_TEMP.TXT")));
  EXPECT_TRUE(g.IPoints[1].flg);
  EXPECT_EQ(g.IPoints[1].x, plan.pick.x);
  EXPECT_EQ(g.IPoints[1].y, plan.pick.y);
  EXPECT_FALSE(g.IPoints[2].flg);
  // Must stop the test on a mismatch, since the loop indexes EntLine by the plan's own count.
  ASSERT_EQ(g.EntLineN, 500);
  for (size_t i = 0; i < plan.lines.size(); ++i) {
    SCOPED_TRACE(i);
    const TJwwEntLine& l = g.EntLine[i];
    EXPECT_EQ(l.x1, plan.lines[i].a.x);
    EXPECT_EQ(l.y1, plan.lines[i].a.y);
    EXPECT_EQ(l.x2, plan.lines[i].b.x);
    EXPECT_EQ(l.y2, plan.lines[i].b.y);
  }
}

TEST(PlanGen, PlansHoldTurnsJunctionsDeadEndsAndRooms) {
  const TPlan plan = GeneratePlan(5000, 1);
  ASSERT_EQ(plan.lines.size(), 5000u);
  // Keys are exact doubles, so two ends meet only when their coordinates are equal to the last
  // bit.
  std::map<std::pair<double, double>, int> degree;
  std::map<std::pair<double, double>, int> horizontal;
  for (const TSelectedLine& l : plan.lines) {
    const bool across = l.a.y == l.b.y;
    for (const TCrossPoint& p : {l.a, l.b}) {
      ++degree[{p.x, p.y}];
      horizontal[{p.x, p.y}] += across ? 1 : 0;
    }
  }
  std::map<std::string, int> kinds;
  for (const auto& [p, d] : degree) {
    if (d == 2) {
      // Of two ends, exactly one from a horizontal line makes a corner; 0 or 2 means the lines run
      // on straight.
      ++kinds[horizontal[p] == 1 ? "turn" : "straight"];
    } else {
      ++kinds["degree " + std::to_string(d)];
    }
  }
  for (const char* kind : {"turn", "straight", "degree 1", "degree 3", "degree 4"}) {
    // Indexing adds a missing kind as 0, so an absent kind fails by name.
    EXPECT_GT(kinds[kind], 0) << kind;
  }
  const TChains chains = JoinLines(plan.lines);
  int closed = 0;
  for (const TChainSpan& s : chains.spans) closed += s.closed ? 1 : 0;
  EXPECT_GT(closed, 0);
  // Also backs the counts above: a repeated or zero-length line would raise a point's degree
  // without a real junction.
  EXPECT_EQ(chains.zeroLength + chains.duplicates + chains.nonFinite, 0);
}

}  // namespace
