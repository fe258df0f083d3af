// The queuing of the multi-line construction's pieces: the scale and the row sizes every run
// takes alike, the picked points of a drawing run, a row's attributes and segments, and the
// closing lines, for one base line or many.
#include "RowQueue.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

bool IsPositiveNumber(double v) { return std::isfinite(v) && v > 0.0; }

/// S_Line of p1-p2; the number of lines it queued (0 when the line had no length).
int32_t QueueLine(TJGdata& g, const TCrossPoint& p1, const TCrossPoint& p2) {
  const int32_t queued = g.t_MemN;
  g.S_Line(p1.x, p1.y, p2.x, p2.y);
  return g.t_MemN - queued;
}

void QueueRowAttributes(TJGdata& g, const TLineRow& row) {
  g.S_Col(row.ColIdx, 1);
  g.S_Ltp(row.LtpIdx, 1);
  g.S_Wid(row.LineWid);
}

int32_t QueuePieces(TJGdata& g, const std::vector<TLinePiece>& pieces) {
  // S_Line drops a segment without length; only what it queued counts as drawn.
  int32_t segments = 0;
  for (const TLinePiece& p : pieces) segments += QueueLine(g, p.p1, p.p2);
  return segments;
}

/// Queues the closing lines in the host's current colour, line type and width (list position 0,
/// width -1), as the host draws its own; the number of lines queued.
int32_t QueueClosingLines(TJGdata& g, const TClosingLines& lines) {
  g.S_Col(0, 1);
  g.S_Ltp(0, 1);
  g.S_Wid(-1);
  return QueueLine(g, lines.start.p1, lines.start.p2) + QueueLine(g, lines.end.p1, lines.end.p2);
}

/// The largest and smallest offset of the rows drawn along one base; NaN while none was.
struct OffsetRange {
  double lo = std::numeric_limits<double>::quiet_NaN();
  double hi = std::numeric_limits<double>::quiet_NaN();
  void Add(double d) {
    lo = std::isnan(lo) ? d : std::min(lo, d);
    hi = std::isnan(hi) ? d : std::max(hi, d);
  }
};

}  // namespace

double LayerScale(const TJGdata& g) {
  const bool known = g.CurLGrp >= 0 && g.CurLGrp < static_cast<int32_t>(g.LGrpScale.size());
  const double scale = known ? g.LGrpScale[static_cast<size_t>(g.CurLGrp)] : 1.0;
  return IsPositiveNumber(scale) ? scale : 1.0;
}

TRowSize RowSize(const TLineRow& row, double scale) {
  if (!row.ZusunF) return {row.Dist, row.Chamfer};
  // Paper millimetres become drawing units at the current layer group's scale.
  return {row.Dist * scale, row.Chamfer * scale};
}

std::vector<TCrossPoint> PickedPoints(const std::vector<TJwwIndPoint>& ipoints, int32_t count) {
  // Never more than the host's 99 points or the table's entries, however large count is.
  const int64_t wanted = std::max<int64_t>(int64_t{count} + 1, 0);
  const int64_t limit =
      std::min<int64_t>({wanted, MaxIndPoint, static_cast<int64_t>(ipoints.size()) - 1});
  std::vector<TCrossPoint> points;
  for (int64_t j = 1; j <= limit && ipoints[static_cast<size_t>(j)].flg; ++j) {
    points.push_back({ipoints[static_cast<size_t>(j)].x, ipoints[static_cast<size_t>(j)].y});
  }
  return points;
}

int32_t QueueRow(TJGdata& g, const TLineRow& row, const std::vector<TLinePiece>& pieces) {
  QueueRowAttributes(g, row);
  return QueuePieces(g, pieces);
}

void QueueSetRows(TJGdata& g, const TLineTable& set, double scale, const TBaseLines& bases,
                  bool closeEnds, TDrawingResult& done) {
  done.rowsOn = 0;
  for (int32_t r = 1; r <= LineRowCount; ++r) {
    if (set.pa[static_cast<size_t>(r)].DrawF) ++done.rowsOn;
  }
  TMultiLine ml;
  if (bases.Count() == 1) ml.SetPoints(bases.Base(0));
  std::vector<OffsetRange> drawn(closeEnds ? bases.Count() : 0);
  std::vector<TLinePiece> pieces;
  for (int32_t r = 1; r <= LineRowCount; ++r) {
    const TLineRow& row = set.pa[static_cast<size_t>(r)];
    if (!row.DrawF) continue;
    const TRowSize size = RowSize(row, scale);
    if (!std::isfinite(size.d) || !std::isfinite(size.c)) continue;
    bool attributes = false;
    for (size_t k = 0; k < bases.Count(); ++k) {
      if (bases.Count() > 1) ml.SetPoints(bases.Base(k));
      pieces.clear();
      ml.MakeRow(size.d, size.c, pieces);
      // A row whose construction overflows (huge offsets or points) draws nothing along this
      // base, rather than lines with a corner moved to the origin.
      if (!PiecesFinite(pieces)) continue;
      if (!attributes) QueueRowAttributes(g, row);
      attributes = true;
      const int32_t lines = QueuePieces(g, pieces);
      done.segments += lines;
      if (closeEnds && lines > 0) drawn[k].Add(size.d);
    }
  }
  for (size_t k = 0; k < drawn.size(); ++k) {
    if (std::isnan(drawn[k].lo)) continue;
    if (bases.Count() > 1) ml.SetPoints(bases.Base(k));
    const std::optional<TClosingLines> lines = ClosingLines(ml, {drawn[k].lo, drawn[k].hi});
    if (lines) done.segments += QueueClosingLines(g, *lines);
  }
}
