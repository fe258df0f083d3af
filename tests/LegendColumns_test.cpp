// Tests of the legend's columns: twenty sets wrap into columns that fit a sheet, a set taller than
// a column stands alone, and a long text widens its column. The blocks here are hand-worked: one
// row 1 paper mm outside the corner makes a sample (0,1)-(41,1)-(41,-20), 41 mm wide and 21 mm
// high; with a text 2.5 mm high and 2 mm above it, a block is 25.5 mm high and the next one
// starts 6 mm lower, so 8 blocks take 8 * 25.5 + 7 * 6 = 246 mm of a column's 250 and a ninth
// would reach 277.5 mm.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Legend.h"
#include "LegendTestUtil.h"

namespace {

/// The sample row of the hand-worked block: 1 paper mm outside the corner, no chamfer.
TLineRow PaperRow() { return Row(1, 0, true); }

struct TwentyCase {
  const char* name;
  TLegendFrame frame;
};

const TwentyCase kTwentyCases[] = {
    {"scale 1", {{100, 200}, 1.0, 2.5}},
    {"1:100", {{-5e4, 3e5}, 100.0, 2.5}},
};

// Each set: the paper row, a row 0.5 drawing units inside the corner that stays within the
// sample's box at either scale, and a short comment; "①　壁" is 9 mm long, narrower than the
// sample. Sets 1..8 fill the first column, 9..16 the second, 17..20 the third; each next column
// starts 41 + 10 mm right of the one before.
TEST(LegendColumns, TwentySetsWrapIntoColumnsOfASheet) {
  TLineTable wall{u"壁", {}};
  wall.pa[1] = PaperRow();
  wall.pa[2] = Row(-0.5, 0);
  TLineSets sets{};
  for (int32_t n = 1; n <= LineSetCount; ++n) sets[static_cast<size_t>(n)] = wall;
  for (const auto& c : kTwentyCases) {
    SCOPED_TRACE(c.name);
    const double s = c.frame.scale;
    const TCrossPoint at = c.frame.topLeft;
    const std::vector<TLegendBlock> blocks = LayoutLegend(sets, c.frame);
    ASSERT_EQ(blocks.size(), 20u);
    ExpectColumnRules(blocks, c.frame);
    for (size_t k = 0; k < blocks.size(); ++k) {
      const TLegendBlock& b = blocks[k];
      SCOPED_TRACE("set " + std::to_string(b.lineSet));
      const int32_t column = static_cast<int32_t>(k / 8);
      const double place = static_cast<double>(k % 8);
      EXPECT_EQ(b.lineSet, static_cast<int32_t>(k + 1));
      EXPECT_EQ(b.column, column);
      EXPECT_NEAR(b.left, at.x + 51.0 * s * column, Tolerance(b.left));
      EXPECT_NEAR(b.right, b.left + 41.0 * s, Tolerance(b.right));
      EXPECT_NEAR(b.top, at.y - 31.5 * s * place, Tolerance(b.top));
      EXPECT_NEAR(b.bottom, b.top - 25.5 * s, Tolerance(b.bottom));
    }
    // The two full columns end 246 mm below the picked point.
    EXPECT_NEAR(blocks[7].bottom, at.y - 246.0 * s, Tolerance(at.y));
    EXPECT_NEAR(blocks[15].bottom, at.y - 246.0 * s, Tolerance(at.y));
  }
}

struct AloneCase {
  const char* name;
  double scale;
  double wall;                   // offset of set 2's row, drawing units
  std::vector<int32_t> columns;  // of sets 1..4
  std::vector<double> lefts;     // of sets 1..4, drawing units right of the picked point
};

// Set 2's row keeps its size in drawing units: offset w makes a base line L = 4 w long (at least
// 40 mm) and a sample w + L / 2 high and w + L wide.
const AloneCase kAloneCases[] = {
    // A wall of 100 at 1:1: 500 wide, 300 high, taller than a column by itself.
    {"1:1, offsets 100 at real size", 1.0, 100.0, {0, 1, 2, 2}, {0, 51, 561, 561}},
    // At 1:100 the same offset is 1 mm on paper: four blocks of 25.5 mm fit one column.
    {"1:100, offsets 100 are 1 mm on paper", 100.0, 100.0, {0, 0, 0, 0}, {0, 0, 0, 0}},
    // Offsets of 1e4 at 1:100: 5e4 wide and 3e4 high, 300 mm on paper; the first column is
    // 41 mm = 4100 wide.
    {"1:100, offsets 1e4 at real size", 100.0, 1e4, {0, 1, 2, 2}, {0, 5100, 56100, 56100}},
};

// A set whose sample alone is taller than a column starts a column of its own, and the set after
// it starts the next column.
TEST(LegendColumns, SetTallerThanAColumnStandsAlone) {
  for (const auto& c : kAloneCases) {
    SCOPED_TRACE(c.name);
    TLineSets sets{};
    sets[1].pa[1] = PaperRow();
    sets[2].pa[1] = Row(c.wall, 0);
    sets[3].pa[1] = PaperRow();
    sets[4].pa[1] = PaperRow();
    const TLegendFrame frame{{20, 10}, c.scale, 2.5};
    const std::vector<TLegendBlock> blocks = LayoutLegend(sets, frame);
    ASSERT_EQ(blocks.size(), 4u);
    ExpectColumnRules(blocks, frame);
    for (size_t k = 0; k < blocks.size(); ++k) {
      SCOPED_TRACE("set " + std::to_string(k + 1));
      EXPECT_EQ(blocks[k].column, c.columns[k]);
      EXPECT_NEAR(blocks[k].left, 20 + c.lefts[k], Tolerance(blocks[k].left));
    }
    const bool alone = c.columns[1] != c.columns[0];
    EXPECT_EQ(frame.topLeft.y - blocks[1].bottom > LegendColumnHeight * c.scale, alone);
    if (alone) {
      EXPECT_DOUBLE_EQ(blocks[2].top, frame.topLeft.y);
    }
  }
}

struct WideCase {
  const char* name;
  int32_t set;  // the set with the comment
  std::u16string comment;
  double secondLeft;  // left of the second column (set 9), paper mm
};

// Characters 3 mm wide, 0.5 mm apart. Thirty "壁" after "③　": 32 * 3 + 31 * 0.5 = 111.5 mm.
// Sixty "A": 2 * 3 + 60 * 1.5 + 61 * 0.5 = 126.5 mm.
const WideCase kWideCases[] = {
    {"short texts: the samples are widest", 3, u"", 41 + 10},
    {"a long comment widens its column", 3, std::u16string(30, u'壁'), 111.5 + 10},
    {"half-width letters count half", 3, std::u16string(60, u'A'), 126.5 + 10},
    {"a long comment in the second column leaves the first as it is", 9, std::u16string(30, u'壁'),
     41 + 10},
};

// Nine sets: set 9 starts the second column, LegendColumnGap right of the first column's widest
// text or sample.
TEST(LegendColumns, LongTextWidensItsColumn) {
  for (const auto& c : kWideCases) {
    SCOPED_TRACE(c.name);
    TLineSets sets{};
    for (int32_t n = 1; n <= 9; ++n) sets[static_cast<size_t>(n)].pa[1] = PaperRow();
    sets[static_cast<size_t>(c.set)].Comment = c.comment;
    const TLegendFrame frame{{0, 0}, 1.0, 2.5, 3.0, 0.5};
    const std::vector<TLegendBlock> blocks = LayoutLegend(sets, frame);
    ASSERT_EQ(blocks.size(), 9u);
    ExpectColumnRules(blocks, frame);
    EXPECT_EQ(blocks[7].column, 0);
    EXPECT_EQ(blocks[8].column, 1);
    EXPECT_NEAR(blocks[8].left, c.secondLeft, EpsSame);
    EXPECT_DOUBLE_EQ(blocks[8].top, 0.0);
  }
}

}  // namespace
