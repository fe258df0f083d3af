// Tests of the chamfered multi-line construction: picked points and rows in, the exact queued
// command lines out.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "Form.h"
#include "Geometry.h"
#include "TestUtil.h"

namespace {

struct Pick {
  double x;
  double y;
  bool flg = true;
};

struct NumberedRow {
  int32_t no;  // 1..10
  TLineRow row;
};

TLineRow Row(double dist, double chamfer) {
  TLineRow r;
  r.DrawF = true;
  r.Dist = dist;
  r.Chamfer = chamfer;
  return r;
}

struct MultiLineCase {
  const char* name;
  int32_t count;  // 1 in run mode 1, 98 in run mode 2
  std::vector<Pick> picks;
  std::vector<NumberedRow> rows;
  std::string want;  // QueueText: one line per command, "\n" after each
  std::function<void(TForm1&)> adjust = nullptr;
};

const std::vector<Pick> kRightTurn = {{0, 0}, {100, 0}, {100, 100}};
const std::vector<Pick> kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};

const MultiLineCase kCases[] = {
    // L shape, left turn, offset 10 inside, chamfer 5
    {"worked example",
     98,
     kRightTurn,
     {{1, Row(10, 5)}},
     "lc1\nlt1\n0 10 85 10\n85 10 90 15\n90 15 90 100\n"},
    // the same on the outer side
    {"negative distance",
     98,
     kRightTurn,
     {{1, Row(-10, 5)}},
     "lc1\nlt1\n0 -10 105 -10\n105 -10 110 -5\n110 -5 110 100\n"},
    {"chamfer 50",
     98,
     kRightTurn,
     {{1, Row(10, 50)}},
     "lc1\nlt1\n0 10 40 10\n40 10 90 60\n90 60 90 100\n"},
    // chamfer equal to both legs: never cut
    {"chamfer equal to both lengths",
     98,
     kRightTurn,
     {{1, Row(10, 90)}},
     "lc1\nlt1\n0 10 90 10\n90 10 90 100\n"},
    // chamfer 0 marks the corner; the legs meet at the crossing, the empty chamfer is dropped
    {"chamfer 0", 98, kRightTurn, {{1, Row(10, 0)}}, "lc1\nlt1\n0 10 90 10\n90 10 90 100\n"},
    {"run mode 1 ignores the third point",
     1,
     {{0, 0}, {100, 0}, {100, 100}},
     {{1, Row(10, 5)}},
     "lc1\nlt1\n0 10 100 10\n"},
    // closed square, offset 1 inside, chamfer 2: all four corners cut, the closing one last.
    // VecAngle gives the downward leg an angle 6.5e-15 below 3 pi / 2 (its full turn is that
    // far short of 2 pi), so points found along that leg sit c * 6.5e-15 off in x, which the
    // 15th digit shows.
    {"closed square chamfer 2",
     98,
     kSquare,
     {{1, Row(1, 2)}},
     "lc1\nlt1\n3 1 7 1\n7 1 9 3\n9 3 9 7\n9 7 7 9\n7 9 3 9\n3 9 0.999999999999987 7\n"
     "0.999999999999987 7 0.999999999999997 3\n0.999999999999997 3 2.99999999999999 1\n"},
    // closed square, chamfer 5: a leg of 8 takes one cut only, so the corners alternate
    {"closed square chamfer 5",
     98,
     kSquare,
     {{1, Row(1, 5)}},
     "lc1\nlt1\n1 1 4 1\n4 1 9 6\n9 6 9 9\n9 9 6 9\n6 9 0.999999999999968 4\n"
     "0.999999999999968 4 1 1\n"},
    // the last point half a tolerance from the first still closes the square
    {"closing point within EpsSame",
     98,
     {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {EpsSame / 2, -EpsSame / 2}},
     {{1, Row(1, 5)}},
     "lc1\nlt1\n1 1 4 1\n4 1 9 6\n9 6 9 9\n9 9 6 9\n6 9 0.999999999999968 4\n"
     "0.999999999999968 4 1 1\n"},
    // twice the tolerance away it stays open: no closing corner, the ends at their offsets
    {"closing point beyond EpsSame",
     98,
     {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {2 * EpsSame, 0}},
     {{1, Row(1, 5)}},
     "lc1\nlt1\n0 1 4 1\n4 1 9 6\n9 6 9 9\n9 9 6 9\n6 9 1.00000000011108 4\n"
     "1.00000000011108 4 1.0000000002 1.99936007088496E-11\n"},
    // zigzag, right then left turn, chamfer 4: both corners cut
    {"zigzag",
     98,
     {{0, 0}, {10, 0}, {10, 10}, {20, 10}},
     {{1, Row(1, 4)}},
     "lc1\nlt1\n0 1 5 1\n5 1 9 5\n9 5 9 7\n9 7 13 11\n13 11 20 11\n"},
    // zigzag whose middle leg of 8 can take one cut of 5: the earlier corner takes it
    {"earlier corner wins",
     98,
     {{0, 0}, {10, 0}, {10, 8}, {20, 8}},
     {{1, Row(1, 5)}},
     "lc1\nlt1\n0 1 4 1\n4 1 9 6\n9 6 9 9\n9 9 20 9\n"},
    // the line turns straight back: the offsets are parallel, so the first one ends where the
    // second starts, on the other side, and the corner between them is cut like any other
    {"reversal",
     98,
     {{0, 0}, {100, 0}, {50, 0}},
     {{1, Row(10, 5)}},
     "lc1\nlt1\n0 10 95.0970966215454 -9.01941932430904\n"
     "95.0970966215454 -9.01941932430904 95 -10\n95 -10 50 -10\n"},
    // three points on a line: no corner to cut
    {"collinear",
     98,
     {{0, 0}, {50, 0}, {100, 0}},
     {{1, Row(10, 5)}},
     "lc1\nlt1\n0 10 50 10\n50 10 100 10\n"},
    // paper millimetres 2 and 1 at the current layer group's scale 50: offset 100, chamfer 50
    {"paper millimetres",
     98,
     {{0, 0}, {1000, 0}, {1000, 1000}},
     {{1,
       [] {
         TLineRow r = Row(2, 1);
         r.ZusunF = true;
         return r;
       }()}},
     "lc1\nlt1\n0 100 850 100\n850 100 900 150\n900 150 900 1000\n",
     [](TForm1& f) {
       f.JG->LGrpScale.fill(1.0);
       f.JG->LGrpScale[0] = 2.0;
       f.JG->LGrpScale[1] = 50.0;
       f.JG->CurLGrp = 1;
     }},
    {"gap after point 2",
     98,
     {{0, 0}, {100, 0}, {100, 100, false}, {0, 100}},
     {{1, Row(10, 5)}},
     "lc1\nlt1\n0 10 100 10\n"},
    // rows 2 and 5 of set 3 are on; set 1, also on, is not the selected one
    {"rows 2 and 5 of the selected set",
     98,
     kRightTurn,
     {{2,
       [] {
         TLineRow r = Row(10, 5);
         r.ColIdx = 3;
         r.LtpIdx = 2;
         return r;
       }()},
      {5,
       [] {
         TLineRow r = Row(-10, 0);
         r.ColIdx = 10;
         r.LtpIdx = 19;
         return r;
       }()}},
     "lc3\nlt2\n0 10 85 10\n85 10 90 15\n90 15 90 100\n"
     "lc101\nlt31\n0 -10 110 -10\n110 -10 110 100\n",
     [](TForm1& f) {
       f.LinTbl[3] = f.LinTbl[1];
       f.LinTbl[1] = TLineTable{};
       f.LinTbl[1].pa[1] = Row(99, 1);
       f.LinN = 3;
     }},
    // one point: attribute commands only, width too since the host reported widths
    {"one point",
     98,
     {{5, 5}},
     {{1,
       [] {
         TLineRow r = Row(10, 5);
         r.LineWid = 5;
         return r;
       }()},
      {4, Row(3, 1)}},
     "lc1\nlt1\nlw5\nlw7\n",
     [](TForm1& f) {
       f.JG->WidF = true;
       f.JG->CurWid = 7;
     }},
    {"no point", 98, {}, {{1, Row(10, 5)}}, "lc1\nlt1\n"},
    // offset 1e300 paper mm at scale 1e300 overflows and went back as "0 0 0 0"; that row draws
    // nothing, not even its colour, while the next row (colour 3) draws as usual
    {"offset overflowing at the layer group's scale",
     1,
     {{0, 0}, {100, 0}},
     {{1,
       [] {
         TLineRow r = Row(1e300, 0);
         r.ZusunF = true;
         return r;
       }()},
      {2,
       [] {
         TLineRow r = Row(10, 0);
         r.ColIdx = 3;
         return r;
       }()}},
     "lc3\nlt1\n0 10 100 10\n",
     [](TForm1& f) { f.JG->LGrpScale[0] = 1e300; }},
    // points at the ends of the doubles: the offsets overflow, which drew lines through the
    // origin; nothing is drawn
    {"points at the ends of the doubles",
     98,
     {{1e308, 1e308}, {-1e308, -1e308}, {1e308, -1e308}},
     {{1, Row(10, 5)}},
     ""},
    {"infinite chamfer",
     98,
     kRightTurn,
     {{1, Row(10, std::numeric_limits<double>::infinity())}},
     ""},
};

