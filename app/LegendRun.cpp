// The legend run: the layer lines, then the texts and samples that Legend.cpp lays out, each row
// queued as the drawing run queues it, a notice of the sets too large to draw, the reply written,
// and why nothing was drawn.
#include <array>
#include <cstddef>
#include <vector>

#include "Form.h"
#include "Legend.h"

namespace {

/// The indicated point at the top left of the legend.
constexpr size_t LegendPoint = 1;

using TLineSets = std::array<TLineTable, LineSetCount + 1>;

int32_t RowsOn(const TLineSets& sets) {
  int32_t on = 0;
  for (int32_t n = 1; n <= LineSetCount; ++n) {
    for (int32_t r = 1; r <= LineRowCount; ++r) {
      if (sets[static_cast<size_t>(n)].pa[static_cast<size_t>(r)].DrawF) ++on;
    }
  }
  return on;
}

/// Queues the legend of sets from the first indicated point; result receives the rows on in
/// every set, the point taken and the segments queued. Throws when memory runs out.
void QueueLegend(TJGdata& g, const TLineSets& sets, TDrawingResult& result) {
  result.rowsOn = RowsOn(sets);
  if (g.IPoints.size() <= LegendPoint || !g.IPoints[LegendPoint].flg) return;
  result.points = 1;
  TLegendFrame frame;
  frame.topLeft = {g.IPoints[LegendPoint].x, g.IPoints[LegendPoint].y};
  frame.scale = LayerScale(g);
  frame.textHeight = LegendTextHeight(g);
  frame.textWidth = LegendTextWidth(g);
  frame.textSpacing = LegendTextSpacing(g);
  std::vector<int32_t> tooLarge;
  for (const TLegendBlock& block : LayoutLegend(sets, frame, &tooLarge)) {
    // -1: the host's current text kind, and for the free kind 0 its current sizes and colour.
    g.S_Mjs(-1, 0.0, 0.0, 0.0, 0, 0);
    g.S_Text(0, block.textAt.x, block.textAt.y, 1.0, 0.0, block.words);
    const TLineTable& set = sets[static_cast<size_t>(block.lineSet)];
    for (const TLegendRow& row : block.rows) {
      result.segments += QueueRow(g, set.pa[static_cast<size_t>(row.row)], row.pieces);
    }
  }
  // The host shows the last notice line of a reply; it comes after every drawn line.
  if (result.segments > 0 && !tooLarge.empty()) g.S_Comment(LegendLeftOutNotice(tooLarge));
}

}  // namespace

TRunOutcome TForm1::RunLegend(const TRunArguments& args) {
  // An argument that means nothing: the drafter meant something the run cannot tell.
  const bool draw = args.unknownText.empty() && args.utf8Text.empty();
  const auto queue = [&](TJGdata& g, TDrawingResult& result) {
    if (draw) QueueLegend(g, LinTbl, result);
  };
  const auto facts = [&](const TDrawingResult& result) {
    TDrawingFacts f = RunFacts(result);
    f.run = TRunKind::Legend;
    f.pointsNeeded = 1;
    f.unknownText = args.unknownText;
    f.utf8Text = args.utf8Text;
    return f;
  };
  return ReplyRun(queue, facts);
}
