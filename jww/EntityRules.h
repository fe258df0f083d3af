// Which entities the host can draw: one rule per kind, which the entity output commands and the
// appenders both follow, so that an appended entity is one that the matching command would also
// write; and the values a mark or a dimension text takes when it is written or appended.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace JwwDetail {

/// Tolerance of the entity rules, in drawing units: two points closer than this in both
/// coordinates coincide (strictly below); a radius, flatness or text vector at most this is zero.
inline constexpr double EpsEntity = 1e-10;

/// True when every value is a finite number. An entity with a NaN or an infinity (an overflow in
/// the caller's construction) is refused like a degenerate one: written as "0" it would move a
/// corner to the origin, and NaN passes every coincidence test.
inline bool AllFinite(std::initializer_list<double> values) {
  for (double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

/// A corner of an entity.
struct EntPoint {
  double x, y;
};

/// The numbers of a circular solid: centre, radius, flatness, axis angle, start and sweep angle.
struct RoundSolid {
  double x, y, r, h, ka, sa, da;
};

// Each rule is true when the host can draw the entity: every number finite, and no degenerate
// geometry (coinciding ends or corners, a zero radius or flatness, a null text direction).

bool LineDrawable(double x1, double y1, double x2, double y2);
/// A point is drawable wherever it is.
bool PointDrawable(double x, double y);
bool MarkDrawable(double x, double y, double bai, double ang);
bool CircleDrawable(double x, double y, double r);
/// An arc also needs a flatness h that is not zero.
bool ArcDrawable(double x, double y, double r, double sa, double ea, double h, double ka);
/// A text also needs a text m that is not blank (spaces, ideographic spaces, control
/// characters).
bool TextDrawable(double x1, double y1, double x2, double y2, std::u16string_view m);
/// A dimension also needs a text: its own m, or a length of its line that is a finite number
/// (finite ends may lie too far apart for PointDist, which squares the differences).
bool DimDrawable(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
                 double ty2, std::u16string_view m);
bool Solid2Drawable(double x1, double y1, double x2, double y2);
/// A three-corner solid needs three distinct corners.
bool Solid3Drawable(double x1, double y1, double x2, double y2, double x3, double y3);
/// A circular solid "sc" also needs the code -1, 0, 5 or 100.
bool SolidCDrawable(const RoundSolid& s, int32_t cod);
/// An elliptic solid "se" also needs the code 0 or 100.
bool SolidDDrawable(const RoundSolid& s, int32_t cod);
/// A ring solid ("so", "sg") also needs an inner radius ri above zero and below r.
bool RingSolidDrawable(const RoundSolid& s, double ri);

/// What a four-corner solid comes down to: its corners (count 4), the triangle that a repeated
/// corner leaves (count 3, to be checked as a three-corner solid), or nothing (count 0).
struct Solid4Shape {
  int32_t count;
  std::array<EntPoint, 4> p;
};

/// The shape of the solid with corners p, the first match deciding: P1 = P2 leaves P1 P3 P4;
/// P3 = P1 nothing; P4 = P1 leaves P1 P2 P3; P3 = P2 leaves P1 P2 P4; P4 = P2 nothing; P4 = P3
/// leaves P1 P2 P3; otherwise all four. A corner that is not a finite number leaves nothing.
Solid4Shape ReduceSolid4(const std::array<EntPoint, 4>& p);

/// Flatness of an arc as the appenders keep it: a flat arc (flatness zero) takes flatness 1.
double FlatnessOrOne(double h);

/// Mark code as sent: a code outside -7..11 becomes -3.
int32_t EntMarkCode(int32_t cod);

/// Mark scale as sent: a scale whose magnitude is at most EpsEntity becomes 1.
double EntMarkScale(double bai);

/// Text of a dimension: m, or when m is blank the length of the line (lx1, ly1)-(lx2, ly2)
/// rounded to a multiple of EpsEntity (the fraction cut toward zero after adding one half).
/// Callers check DimDrawable first: an overflowing length would be written as "0".
std::u16string DimText(double lx1, double ly1, double lx2, double ly2, const std::u16string& m);

}  // namespace JwwDetail
