// Chains turned by the picked point: the side of the nearest segment for an open chain, inside
// or outside by the even-odd rule and the sign of the area for a closed one.
#include "ChainOrientation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Geometry.h"

namespace {

/// Squared distance from p to the segment a-b.
double SegmentDist2(const TCrossPoint& p, const TCrossPoint& a, const TCrossPoint& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  const double t =
      len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
  const double ex = a.x + t * dx - p.x;
  const double ey = a.y + t * dy - p.y;
  return ex * ex + ey * ey;
}

/// Index of the segment v[i]-v[i+1] nearest to p; the first of equally near ones.
size_t NearestSegment(const TCrossPoint* v, size_t count, const TCrossPoint& p) {
  size_t best = 0;
  double bestDist2 = SegmentDist2(p, v[0], v[1]);
  for (size_t i = 1; i + 1 < count; ++i) {
    const double d2 = SegmentDist2(p, v[i], v[i + 1]);
    if (d2 < bestDist2) {
      best = i;
      bestDist2 = d2;
    }
  }
  return best;
}

/// Which side of the line through a and b p lies on: 1 left, -1 right, 0 on it (within EpsSame).
int Side(const TCrossPoint& a, const TCrossPoint& b, const TCrossPoint& p) {
  const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
  if (std::fabs(cross) <= EpsSame * std::hypot(b.x - a.x, b.y - a.y)) return 0;
  return cross > 0 ? 1 : -1;
}

/// Whether p lies inside the closed polyline v[0..count-1] (last point = first), even-odd rule.
bool InsideEvenOdd(const TCrossPoint* v, size_t count, const TCrossPoint& p) {
  bool inside = false;
  for (size_t i = 0; i + 1 < count; ++i) {
    const TCrossPoint& a = v[i];
    const TCrossPoint& b = v[i + 1];
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) {
      inside = !inside;
    }
  }
  return inside;
}

/// Twice the signed area of the closed polyline v[0..count-1]: positive counter-clockwise. Taken
/// about the first vertex, so that far-off coordinates lose no digits.
double TwiceArea(const TCrossPoint* v, size_t count) {
  double sum = 0;
  for (size_t i = 1; i + 2 < count; ++i) {
    sum += (v[i].x - v[0].x) * (v[i + 1].y - v[0].y) - (v[i + 1].x - v[0].x) * (v[i].y - v[0].y);
  }
  return sum;
}

bool NeedsReversal(const TCrossPoint* v, size_t count, bool closed, const TCrossPoint& pick) {
  const size_t k = NearestSegment(v, count, pick);
  if (!closed) return Side(v[k], v[k + 1], pick) < 0;
  // On the chain itself the even-odd rule says nothing.
  if (SegmentDist2(pick, v[k], v[k + 1]) <= EpsSame * EpsSame) return false;
  const double area = TwiceArea(v, count);
  if (area == 0) return false;
  return InsideEvenOdd(v, count, pick) ? area < 0 : area > 0;
}

template <class Chains>
Chains Orient(Chains chains, const TCrossPoint& pick) {
  if (!std::isfinite(pick.x) || !std::isfinite(pick.y)) return chains;
  for (const TChainSpan& s : chains.spans) {
    if (s.count < 2) continue;
    TCrossPoint* v = chains.points.data() + s.first;
    const size_t count = static_cast<size_t>(s.count);
    if (NeedsReversal(v, count, s.closed, pick)) std::reverse(v, v + count);
  }
  return chains;
}

}  // namespace

TChains OrientChains(TChains chains, const TCrossPoint& pick) {
  return Orient(std::move(chains), pick);
}

TChainTable OrientChains(TChainTable chains, const TCrossPoint& pick) {
  return Orient(std::move(chains), pick);
}
