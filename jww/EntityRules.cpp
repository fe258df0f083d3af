// The rules by which the entity output commands and the appenders decide whether the host can
// draw an entity, and the values of marks and dimension texts.
#include "EntityRules.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "Geometry.h"
#include "Number.h"
#include "Text.h"

namespace JwwDetail {

namespace {

/// True when a and b coincide: both differences strictly below EpsEntity.
bool Coincide(EntPoint a, EntPoint b) {
  return std::fabs(b.x - a.x) < EpsEntity && std::fabs(b.y - a.y) < EpsEntity;
}

/// True when the signed radius r is at most EpsEntity (so a negative radius is zero too).
bool RadiusZero(double r) { return r <= EpsEntity; }

/// True when the flatness h of an arc or circular solid is zero: |h| at most EpsEntity.
bool FlatZero(double h) { return std::fabs(h) <= EpsEntity; }

/// True when the text direction vector (x, y) is null: both |x| and |y| at most EpsEntity.
bool VectorNull(double x, double y) {
  return std::fabs(x) <= EpsEntity && std::fabs(y) <= EpsEntity;
}

/// True when m holds nothing but spaces, ideographic spaces and control characters.
bool IsBlankText(std::u16string_view m) { return StripBlanks(m).empty(); }

/// The numbers and the radius and flatness that every circular solid needs.
bool RoundSolidShapeOk(const RoundSolid& s) {
  return AllFinite({s.x, s.y, s.r, s.h, s.ka, s.sa, s.da}) && !RadiusZero(s.r) && !FlatZero(s.h);
}

}  // namespace

bool LineDrawable(double x1, double y1, double x2, double y2) {
  return AllFinite({x1, y1, x2, y2}) && !Coincide({x1, y1}, {x2, y2});
}

bool PointDrawable(double x, double y) { return AllFinite({x, y}); }

bool MarkDrawable(double x, double y, double bai, double ang) {
  return AllFinite({x, y, bai, ang});
}

bool CircleDrawable(double x, double y, double r) { return AllFinite({x, y, r}) && !RadiusZero(r); }

bool ArcDrawable(double x, double y, double r, double sa, double ea, double h, double ka) {
  return AllFinite({x, y, r, sa, ea, h, ka}) && !RadiusZero(r) && !FlatZero(h);
}

bool TextDrawable(double x1, double y1, double x2, double y2, std::u16string_view m) {
  return AllFinite({x1, y1, x2, y2}) && !VectorNull(x2, y2) && !IsBlankText(m);
}

bool DimDrawable(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
                 double ty2, std::u16string_view m) {
  return AllFinite({lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2}) && !Coincide({lx1, ly1}, {lx2, ly2}) &&
         !VectorNull(tx2, ty2) && (!IsBlankText(m) || std::isfinite(PointDist(lx1, ly1, lx2, ly2)));
}

bool Solid2Drawable(double x1, double y1, double x2, double y2) {
  return LineDrawable(x1, y1, x2, y2);
}

bool Solid3Drawable(double x1, double y1, double x2, double y2, double x3, double y3) {
  return AllFinite({x1, y1, x2, y2, x3, y3}) && !Coincide({x1, y1}, {x2, y2}) &&
         !Coincide({x2, y2}, {x3, y3}) && !Coincide({x3, y3}, {x1, y1});
}

bool SolidCDrawable(const RoundSolid& s, int32_t cod) {
  return RoundSolidShapeOk(s) && (cod == -1 || cod == 0 || cod == 5 || cod == 100);
}

bool SolidDDrawable(const RoundSolid& s, int32_t cod) {
  return RoundSolidShapeOk(s) && (cod == 0 || cod == 100);
}

bool RingSolidDrawable(const RoundSolid& s, double ri) {
  return RoundSolidShapeOk(s) && std::isfinite(ri) && ri > EpsEntity && ri < s.r - EpsEntity;
}

Solid4Shape ReduceSolid4(const std::array<EntPoint, 4>& p) {
  const auto [p1, p2, p3, p4] = p;
  if (!AllFinite({p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y})) return {0, {}};
  // A repeated neighbouring corner leaves the triangle of the other three; coinciding diagonal
  // corners leave no area.
  if (Coincide(p1, p2)) return {3, {p1, p3, p4}};
  if (Coincide(p3, p1)) return {0, {}};
  if (Coincide(p4, p1)) return {3, {p1, p2, p3}};
  if (Coincide(p3, p2)) return {3, {p1, p2, p4}};
  if (Coincide(p4, p2)) return {0, {}};
  if (Coincide(p4, p3)) return {3, {p1, p2, p3}};
  return {4, p};
}

double FlatnessOrOne(double h) { return FlatZero(h) ? 1.0 : h; }

int32_t EntMarkCode(int32_t cod) { return (cod < -7 || cod > 11) ? -3 : cod; }

double EntMarkScale(double bai) { return std::fabs(bai) <= EpsEntity ? 1.0 : bai; }

std::u16string DimText(double lx1, double ly1, double lx2, double ly2, const std::u16string& m) {
  if (!IsBlankText(m)) return m;
  const double length = PointDist(lx1, ly1, lx2, ly2);
  return FloatToText(std::trunc(length / EpsEntity + 0.5) * EpsEntity);
}

}  // namespace JwwDetail
