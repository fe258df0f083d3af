// Drawing of entities: each entity of a drawing context as SVG elements in drawing units,
// inside the group that maps them to the picture.
#include <algorithm>
#include <cmath>

#include "Geometry.h"
#include "RenderDetail.h"

namespace jwcrender {

namespace {

// Turns the entities of an exchange file into SVG elements. DrawEntities walks the order table and
// sends each run of lines sharing a curve number to Painter::Curve as one path; other entries go
// through VisitEntity to the Painter overload for their type. Everything is appended to one
// SvgWriter in table order, so later entities paint over earlier ones. Positions stay in drawing
// units, while sizes meant in pixels pass through View::Units first. Coordinates that fail the
// Drawable or MakeEllipse checks are skipped before they reach the writer, and a group is closed
// by the method that opened it.
std::string Translate(double x, double y) {
  return "translate(" + SvgNum(x) + " " + SvgNum(y) + ")";
}

// Text is written upright: the group flips y, so each text flips it back.
std::string TextTransform(double x, double y, double angleDeg) {
  return Translate(x, y) + " rotate(" + SvgNum(angleDeg) + ") scale(1 -1)";
}

// Adds one "x,y" pair, with a space before it only when s already holds something, so three calls
// give "0,0 10,0 10,5".
void AppendXY(std::string& s, double x, double y) {
  if (!s.empty()) s += ' ';
  s += SvgNum(x);
  s += ',';
  s += SvgNum(y);
}

// Paints entities of one drawing context; called by VisitEntity once per entity.
struct Painter {
  const TJGdata& g;
  const View& v;
  // When set, BeforeStroke and BeforeFill replace every colour the entities carry; shapes, widths
  // and dashes stay the same.
  bool grey;
  SvgWriter& w;

  std::string LineColor(int32_t col) const {
    return grey ? BeforeStroke : SvgColor(g.GetColorDisp(col));
  }
  // The solid's own color counts only when att.Col is 10: then 255 gives "#ff0000", and a value
  // outside 0 to 0xFFFFFF gives black. For another Col the display colour of that number is used.
  std::string SolidColor(const TJwwEntAttr& att, int32_t color) const {
    return grey ? BeforeFill : SvgColor(SolidRgb(g, att, color));
  }
  // Patterns are kept in pixels and converted one by one, because the enclosing group scales dash
  // lengths along with the coordinates. A line type without a pattern, such as 1, yields "none",
  // which SVG draws solid.
  std::string Dashes(int32_t ltp) const {
    const std::vector<double> pattern = DashPattern(ltp);
    if (pattern.empty()) return "none";
    std::string s;
    for (double px : pattern) {
      if (!s.empty()) s += ' ';
      s += SvgNum(v.Units(px));
    }
    return s;
  }
  void AddStroke(SvgAttrs& a, const TJwwEntAttr& att) const {
    // SVG fills shapes with black by default, so an open arc or polyline would show as a filled
    // area without this.
    a.emplace_back("fill", "none");
    a.emplace_back("stroke", LineColor(att.Col));
    a.emplace_back("stroke-width", v.Units(StrokePx(att.Wid)));
    a.emplace_back("stroke-dasharray", Dashes(att.Ltp));
  }
  void AddFill(SvgAttrs& a, const TJwwEntAttr& att, int32_t color) const {
    a.emplace_back("fill", SolidColor(att, color));
    a.emplace_back("stroke", "none");
  }

