// Helpers shared by the drawing context's sources: the growth rule of the dynamic tables, the
// protocol that adds one entity to its kind table and to the entity order table in step, and the
// geometry checks, blank-text test and dimension text that entity commands and appenders share.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "Context.h"
#include "Geometry.h"
#include "Number.h"
#include "Text.h"

namespace JwwDetail {

/// Tables grow in blocks of this many entries.
inline constexpr int32_t TableBlock = 1000;

/// Makes table at least count entries long, its length rounded up to a multiple of TableBlock;
/// new entries are value-initialised (numbers 0, texts empty). A table that is long enough is
/// left alone. std::vector::resize grows the capacity geometrically, so n entities cost only
/// O(log n) reallocations and O(n) copying in all.
template <class T, class A>
void GrowTable(std::vector<T, A>& table, int32_t count) {
  if (count <= 0 || table.size() >= static_cast<size_t>(count)) return;
  const size_t blocks = (static_cast<size_t>(count) + TableBlock - 1) / TableBlock;
  table.resize(blocks * TableBlock);
}

/// Releases the storage of a table, leaving it empty.
template <class T, class A>
void ReleaseTable(std::vector<T, A>& table) {
  std::vector<T, A>().swap(table);
}

/// Adds one entity of kind `kind` to `table`, whose count field is `count`: records (kind,
/// count) in the order table, counts the entity, grows the table and fills the new record's
/// att from the attribute in force. Returns the new record for its own fields. Both tables are
/// grown before anything is counted, so a failed allocation (std::bad_alloc, left to the public
/// caller) leaves every count and the order table as they were.
template <class Rec, class A>
Rec& AppendEntity(TJGdata& g, int32_t kind, int32_t& count, std::vector<Rec, A>& table) {
  GrowTable(table, count + 1);
  GrowTable(g.EntNo, g.EntN + 1);
  g.SetEntNo(kind, count);
  ++count;
  Rec& rec = table[static_cast<size_t>(count - 1)];
  g.SetEntAttr(rec.att);
  return rec;
}

// ---- Entity checks -------------------------------------------------------------------------
// The entity commands and the appenders drop the same degenerate entities, so an appended entity
// is one that the matching output command would also write.

/// Tolerance of the entity checks, in drawing units: two points closer than this in both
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

/// True when (x1, y1) and (x2, y2) coincide: both differences strictly below EpsEntity.
inline bool EntPointsCoincide(double x1, double y1, double x2, double y2) {
  return std::fabs(x2 - x1) < EpsEntity && std::fabs(y2 - y1) < EpsEntity;
}

/// True when the signed radius r is at most EpsEntity (so a negative radius is zero too).
inline bool EntRadiusZero(double r) { return r <= EpsEntity; }

/// True when the flatness h of an arc or circular solid is zero: |h| at most EpsEntity.
inline bool EntFlatZero(double h) { return std::fabs(h) <= EpsEntity; }

/// True when the text direction vector (x, y) is null: both |x| and |y| at most EpsEntity.
inline bool EntVectorNull(double x, double y) {
  return std::fabs(x) <= EpsEntity && std::fabs(y) <= EpsEntity;
}

/// True when the inner radius ri of a ring solid is unusable: zero, or not below r - EpsEntity.
inline bool EntInnerRadiusBad(double r, double ri) {
  return ri <= EpsEntity || ri >= r - EpsEntity;
}

/// Mark code as sent: a code outside -7..11 becomes -3.
inline int32_t EntMarkCode(int32_t cod) { return (cod < -7 || cod > 11) ? -3 : cod; }

/// Mark scale as sent: a scale whose magnitude is at most EpsEntity becomes 1.
inline double EntMarkScale(double bai) { return std::fabs(bai) <= EpsEntity ? 1.0 : bai; }

/// Codes that a circular solid "sc" accepts: -1, 0, 5 and 100.
inline bool EntSolidCCodeOk(int32_t cod) { return cod == -1 || cod == 0 || cod == 5 || cod == 100; }

/// Codes that an elliptic solid "se" accepts: 0 and 100.
inline bool EntSolidDCodeOk(int32_t cod) { return cod == 0 || cod == 100; }

// ---- Attribute values ----------------------------------------------------------------------
// The attribute commands and the append setters prepare a value the same way before they send
// or record it.

/// mode value that marks a colour or line type as a list position.
inline constexpr int32_t ListMode = 1;
/// Widest line width the host takes.
inline constexpr int32_t MaxWidth = 30000;
/// Highest text "cc" value.
inline constexpr int32_t MaxMbs = 8;
/// Highest text kind number; 0 is the free kind given by its sizes.
inline constexpr int32_t MaxMjs = 10;
/// Largest packed RGB value, and largest RGB component.
inline constexpr int32_t MaxPackedRgb = 0xFFFFFF;
inline constexpr int32_t MaxRgbPart = 255;

/// v when it lies in 0..hi, else 0.
inline int32_t InRangeOrZero(int32_t v, int32_t hi) { return (v < 0 || v > hi) ? 0 : v; }

/// Line width as sent: -1 is the host's current width; outside 0..MaxWidth becomes 0.
inline int32_t PreparedWidth(int32_t wid, int32_t curWid) {
  return InRangeOrZero(wid == -1 ? curWid : wid, MaxWidth);
}

/// Packed solid colour as sent: outside 0..MaxPackedRgb becomes 0.
inline int32_t PreparedSolidColour(int32_t col) { return InRangeOrZero(col, MaxPackedRgb); }

/// Packed solid colour of three components, each outside 0..MaxRgbPart taken as 0.
inline int32_t PreparedSolidRGB(int32_t r, int32_t g, int32_t b) {
  return MakeRGB(InRangeOrZero(r, MaxRgbPart), InRangeOrZero(g, MaxRgbPart),
                 InRangeOrZero(b, MaxRgbPart));
}

/// Font as sent: an empty name or "<>" stands for the host's current font.
inline const std::u16string& PreparedFont(const std::u16string& fnt,
                                          const std::u16string& curFont) {
  return (fnt.empty() || fnt == u"<>") ? curFont : fnt;
}

/// A text kind with the sizes and colour that kind 0 carries.
struct TextKindValue {
  int32_t mjs;
  double mw, mh, md;
  int32_t col;
};

/// Text kind as sent: a kind outside 0..MaxMjs becomes the host's current one and, when that
/// is 0, takes the host's current sizes and colour too.
inline TextKindValue PreparedTextKind(TextKindValue k, const TJGdata& g) {
  if (k.mjs >= 0 && k.mjs <= MaxMjs) return k;
  // The host's kind as the file gave it; one that is itself out of range goes out as the free
  // kind, so no kind outside 0..10 is ever written (read back, it would change with the line
  // that comes first).
  if (g.CurMjs >= 1 && g.CurMjs <= MaxMjs) return {g.CurMjs, k.mw, k.mh, k.md, k.col};
  return {0, g.CurMjsW, g.CurMjsH, g.CurMjsD, g.CurMjsC};
}

// ---- Texts ---------------------------------------------------------------------------------

/// Font in force after a reset: "<", full-width Ｍ and Ｓ, a space, katakana ゴシック, ">".
inline constexpr std::u16string_view DefaultFont = u"<ＭＳ ゴシック>";

/// The scratch line in which an output command builds its line, cleared. The command hands the
/// scratch itself to SendMem, which packs it into the queue, so no line is allocated on its own.
inline std::u16string& LineBuffer() {
  thread_local std::u16string buffer;
  buffer.clear();
  return buffer;
}

/// True when m holds nothing but spaces, ideographic spaces and control characters.
inline bool IsBlankText(std::u16string_view m) { return StripBlanks(m).empty(); }

/// True when a dimension of the line (lx1, ly1)-(lx2, ly2) with text m can be written: its own
/// text, or a length that is a finite number (finite ends may lie too far apart for PointDist,
/// which squares the differences).
inline bool DimTextPossible(double lx1, double ly1, double lx2, double ly2, std::u16string_view m) {
  return !IsBlankText(m) || std::isfinite(PointDist(lx1, ly1, lx2, ly2));
}

/// Text of a dimension without its own text: the length of the line (lx1, ly1)-(lx2, ly2),
/// rounded to a multiple of EpsEntity (the fraction cut toward zero after adding one half).
/// Callers check DimTextPossible first: an overflowing length would be written as "0".
inline std::u16string DimLengthText(double lx1, double ly1, double lx2, double ly2) {
  const double length = PointDist(lx1, ly1, lx2, ly2);
  return FloatToText(std::trunc(length / EpsEntity + 0.5) * EpsEntity);
}

}  // namespace JwwDetail
