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
    // a layer group's scale of 0 put every paper-millimetre row on the base line; a scale that
    // is no positive number counts as 1 in every run, as it always did in the legend
    {"paper millimetres at a scale of 0",
     98,
     {{0, 0}, {1000, 0}},
     {{1,
       [] {
         TLineRow r = Row(2, 1);
         r.ZusunF = true;
         return r;
       }()}},
     "lc1\nlt1\n0 2 1000 2\n",
     [](TForm1& f) { f.JG->LGrpScale[0] = 0.0; }},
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
    // a double click gave a zero-length segment, and the rows bent at the first point; a point
    // equal to the one before it now counts once (the upward leg's normal has a cosine of
    // 6.1e-17, which the 15th digit shows)
    {"point repeated at the start",
     98,
     {{0, 0}, {0, 0}, {0, 1000}},
     {{1, Row(10, 5)}},
     "lc1\nlt1\n-10 6.12323399573677E-16 -10 1000\n"},
    {"point repeated at a corner",
     98,
     {{0, 0}, {100, 0}, {100, 0}, {100, 100}},
     {{1, Row(10, 5)}},
     "lc1\nlt1\n0 10 85 10\n85 10 90 15\n90 15 90 100\n"},
    // repeated within EpsSame: the same point; the closing point after a repeat still closes
    {"point repeated within EpsSame, closed square",
     98,
     {{0, 0}, {10, 0}, {10, EpsSame / 2}, {10, 10}, {0, 10}, {0, 0}},
     {{1, Row(1, 5)}},
     "lc1\nlt1\n1 1 4 1\n4 1 9 6\n9 6 9 9\n9 9 6 9\n6 9 0.999999999999968 4\n"
     "0.999999999999968 4 1 1\n"},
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