  void Line(const TJwwEntLine& l, const char* cls) const {
    if (!Drawable({l.x1, l.y1, l.x2, l.y2})) return;
    SvgAttrs a{{"class", cls}, {"x1", l.x1}, {"y1", l.y1}, {"x2", l.x2}, {"y2", l.y2}};
    AddStroke(a, l.att);
    w.Leaf("line", a);
  }
  void Text(const TJwwEntText& t, const char* cls) const {
    if (!Drawable({t.x1, t.y1})) return;
    double h = TextHeight(g, t);
    // A height of zero or less would make the text invisible, so it falls back to a fixed size on
    // the picture.
    if (h <= 0.0) h = v.Units(DefaultTextPx);
    // The attribute xml:space keeps leading and repeated spaces, which SVG would otherwise
    // collapse.
    w.TextElement("text",
                  {{"class", cls},
                   {"transform", TextTransform(t.x1, t.y1, TextAngleDeg(t))},
                   {"font-size", h},
                   {"font-family", FontFamily},
                   {"fill", LineColor(t.att.Col)},
                   {"xml:space", "preserve"}},
                  t.st);
  }
  // The ratio he gives the second half-axis as r * he, and ka tilts the ellipse. A radius or ratio
  // near zero makes MakeEllipse return nothing, and the arc is dropped.
  void Arc(const TJwwEntAttr& att, double cx, double cy, double r, double he, double ka, double sa,
           double sweep, const char* cls) const {
    const auto e = MakeEllipse(cx, cy, r, he, ka);
    if (!e || !Finite({sa, sweep})) return;
    SvgAttrs a{{"class", cls}, {"d", ArcPathData(*e, sa, sweep, 'M')}};
    AddStroke(a, att);
    w.Leaf("path", a);
  }

  void operator()(int32_t, const TJwwEntLine& l) const { Line(l, "line"); }
  void operator()(int32_t, const TJwwEntCircle& c) const {
    // Called only as a check: with ratio 1 and no tilt it rejects a radius near zero and
    // coordinates out of range, by the same rules as for arcs.
    if (!MakeEllipse(c.cx, c.cy, c.cr, 1.0, 0.0)) return;
    SvgAttrs a{{"class", "circle"}, {"cx", c.cx}, {"cy", c.cy}, {"r", c.cr}};
    AddStroke(a, c.att);
    w.Leaf("circle", a);
  }
  void operator()(int32_t, const TJwwEntArc& a) const {
    if (!Finite({a.sa, a.ea})) return;
    // ArcSweep turns the two angles into a positive sweep: 350 to 10 gives 20, and equal angles
    // give the full 360.
    Arc(a.att, a.cx, a.cy, a.cr, a.he, a.ka, a.sa, ArcSweep(a.sa, a.ea), "arc");
  }
  void operator()(int32_t, const TJwwEntText& t) const { Text(t, "text"); }
  void operator()(int32_t, const TJwwEntPnt& p) const {
    if (!Drawable({p.px, p.py})) return;
    w.Leaf("circle", {{"class", "point"},
                      {"cx", p.px},
                      {"cy", p.py},
                      {"r", v.Units(PointPx)},
                      {"fill", LineColor(p.att.Col)},
                      {"stroke", "none"}});
  }
  void operator()(int32_t, const TJwwEntMark& m) const;
  // Line and Text each check their own coordinates, so one part can be left out while the other is
  // drawn; the group is written in either case.
  void operator()(int32_t, const TJwwEntDim& d) const {
    w.Open("g", {{"class", "dim"}});
    Line(d.lin, "dim-line");
    Text(d.txt, "dim-text");
    w.Close();
  }
  void operator()(int32_t, const TJwwEntBlk& k) const;
  void operator()(int32_t, const TJwwEntSld2& s) const {
    if (!Drawable({s.x1, s.y1, s.x2, s.y2})) return;
    // This solid is drawn as a stroked line, so its fill colour goes into the stroke, and the
    // minimum width keeps it visible for thin line widths.
    const double px = std::max(StrokePx(s.att.Wid), Solid2MinPx);
    w.Leaf("line", {{"class", "solid2"},
                    {"x1", s.x1},
                    {"y1", s.y1},
                    {"x2", s.x2},
                    {"y2", s.y2},
                    {"stroke", SolidColor(s.att, s.Color)},
                    {"stroke-width", v.Units(px)}});
  }
  void operator()(int32_t, const TJwwEntSld3& s) const {
    Polygon(s.att, s.Color, {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3}, "solid3");
  }
  void operator()(int32_t, const TJwwEntSld4& s) const {
    Polygon(s.att, s.Color, {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4}, "solid4");
  }
  void operator()(int32_t yn, const TJwwEntSldC& s) const;
  void operator()(int32_t yn, const TJwwEntSldD& s) const;

