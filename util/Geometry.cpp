// The geometry primitives (direction angle, distance, tolerant equality, the crossing of
// two lines and the chamfer points at that crossing), with the tolerances named in Geometry.h.
#include "Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

/// Grid zero test: Int(v / EpsZero + 0.5) == 0 with Int cutting towards zero, which holds
/// exactly for -1.5 * EpsZero < v < 0.5 * EpsZero: a lopsided window, kept so that drawings come
/// out exactly as the host's users know them.
bool GridZero(double v) {
  // trunc(q) == 0 exactly when |q| < 1 (never for a NaN or an infinity).
  return std::fabs(v / EpsZero + 0.5) < 1;
}

/// lo - EpsZero <= v <= hi + EpsZero, with lo and hi in either order.
bool WithinWidened(double v, double a, double b) {
  return std::min(a, b) - EpsZero <= v && v <= std::max(a, b) + EpsZero;
}

/// The point at distance d from (x, y) in direction angle.
void PointAt(double x, double y, double d, double angle, double& px, double& py) {
  px = x + d * std::cos(angle);
  py = y + d * std::sin(angle);
}

}  // namespace

double VecAngle(double dx, double dy) {
  if (std::fabs(dx) < EpsNullVec && std::fabs(dy) < EpsNullVec) return 0;
  const double t = std::atan2(dy, dx);
  // A small negative angle becomes 0, not an angle just below a full turn.
  if (SameVal(t, 0)) return 0;
  return t < 0 ? t + FullTurn : t;
}

double PointDist(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  return std::sqrt(dx * dx + dy * dy);
}

int32_t LineCross(double ax1, double ay1, double ax2, double ay2, double bx1, double by1,
                  double bx2, double by2, double& px, double& py) {
  const bool aVertical = GridZero(ax1 - ax2);
  const bool bVertical = GridZero(bx1 - bx2);
  if (aVertical && bVertical) return 0;
  double x = 0;
  double y = 0;
  if (aVertical) {
    const double mB = (by2 - by1) / (bx2 - bx1);
    x = ax1;
    y = (ax1 - bx1) * mB + by1;
  } else if (bVertical) {
    const double mA = (ay2 - ay1) / (ax2 - ax1);
    x = bx1;
    y = (bx1 - ax1) * mA + ay1;
  } else {
    const double mA = (ay2 - ay1) / (ax2 - ax1);
    const double cA = ay1 - mA * ax1;
    const double mB = (by2 - by1) / (bx2 - bx1);
    const double cB = by1 - mB * bx1;
    if (GridZero(mA - mB)) return 0;  // parallel
    x = (cB - cA) / (mA - mB);
    y = mA * x + cA;
  }
  px = x;
  py = y;
  const bool onA = WithinWidened(x, ax1, ax2) && WithinWidened(y, ay1, ay2);
  const bool onB = WithinWidened(x, bx1, bx2) && WithinWidened(y, by1, by2);
  return onA && onB ? 1 : 2;
}

bool ChamferCorner(double ax1, double ay1, double ax2, double ay2, double bx1, double by1,
                   double bx2, double by2, double& x, double& y, double& angleA, double& angleB) {
  if (SamePoint(ax1, ay1, ax2, ay2) || SamePoint(bx1, by1, bx2, by2)) return false;
  double cx = 0;
  double cy = 0;
  if (LineCross(ax1, ay1, ax2, ay2, bx1, by1, bx2, by2, cx, cy) == 0) return false;
  x = cx;
  y = cy;
  angleA = VecAngle(ax2 - ax1, ay2 - ay1);
  angleB = VecAngle(bx2 - bx1, by2 - by1);
  return true;
}

bool ChamferPoints(double ax1, double ay1, double ax2, double ay2, double bx1, double by1,
                   double bx2, double by2, double d, double& p1x, double& p1y, double& p2x,
                   double& p2y, double& p3x, double& p3y, double& p4x, double& p4y) {
  p1x = p1y = p2x = p2y = p3x = p3y = p4x = p4y = 0;
  double x = 0;
  double y = 0;
  double aA = 0;
  double aB = 0;
  if (!ChamferCorner(ax1, ay1, ax2, ay2, bx1, by1, bx2, by2, x, y, aA, aB)) return false;
  constexpr double kPi = std::numbers::pi;
  PointAt(x, y, d, aA + kPi, p1x, p1y);
  PointAt(x, y, d, aA, p2x, p2y);
  PointAt(x, y, d, aB + kPi, p3x, p3y);
  PointAt(x, y, d, aB, p4x, p4y);
  return true;
}
