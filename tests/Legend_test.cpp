// Tests of the legend's layout: hand-worked places of the texts and samples, sets left out, the
// blocks of sets with extreme offsets kept apart, each in a column of its own, the words and their
// estimated length, and the scale and text sizes taken from the host. LegendColumns_test.cpp
// holds the columns.
#include "Legend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Geometry.h"
#include "LegendTestUtil.h"
#include "MultiLine.h"

namespace {

struct Segment {
  double x1, y1, x2, y2;
};

void ExpectPieces(const std::vector<TLinePiece>& got, const std::vector<Segment>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t k = 0; k < want.size(); ++k) {
    SCOPED_TRACE("piece " + std::to_string(k));
    EXPECT_NEAR(got[k].p1.x, want[k].x1, EpsSame);
    EXPECT_NEAR(got[k].p1.y, want[k].y1, EpsSame);
    EXPECT_NEAR(got[k].p2.x, want[k].x2, EpsSame);
    EXPECT_NEAR(got[k].p2.y, want[k].y2, EpsSame);
  }
}

struct BlockCase {
  const char* name;
  TLineRow row;  // row 1 of set 1, comment "壁"
  TLegendFrame frame;
  TCrossPoint textAt;
  std::vector<Segment> pieces;
  double bottom;
  double right;  // of the sample, or of the text when that reaches further
};

// Each sample is built along (0, 0), (L, 0), (L, -L/2), L = max(40 mm, 4 (|offset| + chamfer)),
// then moved so that its box's top lies 2 mm below the text and its left at the picked x.
const BlockCase kBlockCases[] = {
    // L = 40; offset 5 to the left, outside the right turn: (0,5)-(43,5), chamfer to (45,3),
    // down to (45,-20); box top 5, left 0; text 197.5..200, sample top 195.5.
    {"drawing units, outside the corner",
     Row(5, 2),
     {{100, 200}, 1.0, 2.5},
     {100, 197.5},
     {{100, 195.5, 143, 195.5}, {143, 195.5, 145, 193.5}, {145, 193.5, 145, 170.5}},
     170.5,
     145},
    // The same with characters 20 mm wide, 1 mm apart: the text, 3 * 20 + 2 * 1 = 62 long, reaches
    // further right than the sample.
    {"a text wider than its sample",
     Row(5, 2),
     {{100, 200}, 1.0, 2.5, 20.0, 1.0},
     {100, 197.5},
     {{100, 195.5, 143, 195.5}, {143, 195.5, 145, 193.5}, {145, 193.5, 145, 170.5}},
     170.5,
     162},
    // Paper mm at scale 50: offset -50 (inside), chamfer 20, L = 2000: (0,-50)-(1930,-50),
    // chamfer to (1950,-70), down to (1950,-1000); text height 100, sample top -200.
    {"paper millimetres at scale 50, inside the corner",
     Row(-1, 0.4, true),
     {{0, 0}, 50.0, 2.0},
     {0, -100},
     {{0, -200, 1930, -200}, {1930, -200, 1950, -220}, {1950, -220, 1950, -1150}},
     -1150,
     1950},
    // Offset 100 and chamfer 10 make L = 440: (0,100)-(530,100), chamfer to (540,90), down to
    // (540,-220); text 3, sample top -5, so everything moves down by 105. Taller than a column, it
    // still stands at the picked point.
    {"a large offset lengthens the base line",
     Row(100, 10),
     {{0, 0}, 1.0, 3.0},
     {0, -3},
     {{0, -5, 530, -5}, {530, -5, 540, -15}, {540, -15, 540, -325}},
     -325,
     540},
};