  // Takes x and y values in turn, so six numbers make three corners. One bad value drops the whole
  // polygon. The first corner is not repeated, as SVG closes a polygon itself.
  void Polygon(const TJwwEntAttr& att, int32_t color, std::initializer_list<double> xy,
               const char* cls) const {
    if (!Drawable(xy)) return;
    std::string points;
    const double* p = xy.begin();
    for (size_t i = 0; i + 1 < xy.size(); i += 2) AppendXY(points, p[i], p[i + 1]);
    SvgAttrs a{{"class", cls}, {"points", points}};
    AddFill(a, att, color);
    w.Leaf("polygon", a);
  }
  size_t Curve(size_t first, size_t end) const;
};

void Painter::operator()(int32_t, const TJwwEntMark& m) const {
  if (!Drawable({m.px, m.py}) || !Finite({m.ang, m.bai})) return;
  // A factor of about zero counts as 1 and the sign is ignored; the clamp below then keeps the
  // mark's size on the picture within fixed limits.
  const double f = std::fabs(m.bai) <= EpsSame ? 1.0 : std::fabs(m.bai);
  const double r = v.Units(MarkPx * std::clamp(f, MinMarkScale, MaxMarkScale));
  const std::string color = LineColor(m.att.Col);
  // The group carries position and rotation, so the cross and the circle are drawn about 0,0; the
  // circle needs no cx or cy because both default to 0.
  w.Open("g", {{"class", "mark"},
               {"transform", Translate(m.px, m.py) + " rotate(" + SvgNum(m.ang) + ")"}});
  const std::string d =
      "M " + SvgNum(-r) + " 0 L " + SvgNum(r) + " 0 M 0 " + SvgNum(-r) + " L 0 " + SvgNum(r);
  w.Leaf("path", {{"d", d},
                  {"fill", "none"},
                  {"stroke", color},
                  {"stroke-width", v.Units(StrokePx(m.att.Wid))}});
  w.Leaf("circle",
         {{"r", r * 0.7}, {"fill", "none"}, {"stroke", color}, {"stroke-width", v.Units(ThinPx)}});
  w.Close();
}

// Shows an insert as a square of side 2s centred on its insertion point, with the block's name
// beside it; the block's contents are not drawn here.
void Painter::operator()(int32_t, const TJwwEntBlk& k) const {
  if (!Drawable({k.px, k.py})) return;
  const double s = v.Units(BlockPx);
  const std::string color = LineColor(k.att.Col);
  w.Open("g", {{"class", "block"}, {"transform", Translate(k.px, k.py)}});
  w.Leaf("rect", {{"x", -s},
                  {"y", -s},
                  {"width", 2 * s},
                  {"height", 2 * s},
                  {"fill", "none"},
                  {"stroke", color},
                  {"stroke-width", v.Units(ThinPx)}});
  // Offset from the centre by 1.5 half-sides to the right and, since y points up, upwards, which
  // puts the start of the name outside the square.
  w.TextElement("text",
                {{"transform", TextTransform(1.5 * s, 1.5 * s, 0.0)},
                 {"font-size", v.Units(LabelPx)},
                 {"font-family", FontFamily},
                 {"fill", color},
                 {"xml:space", "preserve"}},
                k.nam);
  w.Close();
}

void Painter::operator()(int32_t yn, const TJwwEntSldC& s) const {
  const auto e = MakeEllipse(s.cx, s.cy, s.cr, s.he, s.ka);
  if (!e || !Finite({s.sa, s.da})) return;
  // SolidSweep returns exactly 360.0 for an angle near zero or a full turn or more, which is why
  // the comparison below can be exact. Other angles keep their sign.
  const double sweep = SolidSweep(s.da);
  // A whole ellipse is its outline; a part is the sector from the centre.
  std::string d = sweep == 360.0 ? ArcPathData(*e, s.sa, sweep, 'M')
                                 : "M " + SvgNum(s.cx) + " " + SvgNum(s.cy) + " " +
                                       ArcPathData(*e, s.sa, sweep, 'L');
  SvgAttrs a{{"class", yn == EntKindSldE ? "solidE" : "solidC"}, {"d", d + " Z"}};
  AddFill(a, s.att, s.Color);
  w.Leaf("path", a);
}

void Painter::operator()(int32_t yn, const TJwwEntSldD& s) const {
  const auto outer = MakeEllipse(s.cx, s.cy, s.cr, s.he, s.ka);
  // Empty unless the inner radius is above zero and clearly smaller than the outer one; the whole
  // ring is then skipped.
  const auto inner = RingInner(s);
  if (!outer || !inner || !Finite({s.sa, s.da})) return;
  // For sa 0 and da 90 the path follows the outer edge from 0 to 90, goes straight to the inner
  // edge at 90, returns along it to 0, and the closing Z joins the ends.
  const double sweep = SolidSweep(s.da);
  // A whole ring is two outlines, the hole left open by the even-odd rule; a part runs out
  // along the outer edge and back along the inner one.
  const std::string d = sweep == 360.0 ? ArcPathData(*outer, s.sa, sweep, 'M') + " Z " +
                                             ArcPathData(*inner, s.sa, sweep, 'M')
                                       : ArcPathData(*outer, s.sa, sweep, 'M') + " " +
                                             ArcPathData(*inner, s.sa + sweep, -sweep, 'L');
  SvgAttrs a{{"class", yn == EntKindSldG ? "solidG" : "solidO"},
             {"d", d + " Z"},
             {"fill-rule", "evenodd"}};
  AddFill(a, s.att, s.Color);
  w.Leaf("path", a);
}

// Returns the line only if it belongs to a curve (CrvNo above 0) and its index lies within both
// the count and the vector; null sends the entry to VisitEntity instead. Negative indexes are
// refused before the cast, which would turn them into huge values.
const TJwwEntLine* CurveLine(const TJGdata& g, const TJwwEntNo& e) {
  if (e.yn != EntKindLine || e.no < 0 || e.no >= g.EntLineN) return nullptr;
  if (static_cast<size_t>(e.no) >= g.EntLine.size()) return nullptr;
  const TJwwEntLine& l = g.EntLine[static_cast<size_t>(e.no)];
  return l.CrvNo > 0 ? &l : nullptr;
}

// Draws the lines of one input polyline, the run of order-table entries from first on that
// are lines of the same curve, as one path; returns the index after the run.
size_t Painter::Curve(size_t first, size_t end) const {
  // The entry at first must be a curve line, as DrawEntities has checked, because head is
  // dereferenced without a test.
  const TJwwEntLine* head = CurveLine(g, g.EntNo[first]);
  std::string d;
  Pt last;
  size_t i = first;
  for (; i < end; ++i) {
    const TJwwEntLine* l = CurveLine(g, g.EntNo[i]);
    if (!l || l->CrvNo != head->CrvNo) break;
    // An undrawable line is left out but does not end the run.
    if (!Drawable({l->x1, l->y1, l->x2, l->y2})) continue;
    // A new subpath starts only where a line does not begin at the previous end: (0,0)-(10,0),
    // (10,0)-(10,5), (20,5)-(30,5) give "M 0 0 L 10 0 L 10 5 M 20 5 L 30 5".
    if (d.empty() || !SamePoint(last.x, last.y, l->x1, l->y1)) {
      d += (d.empty() ? "M " : " M ") + SvgNum(l->x1) + " " + SvgNum(l->y1);
    }
    d += " L " + SvgNum(l->x2) + " " + SvgNum(l->y2);
    last = {l->x2, l->y2};
  }
  if (!d.empty()) {
    SvgAttrs a{{"class", "polyline"}, {"d", d}};
    // The whole path takes the colour, width and line type of the run's first line; differing
    // attributes of later lines have no effect.
    AddStroke(a, head->att);
    w.Leaf("path", a);
  }
  return i;
}

}  // namespace

void DrawEntities(const TJGdata& g, const View& v, bool grey, SvgWriter& w) {
  const Painter paint{g, v, grey, w};
  const size_t n = OrderCount(g);
  for (size_t i = 0; i < n;) {
    if (CurveLine(g, g.EntNo[i])) {
      // Curve consumes at least the entry at i, since the head matches its own curve number, so
      // the loop moves forward.
      i = paint.Curve(i, n);
      continue;
    }
    VisitEntity(g, g.EntNo[i].yn, g.EntNo[i].no, paint);
    ++i;
  }
}

}  // namespace jwcrender
