// Helpers shared by the drawing context's sources: the growth rule of the dynamic tables, the
// protocol that adds one entity to its kind table and to the entity order table in step, the
// preparation of an attribute value that the attribute commands and the append setters share, and
// the font in force after a reset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Context.h"
#include "Number.h"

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

// ---- Attribute values ----------------------------------------------------------------------
// The attribute commands and the append setters prepare a value the same way before they send
// or record it.

/// mode value that marks a colour or line type as a list position.
inline constexpr int32_t ListMode = 1;
/// Highest text "cc" value.
inline constexpr int32_t MaxMbs = 8;
/// Highest text kind number; 0 is the free kind given by its sizes.
inline constexpr int32_t MaxMjs = 10;
/// Largest packed RGB value, and largest RGB component.
inline constexpr int32_t MaxPackedRgb = 0xFFFFFF;
inline constexpr int32_t MaxRgbPart = 255;

/// v when it lies in 0..hi, else 0.
inline int32_t InRangeOrZero(int32_t v, int32_t hi) { return (v < 0 || v > hi) ? 0 : v; }

/// Line width as sent: -1 is the host's current width; outside 0..MaxLineWidth becomes 0.
inline int32_t PreparedWidth(int32_t wid, int32_t curWid) {
  return InRangeOrZero(wid == -1 ? curWid : wid, MaxLineWidth);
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

// ---- Fonts ---------------------------------------------------------------------------------

/// Font in force after a reset: "<", full-width Ｍ and Ｓ, a space, katakana ゴシック, ">".
inline constexpr std::u16string_view DefaultFont = u"<ＭＳ ゴシック>";

}  // namespace JwwDetail