namespace {

/// A row with its own colour and line-type list positions.
TLineRow ColouredRow(double dist, double chamfer, int32_t colIdx, int32_t ltpIdx = 0) {
  TLineRow r = Row(dist, chamfer);
  r.ColIdx = colIdx;
  r.LtpIdx = ltpIdx;
  return r;
}

/// A row whose distance and chamfer are paper millimetres.
TLineRow PaperRow(double dist, double chamfer) {
  TLineRow r = Row(dist, chamfer);
  r.ZusunF = true;
  return r;
}

/// A case of the closing lines: the rows' output, which a run without the option queues alone,
/// and what the option adds after it (closing attributes and lines, or nothing).
struct ClosingCase {
  const char* name;
  int32_t count;  // 1 in run mode 1, 98 in run mode 2
  std::vector<Pick> picks;
  std::vector<NumberedRow> rows;
  std::string rowsText;
  std::string closingText;
  std::function<void(TForm1&)> adjust = nullptr;
};

const std::vector<Pick> kZigzag = {{0, 0}, {10, 0}, {10, 10}, {20, 10}};

const ClosingCase kClosingCases[] = {
    // two points along (4, 3) / 5, left normal (-0.6, 0.8); rows 10 and -5 to the left; the host's
    // colour 6, line type 3 and width 7 come back for the closing lines after row 2's own
    {"two points",
     1,
     {{0, 0}, {40, 30}, {80, 0}},
     {{1, Row(-5, 0)},
      {2,
       [] {
         TLineRow r = ColouredRow(10, 0, 3, 2);
         r.LineWid = 4;
         return r;
       }()}},
     "lc6\nlt3\nlw7\n3 -4 43 26\nlc3\nlt2\nlw4\n-6 8 34 38\n",
     "lc6\nlt3\nlw7\n-6 8 3 -4\n34 38 43 26\n",
     [](TForm1& f) {
       f.JG->CurCol = 6;
       f.JG->CurLtp = 3;
       f.JG->WidF = true;
       f.JG->CurWid = 7;
     }},
    // (0,0) (40,30) (40,60) (80,90): a left turn, then a right turn; rows 10 and -10, chamfer 5
    // (4, 3 along the slanted legs). Only the colour differs from the last row's.
    {"open polyline, left and right turns",
     98,
     {{0, 0}, {40, 30}, {40, 60}, {80, 90}},
     {{1, ColouredRow(10, 5, 3)}, {2, ColouredRow(-10, 5, 4)}},
     "lc3\nlt1\n-6 8 26 32\n26 32 30 40\n30 40 30 60\n30 60 34 68\n34 68 74 98\n"
     "lc4\n6 -8 46 22\n46 22 50 30\n50 30 50 50\n50 50 54 58\n54 58 86 82\n",
     "lc1\n-6 8 6 -8\n74 98 86 82\n"},
    // zigzag with rows 0, -2 (chamfer 1) and 1 (chamfer 4): the lines join the true ends of the
    // outer rows (0,1) and (0,-2), (20,11) and (20,8), whatever their corners; the row between
    // them and the attributes, all the host's, add nothing
    {"chamfered rows",
     98,
     kZigzag,
     {{1, Row(0, 0)}, {2, Row(-2, 1)}, {3, Row(1, 4)}},
     "lc1\nlt1\n0 0 10 0\n10 0 10 10\n10 10 20 10\n"
     "0 -2 11 -2\n11 -2 12 -1\n12 -1 12 7\n12 7 13 8\n13 8 20 8\n"
     "0 1 5 1\n5 1 9 5\n9 5 9 7\n9 7 13 11\n13 11 20 11\n",
     "0 1 0 -2\n20 11 20 8\n"},
    {"one row",
     98,
     kRightTurn,
     {{1, ColouredRow(10, 5, 3)}},
     "lc3\nlt1\n0 10 85 10\n85 10 90 15\n90 15 90 100\n",
     ""},
    {"equal offsets",
     98,
     kRightTurn,
     {{1, ColouredRow(10, 5, 3)}, {2, ColouredRow(10, 0, 4)}},
     "lc3\nlt1\n0 10 85 10\n85 10 90 15\n90 15 90 100\nlc4\n0 10 90 10\n90 10 90 100\n",
     ""},
    // offsets half the tolerance apart are the same: not even the closing attributes; twice it
    // apart they close
    {"offsets within EpsSame",
     1,
     {{0, 0}, {100, 0}},
     {{1, ColouredRow(0, 0, 3)}, {2, ColouredRow(EpsSame / 2, 0, 3)}},
     "lc3\nlt1\n0 0 100 0\n0 5E-11 100 5E-11\n",
     ""},
    {"offsets beyond EpsSame",
     1,
     {{0, 0}, {100, 0}},
     {{1, ColouredRow(0, 0, 3)}, {2, ColouredRow(2 * EpsSame, 0, 3)}},
     "lc3\nlt1\n0 0 100 0\n0 2E-10 100 2E-10\n",
     "lc1\n0 2E-10 0 0\n100 2E-10 100 0\n"},
    // closed square, rows 1 inside (chamfer 2) and 1 outside: no ends to close
    {"closed polyline",
     98,
     kSquare,
     {{1, Row(1, 2)}, {2, Row(-1, 0)}},
     "lc1\nlt1\n3 1 7 1\n7 1 9 3\n9 3 9 7\n9 7 7 9\n7 9 3 9\n3 9 0.999999999999987 7\n"
     "0.999999999999987 7 0.999999999999997 3\n0.999999999999997 3 2.99999999999999 1\n"
     "-1 -1 11 -1\n11 -1 11 11\n11 11 -1 11\n-1 11 -1 -1\n",
     ""},
    // paper millimetres 2 and -1 at the layer group's scale 50 (offsets 100 and -50) around a row
    // of 60 drawing units: the lines run from 100 to -50, not from 60
    {"paper millimetres at the layer group's scale",
     98,
     {{0, 0}, {1000, 0}, {1000, 1000}},
     {{1, PaperRow(2, 1)}, {2, Row(60, 0)}, {3, PaperRow(-1, 0)}},
     "lc1\nlt1\n0 100 850 100\n850 100 900 150\n900 150 900 1000\n"
     "0 60 940 60\n940 60 940 1000\n0 -50 1050 -50\n1050 -50 1050 1000\n",
     "0 100 0 -50\n900 1000 1050 1000\n",
     [](TForm1& f) {
       f.JG->LGrpScale[1] = 50.0;
       f.JG->CurLGrp = 1;
     }},
    // a row that overflows draws nothing, so only one row is drawn and there is nothing to close
    {"one row drawn, the other overflowing",
     1,
     {{0, 0}, {100, 0}},
     {{1, PaperRow(1e300, 0)}, {2, Row(10, 0)}},
     "lc1\nlt1\n0 10 100 10\n",
     "",
     [](TForm1& f) { f.JG->LGrpScale[0] = 1e300; }},
    {"one point", 98, {{5, 5}}, {{1, Row(10, 5)}, {2, Row(-10, 0)}}, "lc1\nlt1\n", ""},
    // with the first point repeated (a double click) the closing line ran along the wall,
    // "0 10 0 -2"; it runs across it, at the first point, as without the repeat
    {"point repeated at the start",
     98,
     {{0, 0}, {0, 0}, {0, 1000}},
     {{1, ColouredRow(10, 0, 3)}, {2, ColouredRow(-2, 0, 3)}},
     "lc3\nlt1\n-10 6.12323399573677E-16 -10 1000\n2 -1.22464679914735E-16 2 1000\n",
     "lc1\n-10 6.12323399573677E-16 2 -1.22464679914735E-16\n-10 1000 2 1000\n"},
};

TForm1 FormFor(const ClosingCase& c) {
  return FormFor(MultiLineCase{c.name, c.count, c.picks, c.rows, "", c.adjust});
}

}  // namespace