/// A form with a fresh drawing context whose picked points are `picks`, and set 1 (selected)
/// holding `rows`.
TForm1 FormFor(const MultiLineCase& c) {
  TForm1 f;
  f.JG = std::make_unique<TJGdata>();
  f.JG->S_Init();
  for (size_t i = 0; i < c.picks.size(); ++i) {
    auto& p = f.JG->IPoints.at(i + 1);
    p.flg = c.picks[i].flg;
    p.x = c.picks[i].x;
    p.y = c.picks[i].y;
  }
  f.LinN = 1;
  for (const auto& r : c.rows) f.LinTbl[1].pa[static_cast<size_t>(r.no)] = r.row;
  if (c.adjust) c.adjust(f);
  return f;
}

}  // namespace

TEST(MakeMultiLine, QueuesTheChamferedOffsets) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TForm1 f = FormFor(c);
    f.MakeMultiLine(c.count);
    EXPECT_SAME_OUTPUT(c.want, QueueText(*f.JG));
  }
}

TEST(MakeMultiLine, LeavesTheRowsAsTheyWere) {
  const auto* c = std::find_if(std::begin(kCases), std::end(kCases), [](const auto& k) {
    return std::string(k.name) == "paper millimetres";
  });
  ASSERT_NE(c, std::end(kCases));
  TForm1 f = FormFor(*c);
  f.MakeMultiLine(98);
  EXPECT_EQ(f.LinTbl[1].pa[1].Dist, 2.0);
  EXPECT_EQ(f.LinTbl[1].pa[1].Chamfer, 1.0);
}