TEST(LayoutLegend, PlacesTheTextAndTheSampleBelowIt) {
  for (const auto& c : kBlockCases) {
    SCOPED_TRACE(c.name);
    TLineSets sets{};
    sets[1].Comment = u"壁";
    sets[1].pa[1] = c.row;
    const std::vector<TLegendBlock> blocks = LayoutLegend(sets, c.frame);
    ASSERT_EQ(blocks.size(), 1u);
    const TLegendBlock& b = blocks[0];
    EXPECT_EQ(b.lineSet, 1);
    EXPECT_EQ(b.words, u"①　壁");
    EXPECT_NEAR(b.textAt.x, c.textAt.x, EpsSame);
    EXPECT_NEAR(b.textAt.y, c.textAt.y, EpsSame);
    EXPECT_DOUBLE_EQ(b.top, c.frame.topLeft.y);
    EXPECT_NEAR(b.bottom, c.bottom, EpsSame);
    EXPECT_EQ(b.column, 0);
    EXPECT_DOUBLE_EQ(b.left, c.frame.topLeft.x);
    EXPECT_NEAR(b.right, c.right, EpsSame);
    ASSERT_EQ(b.rows.size(), 1u);
    EXPECT_EQ(b.rows[0].row, 1);
    ExpectPieces(b.rows[0].pieces, c.pieces);
    EXPECT_TRUE(b.rows[0].pieces[1].chamfer);
  }
}

// Sets 2 and 7 draw; set 4 has rows with values but none on; the rest are empty. Set 7's block
// starts 6 mm below set 2's lowest point; its rows keep their numbers and their order.
TEST(LayoutLegend, LeavesOutSetsWithoutARowAndStacksTheOthersDownward) {
  TLineSets sets{};
  sets[2].Comment = u" 外壁 ";
  sets[2].pa[3] = Row(5, 2);
  sets[4].Comment = u"描かない";
  sets[4].pa[1] = Row(10, 1);
  sets[4].pa[1].DrawF = false;
  sets[7].pa[2] = Row(-5, 0);
  sets[7].pa[9] = Row(5, 0);
  const std::vector<TLegendBlock> blocks = LayoutLegend(sets, {{100, 200}, 1.0, 2.5});
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].lineSet, 2);
  EXPECT_EQ(blocks[0].words, u"②　外壁");
  EXPECT_NEAR(blocks[0].bottom, 170.5, EpsSame);
  EXPECT_EQ(blocks[1].lineSet, 7);
  EXPECT_EQ(blocks[1].words, u"⑦");
  EXPECT_NEAR(blocks[1].top, 164.5, EpsSame);
  EXPECT_EQ(blocks[1].column, 0);
  EXPECT_NEAR(blocks[1].textAt.y, 162.0, EpsSame);
  ASSERT_EQ(blocks[1].rows.size(), 2u);
  EXPECT_EQ(blocks[1].rows[0].row, 2);
  EXPECT_EQ(blocks[1].rows[1].row, 9);
  // Row 9 lies outside the corner and is the higher one: its first piece is the sample's top,
  // 2 mm below the text.
  EXPECT_NEAR(blocks[1].rows[1].pieces[0].p1.y, 160.0, EpsSame);
  EXPECT_NEAR(blocks[1].rows[0].pieces[0].p1.x, 100.0, EpsSame);
}

TEST(LayoutLegend, NothingWhenNoSetHasARowToDraw) {
  TLineSets sets{};
  sets[1].Comment = u"空";
  sets[5].pa[1].Dist = 10;
  EXPECT_TRUE(LayoutLegend(sets, {{0, 0}, 1.0, 3.0}).empty());
}

// A row whose offset overflows the numbers (1e300 paper millimetres at 1:1e10) would give a
// sample of infinities; it is left out, the set's other rows keep their sample, and a set with only
// such rows is left out.
TEST(LayoutLegend, RowThatOverflowsIsLeftOut) {
  TLineSets sets{};
  sets[1].pa[1] = Row(1e300, 0, true);
  sets[1].pa[2] = Row(10, 1);
  sets[2].pa[1] = Row(std::numeric_limits<double>::infinity(), 0);
  sets[3].pa[1] = Row(1e300, 0, true);
  sets[3].pa[2].DrawF = true;
  sets[3].pa[2].Dist = std::numeric_limits<double>::quiet_NaN();
  const std::vector<TLegendBlock> blocks = LayoutLegend(sets, {{0, 0}, 1e10, 3.0});
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].lineSet, 1);
  ASSERT_EQ(blocks[0].rows.size(), 1u);
  EXPECT_EQ(blocks[0].rows[0].row, 2);
}

