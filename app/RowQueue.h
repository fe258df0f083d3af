// What every run that draws rows decides the same way, and the queuing of the construction's
// pieces into the drawing context: the current layer group's scale, a row's size in drawing
// units, the picked points of a drawing run, the attributes queued for a row and for the closing
// lines, and a set's rows along any number of base lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "Context.h"
#include "LineChains.h"
#include "LineSets.h"
#include "MultiLine.h"
#include "TableAllocator.h"

/// Highest indicated-point number the host sends.
inline constexpr int32_t MaxIndPoint = 99;

/// Drawing units per paper millimetre: LGrpScale[CurLGrp]; 1 when the current layer group is
/// outside the table or its scale is not a positive finite number (a host file that says nothing
/// usable about the scale draws paper millimetres at full size rather than at no size).
double LayerScale(const TJGdata& g);

/// A row's offset and chamfer in drawing units.
struct TRowSize {
  double d = 0.0;
  double c = 0.0;
};
/// The row's offset and chamfer in drawing units: as stored, or, for a row in paper millimetres
/// (ZusunF), times scale.
TRowSize RowSize(const TLineRow& row, double scale);

/// The base line of a drawing run: the run of flagged points IPoints[1], IPoints[2], ... up to
/// the first unflagged one, at most count + 1 of them and at most 99 (count <= 0: at most one).
std::vector<TCrossPoint> PickedPoints(const std::vector<TJwwIndPoint>& ipoints, int32_t count);

/// Queues one drawn row: its colour and line type (list positions, mode 1), its width, then one
/// S_Line per piece in order; the number of segments queued (S_Line drops a piece without length
/// or with a number that is not finite).
int32_t QueueRow(TJGdata& g, const TLineRow& row, const std::vector<TLinePiece>& pieces);

/// Several base lines in one table: base k runs over the spans[k].count points from
/// points[spans[k].first] (a chain's span: its closed flag is not read).
struct TBaseLines {
  TLargeTable<TCrossPoint> points;
  TLargeTable<TChainSpan> spans;

  /// Number of base lines.
  size_t Count() const { return spans.size(); }
  /// The points of base k (k < Count()).
  std::span<const TCrossPoint> Base(size_t k) const {
    return std::span<const TCrossPoint>(points).subspan(static_cast<size_t>(spans[k].first),
                                                        static_cast<size_t>(spans[k].count));
  }
  /// Appends a base line.
  void Add(std::span<const TCrossPoint> base) {
    spans.push_back({static_cast<int32_t>(points.size()), static_cast<int32_t>(base.size())});
    points.insert(points.end(), base.begin(), base.end());
  }
};

/// What a run that draws rows found and did, for the message of a run that drew nothing.
struct TDrawingResult {
  int32_t rowsOn = 0;         ///< rows of the set (legend: of every set) whose draw flag is on
  int32_t points = 0;         ///< points taken for the (first) base line; repeats count once
  int32_t segments = 0;       ///< line segments queued, chamfers and closing lines included
  bool replyWritten = false;  ///< the reply was written whole
};

/// Queues the rows of set along every base line of bases: for each row whose draw flag is on, in
/// row order, its attributes and then its pieces along base 0, 1, ...; a row whose offset,
/// chamfer or construction along a base is not a finite number queues nothing along that base
/// (and, along none, not even its attributes). With closeEnds, after the rows, the closing lines
/// of every open base (ClosingLines of the rows drawn along it) in the host's current colour,
/// line type and width. Sizes in paper millimetres are times scale. done receives the rows on
/// and adds the segments queued, also when memory runs out part way (then it throws, with what
/// was queued so far in the context); its points are the caller's.
void QueueSetRows(TJGdata& g, const TLineTable& set, double scale, const TBaseLines& bases,
                  bool closeEnds, TDrawingResult& done);
