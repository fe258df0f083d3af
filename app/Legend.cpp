// The legend of the line sets, laid out: each set's text and the sample of its rows, built by
// the multi-line construction along a base line with one right turn and moved into place below
// the text, and the blocks stacked in columns no taller than a sheet allows.
#include "Legend.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "DialogLayout.h"
#include "Text.h"

namespace {

/// A bounding box; empty until the first point is added.
struct Box {
  double left = std::numeric_limits<double>::infinity();
  double right = -std::numeric_limits<double>::infinity();
  double bottom = std::numeric_limits<double>::infinity();
  double top = -std::numeric_limits<double>::infinity();

  void Add(const TCrossPoint& p) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
  }
};

bool IsPositiveNumber(double v) { return std::isfinite(v) && v > 0.0; }

bool PieceFinite(const TLinePiece& p) {
  return std::isfinite(p.p1.x) && std::isfinite(p.p1.y) && std::isfinite(p.p2.x) &&
         std::isfinite(p.p2.y);
}

bool RowFinite(const TLegendRow& r) {
  return !r.pieces.empty() && std::all_of(r.pieces.begin(), r.pieces.end(), PieceFinite);
}

/// First leg of the set's base line: LegendBaseLength paper millimetres, or more when a row lies
/// far from it. A row whose reach is not a finite number does not count, so that one overflowing
/// row leaves the others their sample.
double FirstLeg(const TLineTable& set, double scale) {
  double leg = LegendBaseLength * scale;
  for (int32_t r = 1; r <= LineRowCount; ++r) {
    const TLineRow& row = set.pa[static_cast<size_t>(r)];
    if (!row.DrawF) continue;
    const TRowSize s = RowSize(row, scale);
    const double reach = LegendReachFactor * (std::fabs(s.d) + std::fabs(s.c));
    if (std::isfinite(reach)) leg = std::max(leg, reach);
  }
  return leg;
}

/// The drawn rows of set along A (0, 0), B (leg, 0), C (leg, -leg / 2): a right turn at B, so
/// that rows to the left lie outside the corner and rows to the right inside it.
std::vector<TLegendRow> SampleRows(const TLineTable& set, double scale) {
  const double leg = FirstLeg(set, scale);
  const std::vector<TCrossPoint> points = {{0.0, 0.0}, {leg, 0.0}, {leg, -leg / 2}};
  TMultiLine ml;
  ml.SetPoints(points);
  std::vector<TLegendRow> rows;
  for (int32_t r = 1; r <= LineRowCount; ++r) {
    const TLineRow& row = set.pa[static_cast<size_t>(r)];
    if (!row.DrawF) continue;
    const TRowSize s = RowSize(row, scale);
    TLegendRow drawn;
    drawn.row = r;
    ml.MakeRow(s.d, s.c, [&drawn](const TLinePiece& p) { drawn.pieces.push_back(p); });
    // A row whose construction overflows draws nothing, as in the drawing run.
    if (RowFinite(drawn)) rows.push_back(std::move(drawn));
  }
  return rows;
}

void Move(std::vector<TLegendRow>& rows, double dx, double dy) {
  for (TLegendRow& r : rows) {
    for (TLinePiece& p : r.pieces) {
      p.p1 = {p.p1.x + dx, p.p1.y + dy};
      p.p2 = {p.p2.x + dx, p.p2.y + dy};
    }
  }
}

/// What became of a set's block.
enum class Laid { Out, NoRow, TooLarge };

/// True when the finest detail of the frame spans LegendDetailSteps steps of the numbers at every
/// coordinate of block.
bool DetailKept(const TLegendBlock& block, const TLegendFrame& frame) {
  const double detail = std::min(LegendTextGap, frame.textHeight) * frame.scale;
  const double farthest = std::max({std::fabs(block.left), std::fabs(block.right),
                                    std::fabs(block.top), std::fabs(block.bottom)});
  const double step = std::nextafter(farthest, std::numeric_limits<double>::infinity()) - farthest;
  return std::isfinite(detail) && step * LegendDetailSteps <= detail;
}

/// The block of set lineSet with its text's top left at topLeft; NoRow when the set has no row to
/// draw, TooLarge when the block would lose its detail there.
Laid LayOutBlock(const TLineTable& set, int32_t lineSet, const TCrossPoint& topLeft,
                 const TLegendFrame& frame, TLegendBlock& block) {
  std::vector<TLegendRow> rows = SampleRows(set, frame.scale);
  if (rows.empty()) return Laid::NoRow;
  Box box;
  for (const TLegendRow& r : rows) {
    for (const TLinePiece& p : r.pieces) {
      box.Add(p.p1);
      box.Add(p.p2);
    }
  }
  const double textBottom = topLeft.y - frame.textHeight * frame.scale;
  const double sampleTop = textBottom - LegendTextGap * frame.scale;
  const double dx = topLeft.x - box.left;
  const double dy = sampleTop - box.top;
  Move(rows, dx, dy);
  // Moved far out, a row may leave the numbers; it is dropped rather than drawn in part.
  std::erase_if(rows, [](const TLegendRow& r) { return !RowFinite(r); });
  if (rows.empty()) return Laid::NoRow;
  block.lineSet = lineSet;
  block.textAt = {topLeft.x, textBottom};
  block.words = LegendWords(lineSet, set.Comment);
  block.rows = std::move(rows);
  const double textLength =
      LegendTextLength(block.words, frame.textWidth, frame.textSpacing) * frame.scale;
  block.left = topLeft.x;
  block.right = std::max(box.right + dx, topLeft.x + textLength);
  block.top = topLeft.y;
  block.bottom = box.bottom + dy;
  return DetailKept(block, frame) ? Laid::Out : Laid::TooLarge;
}