struct ExtremeCase {
  const char* name;
  double scale;
  double textHeight;
};

const ExtremeCase kExtremeCases[] = {
    {"scale 1, text 2.5 mm", 1.0, 2.5},
    {"scale 100, text 5 mm", 100.0, 5.0},
    {"scale 0.01, text 10 mm", 0.01, 10.0},
};

// Offsets far to either side, a tiny one, and a chamfer far larger than its offset, in drawing
// units and in paper millimetres: no block's text or sample reaches into another's, each text
// lies above its own sample, and the columns keep their rules. Every set but the tiny one is
// taller than a column by itself, so each set stands in a column of its own, left to right. Every
// chamfered corner shows: each row with a chamfer has its chamfer piece.
TEST(LayoutLegend, BlocksOfExtremeSetsDoNotOverlap) {
  TLineSets sets{};
  sets[1].pa[1] = Row(1e5, 0);
  sets[2].pa[1] = Row(-1e5, 10);
  sets[3].pa[1] = Row(0.001, 0);
  sets[4].pa[1] = Row(0.5, 1e6);
  sets[5].pa[1] = Row(1e5, 0);
  sets[5].pa[2] = Row(-1e5, 1e4);
  sets[5].pa[3] = Row(0.001, 0.001);
  sets[6].pa[1] = Row(-1e5, 1e5, true);
  sets[6].pa[2] = Row(1e5, 0, true);
  sets[6].Comment = u"図寸 非常に長いコメント";
  for (const auto& c : kExtremeCases) {
    SCOPED_TRACE(c.name);
    const TLegendFrame frame{{-3e4, 5e4}, c.scale, c.textHeight};
    const std::vector<TLegendBlock> blocks = LayoutLegend(sets, frame);
    ASSERT_EQ(blocks.size(), 6u);
    ExpectColumnRules(blocks, frame);
    for (size_t k = 0; k < blocks.size(); ++k) {
      const TLegendBlock& b = blocks[k];
      SCOPED_TRACE("set " + std::to_string(b.lineSet));
      EXPECT_EQ(b.column, static_cast<int32_t>(k));
      for (const TLegendRow& r : b.rows) {
        if (sets[static_cast<size_t>(b.lineSet)].pa[static_cast<size_t>(r.row)].Chamfer <= 0) {
          continue;
        }
        SCOPED_TRACE("row " + std::to_string(r.row));
        EXPECT_TRUE(std::any_of(r.pieces.begin(), r.pieces.end(),
                                [](const TLinePiece& p) { return p.chamfer; }));
      }
    }
  }
}

struct MagnitudeCase {
  const char* name;
  TLegendFrame frame;
  double hugeOffset;  // set 2's row 1; sets 1 and 3 draw a row at offset 5, chamfer 2
  std::vector<int32_t> drawn;
  std::vector<int32_t> tooLarge;
};

// Blocks are kept apart and whole at any magnitude: one set whose offset alone reaches far out
// once pushed the sets after it to a column 5e17 to the right, where their 2 mm gaps and chamfers
// rounded away and the sample rose into its own text; a point picked at 1e20 laid out texts on top
// of collapsed samples. Such a set (or every set, for such a point) is now left out and named.
const MagnitudeCase kMagnitudeCases[] = {
    {"ordinary", {{1000, 2000}, 50.0, 3.5}, 1000.0, {1, 2, 3}, {}},
    {"point far out, still fine", {{1e9, -1e9}, 1.0, 2.5}, 100.0, {1, 2, 3}, {}},
    {"offset of 1e17 in the middle set", {{0, 0}, 1.0, 3.0}, 1e17, {1, 3}, {2}},
    {"offset of 1e17 in paper mm at 1:100", {{0, 0}, 100.0, 3.0}, 1e15, {1, 3}, {2}},
    {"point at 1e20", {{1e20, 1e20}, 1.0, 3.0}, 10.0, {}, {1, 2, 3}},
    {"point at -1e16 on y alone", {{0, -1e16}, 1.0, 3.0}, 10.0, {}, {1, 2, 3}},
};

