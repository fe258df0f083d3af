// Helpers of the legend's layout tests: rows of a set, the boxes of a block's text and sample, and
// one check of every rule that ties the blocks into columns.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Geometry.h"
#include "Legend.h"

using TLineSets = std::array<TLineTable, LineSetCount + 1>;

/// A drawn row: offset dist and chamfer, in paper millimetres when paper, else drawing units.
inline TLineRow Row(double dist, double chamfer, bool paper = false) {
  TLineRow r;
  r.DrawF = true;
  r.Dist = dist;
  r.Chamfer = chamfer;
  r.ZusunF = paper;
  return r;
}

/// A box of the layout, in drawing units.
struct LegendBox {
  double left, right, bottom, top;
};

/// The bounding box of a block's sample.
inline LegendBox SampleBox(const TLegendBlock& b) {
  const double inf = std::numeric_limits<double>::infinity();
  LegendBox box{inf, -inf, inf, -inf};
  for (const TLegendRow& r : b.rows) {
    for (const TLinePiece& p : r.pieces) {
      for (const TCrossPoint& q : {p.p1, p.p2}) {
        box.left = std::min(box.left, q.x);
        box.right = std::max(box.right, q.x);
        box.bottom = std::min(box.bottom, q.y);
        box.top = std::max(box.top, q.y);
      }
    }
  }
  return box;
}

/// The box of a block's text: its estimated length and the frame's text height.
inline LegendBox TextBox(const TLegendBlock& b, const TLegendFrame& frame) {
  const double length = LegendTextLength(b.words, frame.textWidth, frame.textSpacing);
  return {b.textAt.x, b.textAt.x + length * frame.scale, b.textAt.y,
          b.textAt.y + frame.textHeight * frame.scale};
}

inline bool Overlap(const LegendBox& a, const LegendBox& b) {
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

/// EpsSame, widened to the size of the numbers compared.
inline double Tolerance(double v) { return EpsSame * std::max(1.0, std::fabs(v)); }

/// Every rule of the columns, for blocks laid out in frame: set order; each column's top at the
/// picked y and its left at the picked x or LegendColumnGap right of the column before; in a
/// column each block LegendBlockGap below the one before; a column of several blocks no taller
/// than LegendColumnHeight; a block starts a column only when it would not have fit below the
/// one before; each block's box holds its text above its sample; no two blocks' texts and
/// samples meet.
inline void ExpectColumnRules(const std::vector<TLegendBlock>& blocks, const TLegendFrame& frame) {
  const double s = frame.scale;
  const TCrossPoint at = frame.topLeft;
  double columnLeft = at.x, columnRight = at.x;
  std::vector<LegendBox> boxes;
  for (size_t k = 0; k < blocks.size(); ++k) {
    const TLegendBlock& b = blocks[k];
    SCOPED_TRACE("set " + std::to_string(b.lineSet));
    const LegendBox text = TextBox(b, frame), sample = SampleBox(b);
    const bool newColumn = k == 0 || b.column != blocks[k - 1].column;
    if (k == 0) {
      EXPECT_EQ(b.column, 0);
    } else {
      const TLegendBlock& before = blocks[k - 1];
      EXPECT_GT(b.lineSet, before.lineSet);
      const double nextTop = before.bottom - LegendBlockGap * s;
      if (newColumn) {
        EXPECT_EQ(b.column, before.column + 1);
        EXPECT_GT(at.y - (nextTop - (b.top - b.bottom)), LegendColumnHeight * s);
        columnLeft = columnRight + LegendColumnGap * s;
      } else {
        EXPECT_NEAR(b.top, nextTop, Tolerance(nextTop));
        EXPECT_LE(at.y - b.bottom, LegendColumnHeight * s + Tolerance(at.y));
      }
    }
    if (newColumn) {
      EXPECT_NEAR(b.top, at.y, Tolerance(at.y));
      columnRight = b.right;
    }
    EXPECT_NEAR(b.left, columnLeft, Tolerance(columnLeft));
    EXPECT_NEAR(b.textAt.x, b.left, Tolerance(b.left));
    EXPECT_NEAR(sample.left, b.left, Tolerance(b.left));
    EXPECT_NEAR(text.top, b.top, Tolerance(b.top));
    EXPECT_DOUBLE_EQ(b.right, std::max(sample.right, text.right));
    EXPECT_DOUBLE_EQ(b.bottom, sample.bottom);
    EXPECT_LT(sample.top, text.bottom);
    for (const LegendBox& earlier : boxes) {
      EXPECT_FALSE(Overlap(earlier, text));
      EXPECT_FALSE(Overlap(earlier, sample));
    }
    boxes.push_back(text);
    boxes.push_back(sample);
    columnRight = std::max(columnRight, b.right);
  }
}
