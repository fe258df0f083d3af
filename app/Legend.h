// The legend of the line sets, laid out: for each set with a row to draw, its tab label and
// comment as a text and a sample of its rows along a short base line with one corner, the sets
// stacked downward from the picked point in columns that fit a sheet, the columns left to right.
// Toolkit-free; LegendRun.cpp queues what this lays out.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Context.h"
#include "LineSets.h"
#include "MultiLine.h"
#include "RowQueue.h"

// Sizes of the legend in paper millimetres; in the drawing they are times the current layer
// group's scale, so that the legend prints at the same size at any scale.
/// Shortest first leg of a sample's base line; the second leg, a right turn, is half as long.
inline constexpr double LegendBaseLength = 40.0;
/// Gap between a set's text and the top of its sample.
inline constexpr double LegendTextGap = 2.0;
/// Gap between the lowest point of one set's block and the top of the next set's text.
inline constexpr double LegendBlockGap = 6.0;
/// Tallest column, from the picked point's y down to the lowest point of its last block: the
/// height of an A3 sheet (297) less its frame. A block taller by itself stands alone in a column.
inline constexpr double LegendColumnHeight = 250.0;
/// Gap between the rightmost end of a column's texts and samples and the next column's left.
inline constexpr double LegendColumnGap = 10.0;
/// Text height when the host's current text kind gives none that is a positive number.
inline constexpr double LegendFallbackTextHeight = 3.0;
/// The first leg is at least this many times each row's offset plus its chamfer (drawing units),
/// so that the corner and its chamfers show however far the rows lie from it.
inline constexpr double LegendReachFactor = 4.0;

/// The legend's finest detail (the gap between a text and its sample, or the text's height, when
/// smaller) spans at least this many steps between neighbouring numbers at the coordinates of
/// its block; a block that lies farther out, where rounding could close its gaps, is not drawn.
inline constexpr double LegendDetailSteps = 1000.0;

/// Where and how large the legend is drawn.
struct TLegendFrame {
  TCrossPoint topLeft;  ///< the picked point: the top left of the first set's text
  double scale = 1.0;   ///< drawing units per paper millimetre, a positive number
  double textHeight = LegendFallbackTextHeight;  ///< height of the texts, paper millimetres
  /// Width of a full-width character of the texts, paper millimetres, a positive number.
  double textWidth = LegendFallbackTextHeight;
  double textSpacing = 0.0;  ///< spacing between the characters, paper millimetres, 0 or more
};

/// One drawn row of a sample: its number in the set (1..10) and its pieces in drawing units, in
/// the order the drawing run queues them.
struct TLegendRow {
  int32_t row = 0;
  std::vector<TLinePiece> pieces;
};

/// One set's block of the legend; its box holds the text and the sample.
struct TLegendBlock {
  int32_t lineSet = 0;           ///< the set, 1..20
  int32_t column = 0;            ///< its column: 0 at the picked point, counted to the right
  TCrossPoint textAt;            ///< the text's base point (lower left); direction (1, 0)
  std::u16string words;          ///< the text
  std::vector<TLegendRow> rows;  ///< the sample's rows, in row order
  double left = 0.0;             ///< the column's left: of the text and the sample (drawing units)
  /// The rightmost end of the sample or of the text's estimated length (drawing units).
  double right = 0.0;
  double top = 0.0;     ///< top of the text (drawing units)
  double bottom = 0.0;  ///< lowest point of the sample (drawing units)
};

/// Height in paper millimetres of the host's current text kind: Mojisyu[CurMjs].mh for kinds 1..10,
/// CurMjsH for any other kind (0 is the free kind); LegendFallbackTextHeight when that is not a
/// positive finite number.
double LegendTextHeight(const TJGdata& g);
/// Width in paper millimetres of a full-width character of the host's current text kind:
/// Mojisyu[CurMjs].mw for kinds 1..10, CurMjsW for any other kind; LegendTextHeight(g) when that
/// is not a positive finite number.
double LegendTextWidth(const TJGdata& g);
/// Spacing in paper millimetres between the characters of the host's current text kind:
/// Mojisyu[CurMjs].md for kinds 1..10, CurMjsD for any other kind; 0 when that is not a finite
/// number of 0 or more.
double LegendTextSpacing(const TJGdata& g);
/// Estimated length of words (paper millimetres) in a text kind whose full-width character is
/// width wide, with spacing between the characters: a half-width character (IsHalfWidth) counts
/// half a width, any other character a whole one (a surrogate pair is one character); 0 for
/// empty words. Only an estimate of what the host's font draws, and one that errs wide: a
/// character of unknown width counts as full-width.
double LegendTextLength(std::u16string_view words, double width, double spacing);
/// The text of set lineSet (1..20): its tab label as the dialog shows it (① .. ⑳), then an
/// ideographic space and the comment without its control characters and line breaks
/// (WithoutControls) and without blanks at its ends; the label alone when nothing is left.
std::u16string LegendWords(int32_t lineSet, std::u16string_view comment);
/// The notice line that names the sets LayoutLegend left out as too large (set numbers 1..20 in
/// order, as their tab labels): "線セット①③は…凡例から除きました"; empty when there are none.
std::u16string LegendLeftOutNotice(const std::vector<int32_t>& tooLarge);
/// The legend of sets 1..20 (entry 0 unused) in frame, one block per set that has a row to draw
/// (draw flag on, and a construction of finite numbers), in set order, downward in columns that
/// run to the right. Each column's top is at the picked point's y; the first column's left is the
/// picked point's x, each next column's left LegendColumnGap right of the rightmost block end of
/// the column before. In a column, a block's text top lies at the previous block's bottom less
/// LegendBlockGap; a block whose lowest point would lie more than LegendColumnHeight below the
/// column's top starts the next column instead, so a block taller by itself stands alone. A
/// block's sample has its bounding box LegendTextGap below the text and its left at the column's
/// left. Offsets and chamfers in paper millimetres (ZusunF) are times frame.scale, as in the
/// drawing run; the others keep their size in drawing units. A set whose block would lie so far
/// out that its finest detail spans fewer than LegendDetailSteps steps of the numbers there (a
/// huge offset, a picked point far from the origin) is left out, and its number appended to
/// tooLarge when given, so that no two blocks and no text and its sample run together. Empty when
/// no set has a row to draw.
std::vector<TLegendBlock> LayoutLegend(const std::array<TLineTable, LineSetCount + 1>& sets,
                                       const TLegendFrame& frame,
                                       std::vector<int32_t>* tooLarge = nullptr);
