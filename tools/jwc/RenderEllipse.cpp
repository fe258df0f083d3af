// Ellipse geometry of arcs and circular solids: points, sweeps, SVG arc paths and their bounds.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Geometry.h"
#include "RenderDetail.h"

namespace jwcrender {

bool Drawable(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(),
                     [](double v) { return std::isfinite(v) && std::fabs(v) <= RenderMaxCoord; });
}

bool Finite(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

std::optional<Ellipse> MakeEllipse(double cx, double cy, double r, double he, double ka) {
  if (!Drawable({cx, cy, r}) || !Finite({he, ka})) return std::nullopt;
  if (r <= EpsSame || std::fabs(he) <= EpsSame || !Drawable({r * he})) return std::nullopt;
  return Ellipse{{cx, cy}, r, r * he, ka};
}

std::optional<Ellipse> RingInner(const TJwwEntSldD& s) {
  if (!(s.ri < s.cr - EpsSame)) return std::nullopt;
  return MakeEllipse(s.cx, s.cy, s.ri, s.he, s.ka);
}

double SolidSweep(double da) {
  if (std::fabs(da) <= EpsSame || std::fabs(da) >= 360.0 - EpsSame) return 360.0;
  return da;
}

namespace {

// Degrees reduced to (-360, 360), so that huge angles keep their precision in cos and sin.
double Reduced(double deg) { return std::fmod(deg, 360.0); }

double Radians(double deg) { return Reduced(deg) * std::numbers::pi / 180.0; }

}  // namespace

Pt EllipsePoint(const Ellipse& e, double tDeg) {
  const double t = Radians(tDeg), r = Radians(e.rotDeg);
  const double lx = e.a * std::cos(t), ly = e.b * std::sin(t);
  return {e.c.x + lx * std::cos(r) - ly * std::sin(r), e.c.y + lx * std::sin(r) + ly * std::cos(r)};
}

double ArcSweep(double sa, double ea) {
  double d = Reduced(ea) - Reduced(sa);
  if (d < 0.0) d += 360.0;
  if (d < 0.0) d += 360.0;
  if (d <= EpsSame || d >= 360.0 - EpsSame) return 360.0;
  return d;
}

namespace {

int PieceCount(double sweepDeg, double maxPieceDeg) {
  const double n = std::ceil(std::fabs(sweepDeg) / maxPieceDeg);
  return std::clamp(static_cast<int>(n), 1, static_cast<int>(360.0 / maxPieceDeg));
}

void AppendPoint(std::string& d, Pt p) {
  d += SvgNum(p.x);
  d += ' ';
  d += SvgNum(p.y);
}

}  // namespace

std::string ArcPathData(const Ellipse& e, double startDeg, double sweepDeg, char lead) {
  const double sweep = std::clamp(sweepDeg, -360.0, 360.0);
  const int n = PieceCount(sweep, MaxArcPieceDeg);
  const double step = sweep / n;
  // SVG's sweep flag 1 runs towards increasing angles of the user space, which is counter-
  // clockwise here since y points up; a mirrored ellipse (b < 0) runs the other way.
  const bool positive = (step > 0.0) != (e.b < 0.0);
  const std::string arc = std::string(" A ") + SvgNum(std::fabs(e.a)) + ' ' +
                          SvgNum(std::fabs(e.b)) + ' ' + SvgNum(Reduced(e.rotDeg)) + " 0 " +
                          (positive ? "1 " : "0 ");
  std::string d(1, lead);
  d += ' ';
  AppendPoint(d, EllipsePoint(e, startDeg));
  for (int i = 1; i <= n; ++i) {
    d += arc;
    AppendPoint(d, EllipsePoint(e, Reduced(startDeg) + step * i));
  }
  return d;
}

void AddArcBounds(const Ellipse& e, double startDeg, double sweepDeg, Bounds& b) {
  const double sweep = std::clamp(sweepDeg, -360.0, 360.0);
  const int n = PieceCount(sweep, BoundsStepDeg);
  for (int i = 0; i <= n; ++i) b.Add(EllipsePoint(e, Reduced(startDeg) + sweep * i / n));
}

}  // namespace jwcrender
