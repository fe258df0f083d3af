// Bounds of a drawing: the box around everything the picture draws of a drawing context, and
// the text measures that the bounds and the drawing share.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Geometry.h"
#include "RenderDetail.h"
#include "Utf.h"

namespace jwcrender {

// A layer group outside LGrpScale, or a scale that is zero, negative or not finite, counts as
// scale 1, so the text still gets a size: mh 3 at scale 100 gives 300, at scale 0 it gives 3.
double TextHeight(const TJGdata& g, const TJwwEntText& t) {
  const bool known = t.att.LGrp >= 0 && static_cast<size_t>(t.att.LGrp) < g.LGrpScale.size();
  double scale = known ? g.LGrpScale[static_cast<size_t>(t.att.LGrp)] : 1.0;
  if (!(std::isfinite(scale) && scale > 0.0)) scale = 1.0;
  const double h = t.mh * scale;
  return Drawable({h}) && h > 0.0 ? h : 0.0;
}

double TextAngleDeg(const TJwwEntText& t) {
  if (!Finite({t.x2, t.y2})) return 0.0;
  // A vector this short has no usable direction, so the text is taken as horizontal.
  if (std::fabs(t.x2) <= EpsSame && std::fabs(t.y2) <= EpsSame) return 0.0;
  return std::atan2(t.y2, t.x2) * 180.0 / std::numbers::pi;
}

double TextWidthEm(std::u16string_view s) {
  double em = 0.0;
  for (char16_t c : s) {
    // The high surrogate before it has already counted 1.0 for the whole character.
    if (IsLowSurrogate(c)) continue;  // second half of a surrogate pair
    // ASCII and half-width katakana are narrow: one letter, one half-width kana and one kanji give
    // 0.6 + 0.6 + 1.0 = 2.2.
    em += c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F) ? 0.6 : 1.0;
  }
  return em;
}

// A negative EntN is raised to 0 before the cast, which would otherwise turn it into a huge count.
// EntN 5 over 3 entries gives 3.
size_t OrderCount(const TJGdata& g) {
  return std::min(static_cast<size_t>(std::max(g.EntN, 0)), g.EntNo.size());
}

namespace {

void AddText(const TJGdata& g, const TJwwEntText& t, Bounds& b) {
  if (!Drawable({t.x1, t.y1})) return;
  b.Add({t.x1, t.y1});
  const double h = TextHeight(g, t);
  // The height alone may reach RenderMaxCoord, so its product with the width is capped again.
  const double len = std::min(h * TextWidthEm(t.st), RenderMaxCoord);
  const double a = TextAngleDeg(t) * std::numbers::pi / 180.0;
  const double ux = std::cos(a), uy = std::sin(a);
  // The box of the text: along its baseline by its approximate length, up by its height.
  b.Add({t.x1 + ux * len, t.y1 + uy * len});
  // (-uy, ux) is the baseline direction turned a quarter counter-clockwise: up for a text at 0
  // degrees, left for one at 90. With height 0 all four corners fall on the start point.
  b.Add({t.x1 - uy * h, t.y1 + ux * h});
  b.Add({t.x1 + ux * len - uy * h, t.y1 + uy * len + ux * h});
}

void AddLine(const TJwwEntLine& l, Bounds& b) {
  if (!Drawable({l.x1, l.y1, l.x2, l.y2})) return;
  b.Add({l.x1, l.y1});
  b.Add({l.x2, l.y2});
}

void AddEllipse(double cx, double cy, double r, double he, double ka, double sa, double sweep,
                Bounds& b) {
  const auto e = MakeEllipse(cx, cy, r, he, ka);
  if (e && Finite({sa, sweep})) AddArcBounds(*e, sa, sweep, b);
}

// Adds the points given as x, y pairs, all or none.
void AddPoints(std::initializer_list<double> xy, Bounds& b) {
  if (!Drawable(xy)) return;
  const double* p = xy.begin();
  for (size_t i = 0; i + 1 < xy.size(); i += 2) b.Add({p[i], p[i + 1]});
}

// Adds one entity; overloaded on its record type.
struct BoundsOf {
  // VisitEntity picks the overload by the table's record type; the kind number passed first is
  // ignored, so kinds that share a record type get the same bounds.
  const TJGdata& g;
  Bounds& b;
  void operator()(int32_t, const TJwwEntLine& l) { AddLine(l, b); }
  void operator()(int32_t, const TJwwEntCircle& c) {
    AddEllipse(c.cx, c.cy, c.cr, 1, 0, 0, 360, b);
  }
  void operator()(int32_t, const TJwwEntArc& a) {
    // Tested ahead of ArcSweep, because AddEllipse sees only the sweep computed from ea, not ea
    // itself.
    if (Finite({a.sa, a.ea}))
      AddEllipse(a.cx, a.cy, a.cr, a.he, a.ka, a.sa, ArcSweep(a.sa, a.ea), b);
  }
  void operator()(int32_t, const TJwwEntText& t) { AddText(g, t, b); }
  void operator()(int32_t, const TJwwEntPnt& p) { AddPoints({p.px, p.py}, b); }
  void operator()(int32_t, const TJwwEntMark& m) { AddPoints({m.px, m.py}, b); }
  // Line and text are judged separately, so a text that cannot be drawn does not drop its line.
  void operator()(int32_t, const TJwwEntDim& d) {
    AddLine(d.lin, b);
    AddText(g, d.txt, b);
  }
  void operator()(int32_t, const TJwwEntBlk& k) { AddPoints({k.px, k.py}, b); }
  void operator()(int32_t, const TJwwEntSld2& s) { AddPoints({s.x1, s.y1, s.x2, s.y2}, b); }
  void operator()(int32_t, const TJwwEntSld3& s) {
    AddPoints({s.x1, s.y1, s.x2, s.y2, s.x3, s.y3}, b);
  }
  void operator()(int32_t, const TJwwEntSld4& s) {
    AddPoints({s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4}, b);
  }
  void operator()(int32_t, const TJwwEntSldC& s) {
    if (Finite({s.da})) AddEllipse(s.cx, s.cy, s.cr, s.he, s.ka, s.sa, SolidSweep(s.da), b);
  }
  // A ring without a valid inner ellipse adds nothing; otherwise the outer ellipse alone sets the
  // box.
  void operator()(int32_t, const TJwwEntSldD& s) {
    if (Finite({s.da}) && RingInner(s))
      AddEllipse(s.cx, s.cy, s.cr, s.he, s.ka, s.sa, SolidSweep(s.da), b);
  }
};

}  // namespace

// Goes through the order table, so a record that no entry names does not widen the box.
void AddEntityBounds(const TJGdata& g, Bounds& b) {
  BoundsOf add{g, b};
  const size_t n = OrderCount(g);
  for (size_t i = 0; i < n; ++i) VisitEntity(g, g.EntNo[i].yn, g.EntNo[i].no, add);
}

void AddPointBounds(const TJGdata& g, Bounds& b) {
  // Slot 0 is skipped and slots end at 99, the same range DrawPointCrosses uses; change both
  // together or crosses may fall outside the view.
  const size_t n = std::min<size_t>(g.IPoints.size(), 100);
  for (size_t i = 1; i < n; ++i) {
    const TJwwIndPoint& p = g.IPoints[i];
    if (p.flg && Drawable({p.x, p.y})) b.Add({p.x, p.y});
  }
}

}  // namespace jwcrender