TEST(LayoutLegend, BlocksTooFarOutAreLeftOutAndNamed) {
  for (const auto& c : kMagnitudeCases) {
    SCOPED_TRACE(c.name);
    TLineSets sets{};
    sets[1].pa[1] = Row(5, 2);
    sets[2].pa[1] = Row(c.hugeOffset, 0, c.frame.scale != 1.0);
    sets[2].pa[2] = Row(-5, 1);
    sets[3].pa[1] = Row(5, 2);
    std::vector<int32_t> tooLarge;
    const std::vector<TLegendBlock> blocks = LayoutLegend(sets, c.frame, &tooLarge);
    std::vector<int32_t> drawn;
    for (const TLegendBlock& b : blocks) drawn.push_back(b.lineSet);
    EXPECT_EQ(drawn, c.drawn);
    EXPECT_EQ(tooLarge, c.tooLarge);
    ExpectColumnRules(blocks, c.frame);
  }
  // Without a place to be told, the sets are left out all the same.
  TLineSets sets{};
  sets[1].pa[1] = Row(5, 2);
  EXPECT_TRUE(LayoutLegend(sets, {{1e20, 0}, 1.0, 3.0}).empty());
}

TEST(LegendLeftOutNotice, NamesTheSetsByTheirTabLabelsInOneLine) {
  EXPECT_EQ(LegendLeftOutNotice({}), u"");
  const std::u16string notice = LegendLeftOutNotice({2, 13, 20});
  EXPECT_EQ(notice.substr(0, 7), u"線セット②⑬⑳");
  EXPECT_NE(notice.find(u"凡例から除きました"), std::u16string::npos);
  EXPECT_LE(
      LegendLeftOutNotice({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20})
          .size(),
      80u);
}

// Rows switched off count for nothing, however far out their offsets lie; a negative chamfer
// cuts no corner, as in the drawing run.
TEST(LayoutLegend, RowsOffAndNegativeChamfersLeaveTheSampleAsTheDrawnRowsMakeIt) {
  TLineSets withOff{};
  withOff[1].pa[1] = Row(5, 2);
  withOff[1].pa[2] = Row(1e6, 1e6);
  withOff[1].pa[2].DrawF = false;
  withOff[1].pa[3] = Row(-1e17, 0);
  withOff[1].pa[3].DrawF = false;
  TLineSets alone{};
  alone[1].pa[1] = Row(5, 2);
  const TLegendFrame frame{{100, 200}, 1.0, 2.5};
  const std::vector<TLegendBlock> a = LayoutLegend(withOff, frame);
  const std::vector<TLegendBlock> b = LayoutLegend(alone, frame);
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  ASSERT_EQ(a[0].rows.size(), 1u);
  ExpectPieces(a[0].rows[0].pieces,
               {{100, 195.5, 143, 195.5}, {143, 195.5, 145, 193.5}, {145, 193.5, 145, 170.5}});
  EXPECT_DOUBLE_EQ(a[0].bottom, b[0].bottom);
  EXPECT_DOUBLE_EQ(a[0].right, b[0].right);

  // A negative chamfer: the sample is what the drawing run builds along the sample's base line,
  // (0, 0), (40, 0), (40, -20), moved as a whole.
  TLineSets negative{};
  negative[1].pa[1] = Row(5, -2);
  negative[1].pa[2] = Row(-3, -1);
  const std::vector<TLegendBlock> n = LayoutLegend(negative, frame);
  ASSERT_EQ(n.size(), 1u);
  ASSERT_EQ(n[0].rows.size(), 2u);
  const std::vector<TCrossPoint> base = {{0, 0}, {40, 0}, {40, -20}};
  TMultiLine ml;
  ml.SetPoints(base);
  std::vector<TLinePiece> want[2];
  ml.MakeRow(5, -2, [&](const TLinePiece& p) { want[0].push_back(p); });
  ml.MakeRow(-3, -1, [&](const TLinePiece& p) { want[1].push_back(p); });
  // The move is the one that takes the first row's first point to its place; its left is the
  // picked x.
  const double dx = n[0].rows[0].pieces[0].p1.x - want[0][0].p1.x;
  const double dy = n[0].rows[0].pieces[0].p1.y - want[0][0].p1.y;
  EXPECT_DOUBLE_EQ(dx, 100.0);
  for (size_t r = 0; r < 2; ++r) {
    SCOPED_TRACE("row " + std::to_string(r + 1));
    std::vector<Segment> moved;
    for (const TLinePiece& p : want[r]) {
      moved.push_back({p.p1.x + dx, p.p1.y + dy, p.p2.x + dx, p.p2.y + dy});
    }
    ExpectPieces(n[0].rows[r].pieces, moved);
    for (size_t k = 0; k < want[r].size(); ++k) {
      EXPECT_EQ(n[0].rows[r].pieces[k].chamfer, want[r][k].chamfer);
    }
  }
}