TEST(MakeMultiLine, ClosesTheOpenEndsOfTheRowsWhenAsked) {
  for (const auto& c : kClosingCases) {
    SCOPED_TRACE(c.name);
    TForm1 plain = FormFor(c);
    plain.MakeMultiLine(c.count, 1);
    EXPECT_SAME_OUTPUT(c.rowsText, QueueText(*plain.JG));
    TForm1 closed = FormFor(c);
    closed.MakeMultiLine(c.count, 1, true);
    EXPECT_SAME_OUTPUT(c.rowsText + c.closingText, QueueText(*closed.JG));
  }
}

TEST(MakeMultiLine, CountsTheClosingLinesAsSegments) {
  TForm1 f = FormFor(kClosingCases[0]);
  EXPECT_EQ(f.MakeMultiLine(1, 1, true).segments, 4);
}

TEST(ClosingLines, RunFromTheLargestOffsetToTheSmallestInAnyOrder) {
  TMultiLine ml;
  const std::vector<TCrossPoint> points = {{0, 0}, {100, 0}};
  ml.SetPoints(points);
  // A row that drew nothing (not a finite offset) is no row.
  const auto lines = ClosingLines(ml, {3, std::numeric_limits<double>::quiet_NaN(), -4, 7, -2,
                                       std::numeric_limits<double>::infinity()});
  ASSERT_TRUE(lines.has_value());
  EXPECT_EQ(lines->start.p1.x, 0);
  EXPECT_EQ(lines->start.p1.y, 7);
  EXPECT_EQ(lines->start.p2.x, 0);
  EXPECT_EQ(lines->start.p2.y, -4);
  EXPECT_EQ(lines->end.p1.x, 100);
  EXPECT_EQ(lines->end.p1.y, 7);
  EXPECT_EQ(lines->end.p2.x, 100);
  EXPECT_EQ(lines->end.p2.y, -4);
  EXPECT_FALSE(ClosingLines(ml, {}).has_value());
  EXPECT_FALSE(ClosingLines(ml, {5}).has_value());
  EXPECT_FALSE(ClosingLines(ml, {std::numeric_limits<double>::quiet_NaN(), 5}).has_value());
}