TEST(MakeMultiLine, UsesAtMost99Points) {
  // 120 flagged points along a staircase: only the first 99 are used, so the last segment
  // queued ends at point 99.
  TForm1 f;
  f.JG = std::make_unique<TJGdata>();
  f.JG->S_Init();
  f.JG->IPoints.resize(121);
  for (int i = 1; i <= 120; ++i) f.JG->IPoints[static_cast<size_t>(i)] = {true, double(i), 0.0, 0};
  f.LinTbl[1].pa[1] = Row(1, 0);
  f.MakeMultiLine(1000);
  EXPECT_EQ(
      QueueText(*f.JG), "lc1\nlt1\n1 1 2 1\n" + [] {
        std::string s;
        for (int i = 2; i < 99; ++i)
          s += std::to_string(i) + " 1 " + std::to_string(i + 1) + " 1\n";
        return s;
      }());
}

TEST(MakeMultiLine, WithoutContextOrWithBadSetQueuesNothing) {
  TForm1 f;
  f.LinTbl[1].pa[1] = Row(10, 5);
  f.MakeMultiLine(98);  // no context: must not crash
  f.JG = std::make_unique<TJGdata>();
  f.JG->S_Init();
  f.JG->IPoints[1] = {true, 0, 0, 0};
  f.JG->IPoints[2] = {true, 10, 0, 0};
  for (int32_t bad : {0, 21, -5}) {
    f.LinN = bad;
    f.MakeMultiLine(98);
  }
  EXPECT_EQ(f.JG->t_MemN, 0);
}
