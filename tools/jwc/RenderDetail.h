// Pieces shared by the render sources: the view that maps drawing units to pixels, its bounds,
// the look of lines (dash patterns, widths, colours) and the ellipse geometry of arcs and
// circular solids.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Context.h"
#include "Render.h"
#include "Svg.h"

namespace jwcrender {

/// Pixels of the longer side of the fitted drawing (margin included).
inline constexpr double FitPx = 800.0;
/// Margin around the drawing on each side, as a share of its longer side.
inline constexpr double MarginShare = 0.05;
/// Blank pixels around the fitted drawing, where labels of points near the edge still fit.
inline constexpr double PadPx = 24.0;
/// Height in pixels of the band under the drawing that holds the scale bar.
inline constexpr double BarBandPx = 36.0;
/// Size in pixels of the picture of a drawing with nothing in it.
inline constexpr double EmptyWidthPx = 400.0;
inline constexpr double EmptyHeightPx = 120.0;
/// Longer side, in drawing units, of the view around a drawing that has no extent (one point).
inline constexpr double PointViewSpan = 10.0;
/// Smallest view span relative to the largest coordinate, so that SvgNum's digits still place
/// every point to well under a pixel.
inline constexpr double MinRelativeSpan = 1e-6;
/// Stroke width in pixels of host width 0, and the largest stroke width drawn.
inline constexpr double BaseStrokePx = 1.0;
inline constexpr double MaxStrokePx = 10.0;
/// Host width that adds one pixel to the stroke at its first doubling (see StrokePx).
inline constexpr double WidthPerDoubling = 8.0;
/// Sizes in pixels of the symbols that have no size of their own in the drawing.
inline constexpr double DefaultTextPx = 12.0;  ///< text whose height is unknown
inline constexpr double PointPx = 2.0;         ///< radius of a point
inline constexpr double MarkPx = 4.0;          ///< half size of a mark at scale factor 1
inline constexpr double BlockPx = 4.0;         ///< half size of a block insert's square
inline constexpr double LabelPx = 11.0;        ///< labels: block names, point numbers
inline constexpr double CrossPx = 5.0;         ///< half size of an indicated-point cross
inline constexpr double ThinPx = 0.8;          ///< the reference line, mark circles
inline constexpr double Solid2MinPx = 3.0;     ///< least width of a solid of two points
/// Range of a mark's scale factor that is drawn (its magnitude is clamped into it).
inline constexpr double MinMarkScale = 0.25;
inline constexpr double MaxMarkScale = 4.0;
/// Largest sweep of one SVG arc command, in degrees; longer arcs are drawn in pieces.
inline constexpr double MaxArcPieceDeg = 90.0;
/// Step in degrees at which an arc is sampled for the bounds of the view.
inline constexpr double BoundsStepDeg = 10.0;

/// Colours of the parts that do not come from the drawing.
inline constexpr const char* BackgroundColor = "#ffffff";
inline constexpr const char* BeforeStroke = "#a8a8a8";    ///< entities of the host's file
inline constexpr const char* BeforeFill = "#d8d8d8";      ///< solids of the host's file
inline constexpr const char* ReferenceColor = "#909090";  ///< line through indicated points
inline constexpr const char* CrossColor = "#d01010";      ///< indicated-point crosses
inline constexpr const char* ScaleBarColor = "#333333";
inline constexpr const char* FontFamily = "IPAGothic, sans-serif";

struct Pt {
  double x = 0.0;
  double y = 0.0;
};

/// Box around drawing coordinates; empty until the first point.
struct Bounds {
  double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
  bool empty = true;
  /// Widens the box to hold p; a point with a non-finite coordinate is ignored.
  void Add(Pt p);
};

/// Mapping of drawing units (y up) to picture pixels (y down): X = scale x + tx,
/// Y = -scale y + ty.
struct View {
  double scale = 1.0;  ///< pixels per drawing unit, > 0
  double tx = 0.0;
  double ty = 0.0;
  double width = EmptyWidthPx;  ///< picture size in pixels
  double height = EmptyHeightPx;
  double viewUnits = 0.0;  ///< width of the fitted area, margin included, in drawing units
  bool empty = true;       ///< nothing to draw
  /// Drawing units that cover px pixels.
  double Units(double px) const { return px / scale; }
};

/// The view that shows b with its margin; an empty b gives the empty view.
View FitView(const Bounds& b);
/// Round length (1, 2 or 5 times a power of ten) of about a fifth of units; 0 for units <= 0.
/// mantissa and exponent give it exactly: length = mantissa * 10^exponent.
double ScaleBarLength(double units, int& mantissa, int& exponent);
/// The label of a scale-bar length given as mantissa * 10^exponent ("500", "0.02", "2e+15").
std::u16string ScaleBarLabel(int mantissa, int exponent);

/// Dash pattern of a host line type in pixels (dash, gap, ...); empty for a solid line
/// (line type 1 and every number the host does not define).
std::vector<double> DashPattern(int32_t ltp);
/// Stroke width in pixels of a host line width: BaseStrokePx for 0 and below, growing with the
/// logarithm of the width, at most MaxStrokePx.
double StrokePx(int32_t wid);
/// Display colour of a solid: its own RGB for colour 10 (0 when that lies outside 0..FFFFFF),
/// else the display colour of its colour number.
int32_t SolidRgb(const TJGdata& g, const TJwwEntAttr& att, int32_t color);

/// True when every value is finite and at most RenderMaxCoord in magnitude.
bool Drawable(std::initializer_list<double> values);
/// True when every value is finite (angles, which may be large).
bool Finite(std::initializer_list<double> values);

/// Ellipse of centre c, radius a along the direction rotDeg and signed radius b across it (a
/// negative b mirrors the ellipse, so increasing angles run clockwise).
struct Ellipse {
  Pt c;
  double a = 0.0;
  double b = 0.0;
  double rotDeg = 0.0;
};
/// Point of e at the angle tDeg (degrees, measured in the ellipse's own frame).
Pt EllipsePoint(const Ellipse& e, double tDeg);
/// Sweep from sa to ea counter-clockwise, in (0, 360]; a zero or full-turn sweep gives 360.
double ArcSweep(double sa, double ea);
/// SVG path data along e from startDeg through sweepDeg (signed, |sweep| <= 360): lead ('M' or
/// 'L') to the start point, then arcs of at most MaxArcPieceDeg each.
std::string ArcPathData(const Ellipse& e, double startDeg, double sweepDeg, char lead);
/// The ellipse of centre (cx, cy), radius r, ratio he of the second radius to the first and
/// tilt ka in degrees; none when r or |he| is at most EpsSame or a value is not drawable.
std::optional<Ellipse> MakeEllipse(double cx, double cy, double r, double he, double ka);
/// Inner ellipse of a ring solid (radius ri); none unless EpsSame < ri < cr - EpsSame.
std::optional<Ellipse> RingInner(const TJwwEntSldD& s);
/// Sweep of a circular solid: da itself, or 360 (the whole ellipse) when da is within EpsSame of
/// 0 or of a full turn or beyond it.
double SolidSweep(double da);
/// Adds the points of e from startDeg through sweepDeg to b, sampled every BoundsStepDeg.
void AddArcBounds(const Ellipse& e, double startDeg, double sweepDeg, Bounds& b);

/// Character height of a text in drawing units: its height mh in paper millimetres times the
/// scale of its layer group; 0 when that is not a positive drawable size.
double TextHeight(const TJGdata& g, const TJwwEntText& t);
/// Direction of a text's baseline in degrees, from its vector (x2, y2); 0 for a null or
/// non-finite vector.
double TextAngleDeg(const TJwwEntText& t);
/// Approximate advance of s in character heights: 0.6 for a half-width character, 1 for others.
double TextWidthEm(std::u16string_view s);

namespace detail {
template <class Table, class F>
void VisitRecord(const Table& table, int32_t count, int32_t yn, int32_t no, F& f) {
  // The order table is not trusted: an index outside the kind's table names nothing.
  if (no < 0 || no >= count || static_cast<size_t>(no) >= table.size()) return;
  f(yn, table[static_cast<size_t>(no)]);
}
}  // namespace detail

/// Calls f(yn, record) for the entity that the order-table entry (yn, no) names; nothing for an
/// unknown kind or an index outside its table.
template <class F>
void VisitEntity(const TJGdata& g, int32_t yn, int32_t no, F&& f) {
  using detail::VisitRecord;
  switch (yn) {
    case EntKindLine:
      return VisitRecord(g.EntLine, g.EntLineN, yn, no, f);
    case EntKindCircle:
      return VisitRecord(g.EntCirc, g.EntCircN, yn, no, f);
    case EntKindArc:
      return VisitRecord(g.EntArc, g.EntArcN, yn, no, f);
    case EntKindText:
      return VisitRecord(g.EntText, g.EntTextN, yn, no, f);
    case EntKindPnt:
      return VisitRecord(g.EntPnt, g.EntPntN, yn, no, f);
    case EntKindMark:
      return VisitRecord(g.EntMark, g.EntMarkN, yn, no, f);
    case EntKindDim:
      return VisitRecord(g.EntDim, g.EntDimN, yn, no, f);
    case EntKindBlk:
      return VisitRecord(g.EntBlk, g.EntBlkN, yn, no, f);
    case EntKindSld2:
      return VisitRecord(g.EntSld2, g.EntSld2N, yn, no, f);
    case EntKindSld3:
      return VisitRecord(g.EntSld3, g.EntSld3N, yn, no, f);
    case EntKindSld4:
      return VisitRecord(g.EntSld4, g.EntSld4N, yn, no, f);
    case EntKindSldC:
      return VisitRecord(g.EntSldC, g.EntSldCN, yn, no, f);
    case EntKindSldE:
      return VisitRecord(g.EntSldE, g.EntSldEN, yn, no, f);
    case EntKindSldO:
      return VisitRecord(g.EntSldO, g.EntSldON, yn, no, f);
    case EntKindSldG:
      return VisitRecord(g.EntSldG, g.EntSldGN, yn, no, f);
    default:
      return;
  }
}

/// Number of order-table entries that can be read: EntN, at most the table's length.
size_t OrderCount(const TJGdata& g);

/// Adds everything that DrawEntities draws of g to b.
void AddEntityBounds(const TJGdata& g, Bounds& b);
/// Adds the flagged indicated points of g to b.
void AddPointBounds(const TJGdata& g, Bounds& b);
/// Draws the entities of g in order-table order, in their own colours, or all grey when grey.
void DrawEntities(const TJGdata& g, const View& v, bool grey, SvgWriter& w);
/// Draws the flagged indicated points of g as crosses labelled with their numbers.
void DrawPointCrosses(const TJGdata& g, const View& v, SvgWriter& w);
/// Draws the thin grey line through the flagged indicated points of g in number order.
void DrawReferenceLine(const TJGdata& g, const View& v, SvgWriter& w);

}  // namespace jwcrender
