// The geometry primitives (direction angle, distance, tolerant equality, the crossing of two
// lines and the chamfer points at that crossing) and the tolerances they use, as named constants.
#pragma once

#include <cmath>
#include <cstdint>

// Coordinates are drawing units; angles are radians counter-clockwise from the positive x axis.

/// A vector whose two components are both below this in magnitude is a null vector.
inline constexpr double EpsNullVec = 1e-14;
/// Tolerance for equal values and equal points (inclusive), in drawing units.
inline constexpr double EpsSame = 1e-10;
/// Grid of LineCross's zero tests, and the margin of its inside-segment test.
inline constexpr double EpsZero = 1e-8;
/// Just below a full turn: added to a negative angle so that VecAngle stays below 2*pi.
inline constexpr double FullTurn = 6.28318530717958;

/// Direction angle of (dx, dy) in [0, FullTurn); 0 for a null vector and for angles within EpsSame
/// of 0.
double VecAngle(double dx, double dy);
/// Distance between (x1, y1) and (x2, y2).
double PointDist(double x1, double y1, double x2, double y2);
/// |a - b| <= EpsSame.
inline bool SameVal(double a, double b) { return std::fabs(a - b) <= EpsSame; }
/// Both coordinates differ by at most EpsSame.
inline bool SamePoint(double x1, double y1, double x2, double y2) {
  return std::fabs(x2 - x1) <= EpsSame && std::fabs(y2 - y1) <= EpsSame;
}
/// Crossing of the lines through segments A and B: 0 parallel (px, py untouched), 1 on both
/// segments (widened by EpsZero), 2 outside at least one of them.
int32_t LineCross(double ax1, double ay1, double ax2, double ay2, double bx1, double by1,
                  double bx2, double by2, double& px, double& py);
/// The corner of segments A and B that ChamferPoints cuts: the crossing (x, y) of their lines and
/// the direction angles of A and B (VecAngle). False, with nothing set, for a null segment or
/// parallel lines.
bool ChamferCorner(double ax1, double ay1, double ax2, double ay2, double bx1, double by1,
                   double bx2, double by2, double& x, double& y, double& angleA, double& angleB);
/// The four points at distance d from the crossing X of A's and B's lines: against A, along A,
/// against B, along B. False, with all four (0, 0), for a null segment or parallel lines.
bool ChamferPoints(double ax1, double ay1, double ax2, double ay2, double bx1, double by1,
                   double bx2, double by2, double d, double& p1x, double& p1y, double& p2x,
                   double& p2y, double& p3x, double& p3y, double& p4x, double& p4y);
