// Tests of what every run that draws rows decides alike and of the queuing of the pieces: the
// layer group's scale, a row's size, the picked points, and a set's rows along several base lines.
#include "RowQueue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "TestUtil.h"

namespace {

struct ScaleCase {
  const char* name;
  int32_t group;
  double scale;  // of that group, when it is one
  double want;
};

const ScaleCase kScaleCases[] = {
    {"the current group's scale", 1, 50.0, 50.0},
    {"group F", 15, 0.5, 0.5},
    {"group outside the table", 16, 50.0, 1.0},
    {"negative group", -1, 50.0, 1.0},
    {"scale 0", 1, 0.0, 1.0},
    {"negative scale", 1, -100.0, 1.0},
    {"scale not a number", 1, std::numeric_limits<double>::quiet_NaN(), 1.0},
    {"infinite scale", 1, std::numeric_limits<double>::infinity(), 1.0},
};

TEST(LayerScale, IsTheCurrentGroupsScaleOrOne) {
  for (const auto& c : kScaleCases) {
    SCOPED_TRACE(c.name);
    TJGdata g;
    g.LGrpScale.fill(100.0);
    g.CurLGrp = c.group;
    if (c.group >= 0 && c.group < 16) g.LGrpScale[static_cast<size_t>(c.group)] = c.scale;
    EXPECT_DOUBLE_EQ(LayerScale(g), c.want);
  }
}

TEST(RowSize, PaperMillimetresAreTimesTheScale) {
  TLineRow row;
  row.Dist = 2.0;
  row.Chamfer = 0.5;
  EXPECT_DOUBLE_EQ(RowSize(row, 50.0).d, 2.0);
  EXPECT_DOUBLE_EQ(RowSize(row, 50.0).c, 0.5);
  row.ZusunF = true;
  EXPECT_DOUBLE_EQ(RowSize(row, 50.0).d, 100.0);
  EXPECT_DOUBLE_EQ(RowSize(row, 50.0).c, 25.0);
}

TEST(PickedPoints, AreTheRunOfFlaggedPointsUpToCountPlusOne) {
  std::vector<TJwwIndPoint> ip(100);
  for (size_t j = 1; j <= 5; ++j) ip[j] = {true, double(j), 0.0, 0};
  ip[4].flg = false;
  EXPECT_EQ(PickedPoints(ip, 98).size(), 3u);  // the gap after point 3 ends the run
  EXPECT_EQ(PickedPoints(ip, 1).size(), 2u);
  EXPECT_EQ(PickedPoints(ip, 0).size(), 1u);
  EXPECT_EQ(PickedPoints(ip, -5).size(), 0u);
  for (size_t j = 1; j < ip.size(); ++j) ip[j] = {true, double(j), 0.0, 0};
  EXPECT_EQ(PickedPoints(ip, 1000).size(), 99u);
  EXPECT_EQ(PickedPoints(std::vector<TJwwIndPoint>(3, {true, 1, 1, 0}), 98).size(), 2u);
  EXPECT_TRUE(PickedPoints({}, 98).empty());
}

TLineRow Row(double dist, double chamfer, int32_t col) {
  TLineRow r;
  r.DrawF = true;
  r.Dist = dist;
  r.Chamfer = chamfer;
  r.ColIdx = col;
  return r;
}

/// The queue of a set's rows along bases, and what it counted.
std::string Queued(const TLineTable& set, const TBaseLines& bases, bool closeEnds,
                   TDrawingResult& done) {
  TJGdata g;
  g.S_Init();
  QueueSetRows(g, set, 1.0, bases, closeEnds, done);
  return QueueText(g);
}

// Two base lines, rows 10 (colour 3) and -5 (colour 4), chamfer 2: each row's attributes once,
// then its pieces along base 0 and base 1; the closing lines of both open bases last, in the
// host's colour.
TEST(QueueSetRows, RowByRowAlongEveryBaseThenTheClosingLines) {
  TLineTable set;
  set.pa[1] = Row(10, 2, 3);
  set.pa[3] = Row(-5, 0, 4);
  TBaseLines bases;
  const std::vector<TCrossPoint> el = {{0, 0}, {100, 0}, {100, 100}};  // L, left turn
  const std::vector<TCrossPoint> bar = {{0, 500}, {100, 500}};         // one segment
  bases.Add(el);
  bases.Add(bar);
  TDrawingResult done;
  const std::string got = Queued(set, bases, true, done);
  EXPECT_EQ(got,
            "lc3\nlt1\n0 10 88 10\n88 10 90 12\n90 12 90 100\n0 510 100 510\n"
            "lc4\n0 -5 105 -5\n105 -5 105 100\n0 495 100 495\n"
            "lc1\n0 10 0 -5\n90 100 105 100\n0 510 0 495\n100 510 100 495\n");
  EXPECT_EQ(done.rowsOn, 2);
  EXPECT_EQ(done.segments, 11);
}

// A base whose construction overflows draws nothing along it, while the row still draws along
// the others; a row that overflows along every base queues not even its attributes.
TEST(QueueSetRows, BaseThatOverflowsDrawsNothingAlongIt) {
  TLineTable set;
  set.pa[1] = Row(10, 0, 3);
  TBaseLines bases;
  const std::vector<TCrossPoint> huge = {{1e308, 1e308}, {-1e308, -1e308}, {1e308, -1e308}};
  const std::vector<TCrossPoint> bar = {{0, 0}, {100, 0}};
  bases.Add(huge);
  bases.Add(bar);
  TDrawingResult done;
  EXPECT_EQ(Queued(set, bases, false, done), "lc3\nlt1\n0 10 100 10\n");
  TBaseLines onlyHuge;
  onlyHuge.Add(huge);
  TDrawingResult none;
  EXPECT_EQ(Queued(set, onlyHuge, false, none), "");
  EXPECT_EQ(none.segments, 0);
  EXPECT_EQ(none.rowsOn, 1);
}

TEST(QueueSetRows, NoBaseLineQueuesNothingButCountsTheRows) {
  TLineTable set;
  set.pa[2] = Row(10, 0, 3);
  set.pa[7] = Row(20, 0, 3);
  TDrawingResult done;
  EXPECT_EQ(Queued(set, TBaseLines{}, true, done), "");
  EXPECT_EQ(done.rowsOn, 2);
  EXPECT_EQ(done.segments, 0);
}

}  // namespace
