// The chamfered multi-line construction, points in and pieces out: the offsets of a base line
// joined at the crossings of their lines, corners cut by the chamfer amount; and the lines that
// close the open ends of the rows. Pure geometry: where the points come from (picked points,
// selected lines, a legend's sample) and where the pieces go (RowQueue.h) is the caller's.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <vector>

/// A vertex of an offset polyline.
struct TCrossPoint {
  double x = 0.0;
  double y = 0.0;
};

/// One piece of a drawn row, in output order: offset segment `seg` (1..n-1), or, with
/// `chamfer` set, the chamfer that joins the end of segment `seg` to the next segment.
struct TLinePiece {
  TCrossPoint p1;
  TCrossPoint p2;
  int32_t seg = 0;
  bool chamfer = false;
};

/// Where a row of an open base line begins and ends: the start of its first piece and the end of
/// its last, which no corner ever cuts.
struct TRowEnds {
  TCrossPoint start;
  TCrossPoint end;
};

/// The chamfered offset construction over the points of one base line. The points and the work
/// lists (vertices, lengths, marks) are sized once by SetPoints and reused by every row.
class TMultiLine {
 public:
  /// Takes the points of a base line, any number of them, in order; a point equal to the one
  /// before it (SamePoint) counts once, so that a double click bends nothing. The work lists keep
  /// their room for the next base line.
  void SetPoints(std::span<const TCrossPoint> points);
  /// Number of points taken; a row needs at least 2 to draw anything.
  int32_t PointCount() const { return n_; }
  /// Builds the offset polyline at distance d (drawing units, positive to the left), cuts its
  /// corners by c (drawing units) and hands every segment and chamfer to out, in output order.
  /// Does nothing with fewer than 2 points.
  void MakeRow(double d, double c, const std::function<void(const TLinePiece&)>& out);
  /// The same, every segment and chamfer appended to out.
  void MakeRow(double d, double c, std::vector<TLinePiece>& out);
  /// True when the last point taken equals the first (within EpsSame): a closed polyline.
  bool Closed() const { return closed_; }
  /// Ends of the row at distance d (drawing units) of an open base line: the points where MakeRow
  /// begins its first piece and ends its last, bit for bit. None for a closed polyline, which has
  /// no ends, and with fewer than 2 points.
  std::optional<TRowEnds> RowEnds(double d) const;

 private:
  struct Seg {
    TCrossPoint a;
    TCrossPoint b;
  };
  /// The sine and cosine of an angle met before (key: the angle's bit pattern).
  struct Trig {
    uint64_t key;
    double sin;
    double cos;
  };
  const Trig& TrigOf(double angle) const;
  TCrossPoint PointAt(const TCrossPoint& from, double d, double angle) const;
  bool CutCorner(const TCrossPoint& a1, const TCrossPoint& a2, const TCrossPoint& b1,
                 const TCrossPoint& b2, double c, bool atStart, TLinePiece& cut) const;
  Seg RawOffset(const TCrossPoint& from, const TCrossPoint& to, double d) const;
  void BuildVertices(double d);
  void MarkCorner(int32_t j, int32_t k, double c);
  void MarkCorners(double c);
  template <class Out>
  void EmitPieces(double c, Out&& out) const;

  int32_t n_ = 0;
  bool closed_ = false;
  // Entries beyond n are left from earlier base lines and never read.
  std::vector<TCrossPoint> P_;  // P_[1..n]: the points in use
  std::vector<TCrossPoint> V_;  // V_[1..n]: vertices of the offset polyline
  std::vector<double> L_;       // L_[1..n-1]: segment lengths less the cuts
  std::vector<int32_t> M_;      // M_[1..n-1]: bit 1 cut the start, bit 2 cut the end
  // A drawing has few directions: the sines and cosines of the last angles met are kept, by a
  // hash of the angle, so that a row computes few of them.
  mutable std::array<Trig, 64> trig_ = MakeEmptyTrig();
  static constexpr std::array<Trig, 64> MakeEmptyTrig() {
    std::array<Trig, 64> t{};
    // No angle has this key but a NaN, whose sine and cosine are NaN too.
    for (Trig& e : t)
      e = {~uint64_t{0}, std::numeric_limits<double>::quiet_NaN(),
           std::numeric_limits<double>::quiet_NaN()};
    return t;
  }
};

/// One line across an open end of the rows, from the row with the largest offset to the row with
/// the smallest.
struct TEndLine {
  TCrossPoint p1;
  TCrossPoint p2;
};

/// The lines that close an open base line's ends: one across the rows at its first point, one
/// at its last.
struct TClosingLines {
  TEndLine start;
  TEndLine end;
};

/// The closing lines of the rows drawn at drawnOffsets (drawing units, in any order; an offset
/// that is not a finite number counts as no row) over ml's points: each from the end of the row
/// with the largest offset to the end of the row with the smallest, along the normal of the
/// first (last) segment. None for a closed polyline, with fewer than 2 points, and when the
/// largest and smallest offsets are the same within EpsSame (one row, or rows on one line).
std::optional<TClosingLines> ClosingLines(const TMultiLine& ml,
                                          const std::vector<double>& drawnOffsets);

/// True when both ends of every piece are finite numbers.
bool PiecesFinite(const std::vector<TLinePiece>& pieces);
