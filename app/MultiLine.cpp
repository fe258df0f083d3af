// The chamfered multi-line construction: the offsets of a base line joined at the crossings of
// their lines, corners cut by the chamfer amount, handed out piece by piece; and the lines that
// close the open ends of the rows.
#include "MultiLine.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <vector>

#include "Geometry.h"

namespace {

/// Bits of a segment's mark.
constexpr int32_t CutStart = 1;
constexpr int32_t CutEnd = 2;

}  // namespace

void TMultiLine::SetPoints(std::span<const TCrossPoint> points) {
  // The lists only ever grow: a row writes every entry it reads (1 .. n) before reading it.
  const size_t room = points.size() + 1;
  if (P_.size() < room) {
    P_.resize(room);
    V_.resize(room);
    L_.resize(room);
    M_.resize(room);
  }
  size_t n = 0;
  for (const TCrossPoint& p : points) {
    // A point equal to the one before it (a double click, a vertex met twice) counts once: as a
    // segment of no length it bent the rows at that point.
    if (n > 0 && SamePoint(P_[n].x, P_[n].y, p.x, p.y)) continue;
    P_[++n] = p;
  }
  n_ = static_cast<int32_t>(n);
  closed_ = n_ >= 2 && SamePoint(P_[n].x, P_[n].y, P_[1].x, P_[1].y);
}

const TMultiLine::Trig& TMultiLine::TrigOf(double angle) const {
  const auto key = std::bit_cast<uint64_t>(angle);
  uint64_t h = (key ^ (key >> 29)) * 0xBF58476D1CE4E5B9u;
  h ^= h >> 32;
  Trig& t = trig_[static_cast<size_t>(h >> 58)];
  if (t.key != key) t = {key, std::sin(angle), std::cos(angle)};
  return t;
}

TCrossPoint TMultiLine::PointAt(const TCrossPoint& from, double d, double angle) const {
  // As PointAt of the chamfer points: from + d (cos, sin) of angle.
  const Trig& t = TrigOf(angle);
  return {from.x + d * t.cos, from.y + d * t.sin};
}

bool TMultiLine::CutCorner(const TCrossPoint& a1, const TCrossPoint& a2, const TCrossPoint& b1,
                           const TCrossPoint& b2, double c, bool atStart, TLinePiece& cut) const {
  // The points of ChamferPoints that a cut uses: along A for a cut start, against A and along B
  // for a cut end (segment A's new end, and the chamfer's end on B).
  TCrossPoint x;
  double angleA = 0;
  double angleB = 0;
  if (!ChamferCorner(a1.x, a1.y, a2.x, a2.y, b1.x, b1.y, b2.x, b2.y, x.x, x.y, angleA, angleB)) {
    return false;
  }
  if (atStart) {
    cut.p1 = PointAt(x, c, angleA);
  } else {
    cut.p1 = PointAt(x, c, angleA + std::numbers::pi);
    cut.p2 = PointAt(x, c, angleB);
  }
  return true;
}

TMultiLine::Seg TMultiLine::RawOffset(const TCrossPoint& from, const TCrossPoint& to,
                                      double d) const {
  const Trig& t = TrigOf(VecAngle(to.x - from.x, to.y - from.y));
  // The left normal (-sin a, cos a) is (cos, sin) of a + pi/2 without the rounding of pi/2, so
  // an axis-parallel segment gets an offset with an exact zero component.
  const double ox = -d * t.sin;
  const double oy = d * t.cos;
  return {{from.x + ox, from.y + oy}, {to.x + ox, to.y + oy}};
}

void TMultiLine::BuildVertices(double d) {
  const Seg first = RawOffset(P_[1], P_[2], d);
  V_[1] = first.a;
  Seg prev = first;
  for (int32_t j = 2; j <= n_ - 1; ++j) {
    const Seg cur = RawOffset(P_[static_cast<size_t>(j)], P_[static_cast<size_t>(j + 1)], d);
    TCrossPoint x = cur.a;
    // Parallel neighbours (straight on, or turning back) meet at the start of the later one.
    if (LineCross(cur.a.x, cur.a.y, cur.b.x, cur.b.y, prev.a.x, prev.a.y, prev.b.x, prev.b.y, x.x,
                  x.y) <= 0) {
      x = cur.a;
    }
    V_[static_cast<size_t>(j)] = x;
    prev = cur;
  }
  V_[static_cast<size_t>(n_)] = prev.b;
  if (!closed_) return;
  // Closing corner: the first offset against the offset of the last point back to the first.
  const Seg closing = RawOffset(P_[static_cast<size_t>(n_ - 1)], P_[1], d);
  TCrossPoint x;
  if (LineCross(first.a.x, first.a.y, first.b.x, first.b.y, closing.a.x, closing.a.y, closing.b.x,
                closing.b.y, x.x, x.y) > 0) {
    V_[1] = x;
    V_[static_cast<size_t>(n_)] = x;
  }
}

