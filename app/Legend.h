// The legend of the line sets, laid out: for each set with a row to draw, its tab label and
// comment as a text and a sample of its rows along a short base line with one corner, the sets
// stacked downward from the picked point. Toolkit-free; LegendRun.cpp queues what this lays out.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Context.h"
#include "LineSets.h"
#include "MultiLine.h"

// Sizes of the legend in paper millimetres; in the drawing they are times the current layer
// group's scale, so that the legend prints at the same size at any scale.
/// Shortest first leg of a sample's base line; the second leg, a right turn, is half as long.
inline constexpr double LegendBaseLength = 40.0;
/// Gap between a set's text and the top of its sample.
inline constexpr double LegendTextGap = 2.0;
/// Gap between the lowest point of one set's block and the top of the next set's text.
inline constexpr double LegendBlockGap = 6.0;
/// Text height when the host's current text kind gives none that is a positive number.
inline constexpr double LegendFallbackTextHeight = 3.0;
/// The first leg is at least this many times each row's offset plus its chamfer (drawing units),
/// so that the corner and its chamfers show however far the rows lie from it.
inline constexpr double LegendReachFactor = 4.0;

/// Where and how large the legend is drawn.
struct TLegendFrame {
  TCrossPoint topLeft;  ///< the picked point: the top left of the first set's text
  double scale = 1.0;   ///< drawing units per paper millimetre, a positive number
  double textHeight = LegendFallbackTextHeight;  ///< height of the texts, paper millimetres
};

/// One drawn row of a sample: its number in the set (1..10) and its pieces in drawing units, in
/// the order the drawing run queues them.
struct TLegendRow {
  int32_t row = 0;
  std::vector<TLinePiece> pieces;
};

/// One set's block of the legend.
struct TLegendBlock {
  int32_t lineSet = 0;           ///< the set, 1..20
  TCrossPoint textAt;            ///< the text's base point (lower left); direction (1, 0)
  std::u16string words;          ///< the text
  std::vector<TLegendRow> rows;  ///< the sample's rows, in row order
  double top = 0.0;              ///< top of the text (drawing units)
  double bottom = 0.0;           ///< lowest point of the sample (drawing units)
};

/// Drawing units per paper millimetre: LGrpScale[CurLGrp]; 1 when the current layer group is
/// outside the table or its scale is not a positive finite number.
double LegendScale(const TJGdata& g);
/// Height in paper millimetres of the host's current text kind: Mojisyu[CurMjs].mh for kinds 1..10,
/// CurMjsH for any other kind (0 is the free kind); LegendFallbackTextHeight when that is not a
/// positive finite number.
double LegendTextHeight(const TJGdata& g);
/// The text of set lineSet (1..20): its tab label as the dialog shows it (① .. ⑳), then an
/// ideographic space and the comment without blanks at its ends; the label alone when the
/// comment is blank.
std::u16string LegendWords(int32_t lineSet, std::u16string_view comment);
/// The legend of sets 1..20 (entry 0 unused) in frame, one block per set that has a row to draw
/// (draw flag on, and a construction of finite numbers), in set order and downward: each block's
/// text top lies at the previous block's bottom less LegendBlockGap (the first at the picked
/// point), its sample's bounding box LegendTextGap below the text with its left at the picked
/// point's x. Offsets and chamfers in paper millimetres (ZusunF) are times frame.scale, as in
/// the drawing run. Empty when no set has a row to draw.
std::vector<TLegendBlock> LayoutLegend(const std::array<TLineTable, LineSetCount + 1>& sets,
                                       const TLegendFrame& frame);