/// The column that takes the next block: its index, its left, the top of the next block in it,
/// and the rightmost end of its blocks so far.
struct Column {
  int32_t index = 0;
  double left = 0.0;
  double nextTop = 0.0;
  double right = 0.0;
  bool empty = true;
};

/// True when block's lowest point lies no more than LegendColumnHeight below the columns' top.
bool FitsColumn(const TLegendBlock& block, const TLegendFrame& frame) {
  return frame.topLeft.y - block.bottom <= LegendColumnHeight * frame.scale;
}

/// Lays out the block of set lineSet below the last block of column, or at the top of the next
/// column when it does not fit there; column then holds it. A block that is not laid out takes no
/// place: column stays as it was.
Laid PlaceBlock(const TLineTable& set, int32_t lineSet, const TLegendFrame& frame, Column& column,
                TLegendBlock& block) {
  Laid laid = LayOutBlock(set, lineSet, {column.left, column.nextTop}, frame, block);
  if (laid == Laid::NoRow) return laid;
  Column next = column;
  if (!column.empty && !FitsColumn(block, frame)) {
    const double left = column.right + LegendColumnGap * frame.scale;
    next = {column.index + 1, left, frame.topLeft.y, left, true};
    laid = LayOutBlock(set, lineSet, {next.left, next.nextTop}, frame, block);
  }
  if (laid != Laid::Out) return laid;
  column = next;
  block.column = column.index;
  column.nextTop = block.bottom - LegendBlockGap * frame.scale;
  column.right = std::max(column.right, block.right);
  column.empty = false;
  return Laid::Out;
}

}  // namespace

double LegendTextHeight(const TJGdata& g) {
  const bool numbered = g.CurMjs >= 1 && g.CurMjs < static_cast<int32_t>(g.Mojisyu.size());
  const double height = numbered ? g.Mojisyu[static_cast<size_t>(g.CurMjs)].mh : g.CurMjsH;
  return IsPositiveNumber(height) ? height : LegendFallbackTextHeight;
}

double LegendTextWidth(const TJGdata& g) {
  const bool numbered = g.CurMjs >= 1 && g.CurMjs < static_cast<int32_t>(g.Mojisyu.size());
  const double width = numbered ? g.Mojisyu[static_cast<size_t>(g.CurMjs)].mw : g.CurMjsW;
  return IsPositiveNumber(width) ? width : LegendTextHeight(g);
}

double LegendTextSpacing(const TJGdata& g) {
  const bool numbered = g.CurMjs >= 1 && g.CurMjs < static_cast<int32_t>(g.Mojisyu.size());
  const double spacing = numbered ? g.Mojisyu[static_cast<size_t>(g.CurMjs)].md : g.CurMjsD;
  return std::isfinite(spacing) && spacing >= 0.0 ? spacing : 0.0;
}

double LegendTextLength(std::u16string_view words, double width, double spacing) {
  double length = 0.0;
  int32_t characters = 0;
  for (size_t k = 0; k < words.size(); ++k) {
    const std::u16string_view unit = words.substr(k, 1);
    // A high surrogate and the low one after it are one character, drawn full-width.
    if (SurrogateKind(unit) == 1 && SurrogateKind(words.substr(k + 1, 1)) == 2) ++k;
    length += IsHalfWidth(unit) ? width / 2 : width;
    ++characters;
  }
  if (characters > 1) length += spacing * static_cast<double>(characters - 1);
  return length;
}

std::u16string LegendWords(int32_t lineSet, std::u16string_view comment) {
  std::u16string words(1, DialogLayout::TabLabel(lineSet));
  const std::u16string kept = WithoutControls(comment);
  const std::u16string_view trimmed = TrimBlanks(kept);
  if (!trimmed.empty()) {
    words += u'\u3000';
    words += trimmed;
  }
  return words;
}

std::u16string LegendLeftOutNotice(const std::vector<int32_t>& tooLarge) {
  if (tooLarge.empty()) return {};
  std::u16string notice = u"線セット";
  for (const int32_t n : tooLarge) notice += DialogLayout::TabLabel(n);
  return notice + u"は間隔・面取量か指示した点の座標が大きすぎて描けないので、凡例から除きました";
}

std::vector<TLegendBlock> LayoutLegend(const std::array<TLineTable, LineSetCount + 1>& sets,
                                       const TLegendFrame& frame, std::vector<int32_t>* tooLarge) {
  std::vector<TLegendBlock> blocks;
  Column column{0, frame.topLeft.x, frame.topLeft.y, frame.topLeft.x, true};
  for (int32_t n = 1; n <= LineSetCount; ++n) {
    TLegendBlock block;
    const Laid laid = PlaceBlock(sets[static_cast<size_t>(n)], n, frame, column, block);
    if (laid == Laid::Out) blocks.push_back(std::move(block));
    if (laid == Laid::TooLarge && tooLarge != nullptr) tooLarge->push_back(n);
  }
  return blocks;
}