void TMultiLine::MarkCorner(int32_t j, int32_t k, double c) {
  // Lengths as reduced by earlier corners: a segment is cut at both ends only when it is longer
  // than about twice the chamfer amount.
  auto& lj = L_[static_cast<size_t>(j)];
  auto& lk = L_[static_cast<size_t>(k)];
  if (!(lj > c + EpsSame && lk > c + EpsSame)) return;
  M_[static_cast<size_t>(j)] |= CutEnd;
  lj -= c;
  M_[static_cast<size_t>(k)] |= CutStart;
  lk -= c;
}

void TMultiLine::MarkCorners(double c) {
  for (int32_t j = 1; j <= n_ - 1; ++j) {
    const auto& a = V_[static_cast<size_t>(j)];
    const auto& b = V_[static_cast<size_t>(j + 1)];
    L_[static_cast<size_t>(j)] = PointDist(a.x, a.y, b.x, b.y);
    M_[static_cast<size_t>(j)] = 0;
  }
  for (int32_t j = 1; j <= n_ - 2; ++j) MarkCorner(j, j + 1, c);
  if (closed_) MarkCorner(n_ - 1, 1, c);
}

template <class Out>
void TMultiLine::EmitPieces(double c, Out&& out) const {
  const auto v = [this](int32_t j) { return V_[static_cast<size_t>(j)]; };
  for (int32_t j = 1; j <= n_ - 1; ++j) {
    TCrossPoint s = v(j);
    TCrossPoint e = v(j + 1);
    TLinePiece cut;
    const int32_t mark = M_[static_cast<size_t>(j)];
    if ((mark & CutStart) != 0) {
      const int32_t p = j == 1 ? n_ - 1 : j - 1;
      if (CutCorner(s, e, v(p), v(p + 1), c, true, cut)) s = cut.p1;
    }
    bool chamfer = false;
    TCrossPoint chamferEnd;
    if ((mark & CutEnd) != 0) {
      const int32_t q = j == n_ - 1 ? 1 : j + 1;
      if (CutCorner(s, e, v(q), v(q + 1), c, false, cut)) {
        e = cut.p1;
        chamferEnd = cut.p2;
        chamfer = true;
      }
    }
    out(TLinePiece{s, e, j, false});
    if (chamfer) out(TLinePiece{e, chamferEnd, j, true});
  }
}

void TMultiLine::MakeRow(double d, double c, const std::function<void(const TLinePiece&)>& out) {
  if (n_ < 2) return;
  BuildVertices(d);
  MarkCorners(c);
  EmitPieces(c, out);
}

void TMultiLine::MakeRow(double d, double c, std::vector<TLinePiece>& out) {
  if (n_ < 2) return;
  BuildVertices(d);
  MarkCorners(c);
  EmitPieces(c, [&out](const TLinePiece& p) { out.push_back(p); });
}

std::optional<TRowEnds> TMultiLine::RowEnds(double d) const {
  if (n_ < 2 || closed_) return std::nullopt;
  // The same raw offsets as BuildVertices takes V[1] and V[n] from; in an open polyline no corner
  // cuts the first segment's start or the last one's end.
  const Seg first = RawOffset(P_[1], P_[2], d);
  const Seg last = RawOffset(P_[static_cast<size_t>(n_ - 1)], P_[static_cast<size_t>(n_)], d);
  return TRowEnds{first.a, last.b};
}

std::optional<TClosingLines> ClosingLines(const TMultiLine& ml,
                                          const std::vector<double>& drawnOffsets) {
  std::optional<double> lo;
  std::optional<double> hi;
  for (const double d : drawnOffsets) {
    if (!std::isfinite(d)) continue;
    if (!lo || d < *lo) lo = d;
    if (!hi || d > *hi) hi = d;
  }
  // One row, or rows on one line: nothing lies between them to close.
  if (!lo || SameVal(*lo, *hi)) return std::nullopt;
  const std::optional<TRowEnds> outer = ml.RowEnds(*hi);
  const std::optional<TRowEnds> inner = ml.RowEnds(*lo);
  if (!outer || !inner) return std::nullopt;
  return TClosingLines{{outer->start, inner->start}, {outer->end, inner->end}};
}

bool PiecesFinite(const std::vector<TLinePiece>& pieces) {
  return std::all_of(pieces.begin(), pieces.end(), [](const TLinePiece& p) {
    return std::isfinite(p.p1.x) && std::isfinite(p.p1.y) && std::isfinite(p.p2.x) &&
           std::isfinite(p.p2.y);
  });
}