struct WordsCase {
  const char* name;
  int32_t set;
  std::u16string comment;
  std::u16string want;
};

const WordsCase kWordsCases[] = {
    {"comment", 1, u"外壁 150", u"①　外壁 150"},
    {"blanks at the ends are dropped", 20, u"　 x y \t", u"⑳　x y"},
    {"empty comment: the label alone", 12, u"", u"⑫"},
    {"blank comment: the label alone", 3, u" 　", u"③"},
    // Control characters once reached the reply's text lines unchanged; a line break in a text
    // would split the line the host reads.
    {"controls left out", 5, std::u16string(u"\x1B外壁\0\x1A 150\t\x85\u2028", 12), u"⑤　外壁 150"},
    {"controls only: the label alone", 7, u"\x01\r\n", u"⑦"},
};

TEST(LegendWords, AreTheTabLabelAnIdeographicSpaceAndTheTrimmedComment) {
  for (const auto& c : kWordsCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LegendWords(c.set, c.comment), c.want);
  }
}

struct TextHeightCase {
  const char* name;
  int32_t kind;
  double kindHeight;  // Mojisyu[3].mh
  double freeHeight;  // CurMjsH
  double want;
};

const TextHeightCase kTextHeightCases[] = {
    {"kind 3", 3, 3.5, 7.0, 3.5},
    {"free kind 0", 0, 3.5, 7.0, 7.0},
    {"kind beyond 10 takes the free kind's height", 11, 3.5, 7.0, 7.0},
    {"kind 3 with height 0", 3, 0.0, 7.0, LegendFallbackTextHeight},
    {"free kind with a negative height", 0, 3.5, -2.0, LegendFallbackTextHeight},
    {"kind 3 with a height that is no number", 3, std::numeric_limits<double>::quiet_NaN(), 7.0,
     LegendFallbackTextHeight},
};

TEST(LegendTextHeight, IsTheHeightOfTheHostsCurrentTextKind) {
  for (const auto& c : kTextHeightCases) {
    SCOPED_TRACE(c.name);
    TJGdata g;
    for (auto& m : g.Mojisyu) m.mh = 9.0;
    g.Mojisyu[3].mh = c.kindHeight;
    g.CurMjs = c.kind;
    g.CurMjsH = c.freeHeight;
    EXPECT_DOUBLE_EQ(LegendTextHeight(g), c.want);
  }
}

struct TextWidthCase {
  const char* name;
  int32_t kind;
  double kindWidth, kindHeight, kindSpacing;  // Mojisyu[3]
  double freeWidth, freeHeight, freeSpacing;  // CurMjsW, CurMjsH, CurMjsD
  double wantWidth, wantSpacing;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

const TextWidthCase kTextWidthCases[] = {
    {"kind 3", 3, 2.5, 3.5, 0.5, 6.0, 7.0, 1.0, 2.5, 0.5},
    {"free kind 0", 0, 2.5, 3.5, 0.5, 6.0, 7.0, 1.0, 6.0, 1.0},
    {"kind beyond 10 takes the free kind's sizes", 11, 2.5, 3.5, 0.5, 6.0, 7.0, 1.0, 6.0, 1.0},
    {"width 0: the kind's height", 3, 0.0, 3.5, 0.5, 6.0, 7.0, 1.0, 3.5, 0.5},
    {"width no number: the kind's height", 3, kNaN, 3.5, 0.5, 6.0, 7.0, 1.0, 3.5, 0.5},
    {"infinite width: the kind's height", 3, kInf, 3.5, 0.5, 6.0, 7.0, 1.0, 3.5, 0.5},
    {"free kind, negative width: its height", 0, 2.5, 3.5, 0.5, -6.0, 7.0, 1.0, 7.0, 1.0},
    {"no width and no height", 3, 0.0, 0.0, 0.5, 6.0, 7.0, 1.0, LegendFallbackTextHeight, 0.5},
    {"negative spacing counts as none", 3, 2.5, 3.5, -0.5, 6.0, 7.0, 1.0, 2.5, 0.0},
    {"spacing no number", 0, 2.5, 3.5, 0.5, 6.0, 7.0, kNaN, 6.0, 0.0},
    {"infinite spacing", 3, 2.5, 3.5, kInf, 6.0, 7.0, 1.0, 2.5, 0.0},
};

TEST(LegendTextWidth, AreTheWidthAndSpacingOfTheHostsCurrentTextKind) {
  for (const auto& c : kTextWidthCases) {
    SCOPED_TRACE(c.name);
    TJGdata g;
    for (auto& m : g.Mojisyu) m = {9.0, 9.0, 9.0, 1};
    g.Mojisyu[3] = {c.kindWidth, c.kindHeight, c.kindSpacing, 1};
    g.CurMjs = c.kind;
    g.CurMjsW = c.freeWidth;
    g.CurMjsH = c.freeHeight;
    g.CurMjsD = c.freeSpacing;
    EXPECT_DOUBLE_EQ(LegendTextWidth(g), c.wantWidth);
    EXPECT_DOUBLE_EQ(LegendTextSpacing(g), c.wantSpacing);
  }
}

struct TextLengthCase {
  const char* name;
  std::u16string words;
  double want;  // characters 3 mm wide (half-width 1.5), 0.5 mm apart
};

const TextLengthCase kTextLengthCases[] = {
    {"empty", u"", 0.0},
    {"one full-width character, no spacing", u"①", 3.0},
    {"label, ideographic space, comment", u"①　壁", 3 * 3.0 + 2 * 0.5},
    {"ASCII letters and a space count half", u"ab 1", 4 * 1.5 + 3 * 0.5},
    {"half-width katakana count half", u"ｱﾟ", 2 * 1.5 + 0.5},
    {"the ends of the half-width ranges", u" ~\uFF61\uFF9F", 4 * 1.5 + 3 * 0.5},
    {"just outside them: full-width", u"\x7F\uFF60\uFFA0", 3 * 3.0 + 2 * 0.5},
    {"a surrogate pair is one full-width character", u"\U00020BB7a", 3.0 + 1.5 + 0.5},
    {"a lone surrogate counts full-width",
     u"\xD842"
     u"a",
     3.0 + 1.5 + 0.5},
    {"a tab counts full-width", u"a\tb", 1.5 + 3.0 + 1.5 + 2 * 0.5},
};

TEST(LegendTextLength, CountsFullWidthOneWidthHalfWidthHalfAndSpacingBetween) {
  for (const auto& c : kTextLengthCases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(LegendTextLength(c.words, 3.0, 0.5), c.want);
  }
}

}  // namespace
