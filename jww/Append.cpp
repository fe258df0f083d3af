// The A_ routines of TJGdata: attribute setters that change the current attribute without
// queuing anything, and appenders that add the entities the host can draw to the entity tables.
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "Context.h"
#include "Detail.h"
#include "EntityRules.h"

using JwwDetail::ListMode;
using JwwDetail::MaxMjs;

namespace {

/// Highest text key code ("c2"); any other code is stored as 0 ("ch").
constexpr int32_t MaxTextNo = 9;
/// Text key code of a dimension text ("cs").
constexpr int32_t DimTextNo = 2;

/// Gives the record that the plain appender has just added the explicit attribute at; nothing
/// when the count did not grow (the appender refused the geometry).
template <class Rec>
Rec* ApplyAttr(const TJwwEntAttr& at, int32_t before, int32_t count, TJwwTable<Rec>& table) {
  if (count <= before) return nullptr;
  Rec& rec = table[static_cast<size_t>(count - 1)];
  rec.att = at;
  return &rec;
}

/// Adds one record through the order-table protocol; nullptr when memory runs out, and then
/// nothing was counted (both tables grow before anything is counted).
template <class Rec>
Rec* NewRecord(TJGdata& g, int32_t kind, int32_t& count, TJwwTable<Rec>& table) {
  try {
    return &JwwDetail::AppendEntity(g, kind, count, table);
  } catch (...) {
    return nullptr;
  }
}

/// Appends the circular solid s of kind to table when drawable (and memory lasts): its colour,
/// its last field (the code fl or the inner radius ri) and, when at is given, that attribute in
/// place of the one in force.
template <class Rec, class Last>
void AppendRoundSolid(TJGdata& g, int32_t kind, int32_t& count, TJwwTable<Rec>& table,
                      const TJwwEntAttr* at, bool drawable, int32_t color,
                      const JwwDetail::RoundSolid& s, Last last) {
  if (!drawable) return;
  Rec* e = NewRecord(g, kind, count, table);
  if (e == nullptr) return;
  e->Color = color;
  e->cx = s.x;
  e->cy = s.y;
  e->cr = s.r;
  e->he = s.h;
  e->ka = s.ka;
  e->sa = s.sa;
  e->da = s.da;
  if constexpr (std::is_same_v<Rec, TJwwEntSldC>) {
    e->fl = last;
  } else {
    e->ri = last;
  }
  if (at != nullptr) e->att = *at;
}

}  // namespace

// ---- Attribute setters -------------------------------------------------------------------------

void TJGdata::A_LGrp(int32_t lgrp) { w_LGrp = lgrp; }

void TJGdata::A_Lay(int32_t lay) { w_Lay = lay; }

void TJGdata::A_Col(int32_t col, int32_t mode) {
  if (mode == ListMode) col = GetColorNo(col);
  w_Col = col;
  aCol = GetColorDisp(col);
}

void TJGdata::A_Ltp(int32_t ltp, int32_t mode) {
  if (mode == ListMode) ltp = GetLtpNo(ltp);
  w_Ltp = ltp;
}

void TJGdata::A_Wid(int32_t wid) { w_Wid = JwwDetail::PreparedWidth(wid, CurWid); }

void TJGdata::A_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode) {
  if (mode == ListMode) col = GetColorNo(col);
  const JwwDetail::TextKindValue k = JwwDetail::PreparedTextKind({mjs, mw, mh, md, col}, *this);
  // A free kind whose sizes are not finite is refused, so no text ever takes them.
  if (k.mjs == 0 && !JwwDetail::AllFinite({k.mw, k.mh, k.md})) return;
  w_MjsW = k.mw;
  w_MjsH = k.mh;
  w_MjsD = k.md;
  w_MjsC = k.col;
  w_Mjs = k.mjs;
  aCol = GetColorDisp(k.col);
}

void TJGdata::A_Mbs(int32_t mbs) { w_Mbs = JwwDetail::InRangeOrZero(mbs, JwwDetail::MaxMbs); }

void TJGdata::A_Font(const std::u16string& fnt) {
  try {
    w_Font = JwwDetail::PreparedFont(fnt, CurFont);
  } catch (...) {
    // Out of memory: the font in force stays.
  }
}

void TJGdata::A_PCol(int32_t col, int32_t mode) {
  if (mode == ListMode) col = GetColorNo(col);
  w_PtCol = col;
  aCol = GetColorDisp(col);
}

void TJGdata::A_SCol(int32_t col) {
  w_SlCol = JwwDetail::PreparedSolidColour(col);
  aSCol = w_SlCol;
}

void TJGdata::A_SColRGB(int32_t r, int32_t g, int32_t b) {
  w_SlCol = JwwDetail::PreparedSolidRGB(r, g, b);
  aSCol = w_SlCol;
}

void TJGdata::A_Attr(int32_t att) {
  // "z4" (8) and "z5" (16) exclude each other; 16 wins.
  int32_t v = att & (1 | 2 | 4 | 16);
  if ((att & 8) != 0 && (att & 16) == 0) v |= 8;
  w_Attr = v;
}

// ---- Lines, points, circles, arcs --------------------------------------------------------------

void TJGdata::A_Line(double ax1, double ay1, double ax2, double ay2) {
  if (!JwwDetail::LineDrawable(ax1, ay1, ax2, ay2)) return;
  TJwwEntLine* e = NewRecord(*this, EntKindLine, EntLineN, EntLine);
  if (e == nullptr) return;
  e->CrvNo = 0;
  e->x1 = ax1;
  e->y1 = ay1;
  e->x2 = ax2;
  e->y2 = ay2;
}

void TJGdata::A_Line(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2) {
  const int32_t before = EntLineN;
  A_Line(ax1, ay1, ax2, ay2);
  ApplyAttr(at, before, EntLineN, EntLine);
}

void TJGdata::A_Ten(double ax, double ay) {
  if (!JwwDetail::PointDrawable(ax, ay)) return;
  TJwwEntPnt* e = NewRecord(*this, EntKindPnt, EntPntN, EntPnt);
  if (e == nullptr) return;
  e->att.Col = w_PtCol;
  e->px = ax;
  e->py = ay;
}

void TJGdata::A_Ten(TJwwEntAttr at, double ax, double ay) {
  const int32_t before = EntPntN;
  A_Ten(ax, ay);
  ApplyAttr(at, before, EntPntN, EntPnt);
}

void TJGdata::A_Mark(double ax, double ay, double abai, double aang, int32_t acod) {
  if (!JwwDetail::MarkDrawable(ax, ay, abai, aang)) return;
  TJwwEntMark* e = NewRecord(*this, EntKindMark, EntMarkN, EntMark);
  if (e == nullptr) return;
  e->att.Col = w_PtCol;
  e->px = ax;
  e->py = ay;
  e->bai = JwwDetail::EntMarkScale(abai);
  e->ang = aang;
  e->cod = JwwDetail::EntMarkCode(acod);
}

void TJGdata::A_Mark(TJwwEntAttr at, double ax, double ay, double abai, double aang, int32_t acod) {
  const int32_t before = EntMarkN;
  A_Mark(ax, ay, abai, aang, acod);
  ApplyAttr(at, before, EntMarkN, EntMark);
}

void TJGdata::A_Circle(double ax, double ay, double ar) {
  if (!JwwDetail::CircleDrawable(ax, ay, ar)) return;
  TJwwEntCircle* e = NewRecord(*this, EntKindCircle, EntCircN, EntCirc);
  if (e == nullptr) return;
  e->cx = ax;
  e->cy = ay;
  e->cr = ar;
}

void TJGdata::A_Circle(TJwwEntAttr at, double ax, double ay, double ar) {
  const int32_t before = EntCircN;
  A_Circle(ax, ay, ar);
  ApplyAttr(at, before, EntCircN, EntCirc);
}

void TJGdata::A_Arc(double ax, double ay, double ar, double asa, double aea, double ah,
                    double aka) {
  // Unlike S_Arc, a flat arc is kept, with flatness 1.
  const double he = JwwDetail::FlatnessOrOne(ah);
  if (!JwwDetail::ArcDrawable(ax, ay, ar, asa, aea, he, aka)) return;
  TJwwEntArc* e = NewRecord(*this, EntKindArc, EntArcN, EntArc);
  if (e == nullptr) return;
  e->cx = ax;
  e->cy = ay;
  e->cr = ar;
  e->sa = asa;
  e->ea = aea;
  e->he = he;
  e->ka = aka;
}

void TJGdata::A_Arc(TJwwEntAttr at, double ax, double ay, double ar, double asa, double aea,
                    double ah, double aka) {
  const int32_t before = EntArcN;
  A_Arc(ax, ay, ar, asa, aea, ah, aka);
  ApplyAttr(at, before, EntArcN, EntArc);
}

// ---- Texts and dimensions ----------------------------------------------------------------------

bool TJGdata::TextKindFinite() const {
  TJwwEntText t;
  FillTextKind(t);
  return JwwDetail::AllFinite({t.mw, t.mh, t.md});
}

void TJGdata::A_Text(int32_t ano, double ax1, double ay1, double ax2, double ay2,
                     const std::u16string& am) {
  try {
    if (!JwwDetail::TextDrawable(ax1, ay1, ax2, ay2, am) || !TextKindFinite()) return;
    // The texts are copied before the record is added: running out of memory adds nothing.
    std::u16string st = am;
    std::u16string fo = w_Font;
    TJwwEntText& e = JwwDetail::AppendEntity(*this, EntKindText, EntTextN, EntText);
    e.no = (ano < 0 || ano > MaxTextNo) ? 0 : ano;
    FillTextKind(e);
    e.x1 = ax1;
    e.y1 = ay1;
    e.x2 = ax2;
    e.y2 = ay2;
    e.fo = std::move(fo);
    e.st = std::move(st);
  } catch (...) {
    // Out of memory: nothing appended.
  }
}

void TJGdata::A_Text(TJwwEntAttr at, int32_t ano, double ax1, double ay1, double ax2, double ay2,
                     const std::u16string& am) {
  // The explicit attribute wins here even over the colour of a numbered text kind.
  const int32_t before = EntTextN;
  A_Text(ano, ax1, ay1, ax2, ay2, am);
  ApplyAttr(at, before, EntTextN, EntText);
}

void TJGdata::A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string& m) {
  if (!JwwDetail::DimDrawable(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, m) || !TextKindFinite()) {
    return;
  }
  try {
    // The texts are made before the record is added: running out of memory adds nothing.
    std::u16string st = JwwDetail::DimText(lx1, ly1, lx2, ly2, m);
    std::u16string fo = w_Font;
    TJwwEntDim& e = JwwDetail::AppendEntity(*this, EntKindDim, EntDimN, EntDim);
    SetEntAttr(e.lin.att);
    e.lin.CrvNo = 0;
    e.lin.x1 = lx1;
    e.lin.y1 = ly1;
    e.lin.x2 = lx2;
    e.lin.y2 = ly2;
    SetEntAttr(e.txt.att);
    e.txt.no = DimTextNo;
    FillTextKind(e.txt);
    e.txt.x1 = tx1;
    e.txt.y1 = ty1;
    e.txt.x2 = tx2;
    e.txt.y2 = ty2;
    e.txt.fo = std::move(fo);
    e.txt.st = std::move(st);
  } catch (...) {
    // Out of memory: nothing appended.
  }
}

void TJGdata::A_Dim(TJwwEntAttr at, double lx1, double ly1, double lx2, double ly2, double tx1,
                    double ty1, double tx2, double ty2, const std::u16string& m) {
  const int32_t before = EntDimN;
  A_Dim(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, m);
  TJwwEntDim* e = ApplyAttr(at, before, EntDimN, EntDim);
  if (e == nullptr) return;
  e->lin.att = at;
  e->txt.att = at;
  // A numbered text kind keeps the host's colour for that kind.
  if (e->txt.cn >= 1 && e->txt.cn <= MaxMjs) {
    e->txt.att.Col = Mojisyu[static_cast<size_t>(e->txt.cn)].col;
  }
}

// ---- Solids by corners -------------------------------------------------------------------------

void TJGdata::A_Solid2(double ax1, double ay1, double ax2, double ay2) {
  if (!JwwDetail::Solid2Drawable(ax1, ay1, ax2, ay2)) return;
  TJwwEntSld2* e = NewRecord(*this, EntKindSld2, EntSld2N, EntSld2);
  if (e == nullptr) return;
  e->Color = w_SlCol;
  e->x1 = ax1;
  e->y1 = ay1;
  e->x2 = ax2;
  e->y2 = ay2;
}

void TJGdata::A_Solid2(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2) {
  const int32_t before = EntSld2N;
  A_Solid2(ax1, ay1, ax2, ay2);
  ApplyAttr(at, before, EntSld2N, EntSld2);
}

void TJGdata::A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3) {
  if (!JwwDetail::Solid3Drawable(ax1, ay1, ax2, ay2, ax3, ay3)) return;
  TJwwEntSld3* e = NewRecord(*this, EntKindSld3, EntSld3N, EntSld3);
  if (e == nullptr) return;
  e->Color = w_SlCol;
  e->x1 = ax1;
  e->y1 = ay1;
  e->x2 = ax2;
  e->y2 = ay2;
  e->x3 = ax3;
  e->y3 = ay3;
}

void TJGdata::A_Solid3(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2, double ax3,
                       double ay3) {
  const int32_t before = EntSld3N;
  A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3);
  ApplyAttr(at, before, EntSld3N, EntSld3);
}

void TJGdata::A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                       double ax4, double ay4) {
  const JwwDetail::Solid4Shape s =
      JwwDetail::ReduceSolid4({{{ax1, ay1}, {ax2, ay2}, {ax3, ay3}, {ax4, ay4}}});
  if (s.count == 3) return A_Solid3(s.p[0].x, s.p[0].y, s.p[1].x, s.p[1].y, s.p[2].x, s.p[2].y);
  if (s.count != 4) return;
  TJwwEntSld4* e = NewRecord(*this, EntKindSld4, EntSld4N, EntSld4);
  if (e == nullptr) return;
  e->Color = w_SlCol;
  e->x1 = ax1;
  e->y1 = ay1;
  e->x2 = ax2;
  e->y2 = ay2;
  e->x3 = ax3;
  e->y3 = ay3;
  e->x4 = ax4;
  e->y4 = ay4;
}

void TJGdata::A_Solid4(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2, double ax3,
                       double ay3, double ax4, double ay4) {
  const int32_t before4 = EntSld4N;
  const int32_t before3 = EntSld3N;
  A_Solid4(ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4);
  ApplyAttr(at, before4, EntSld4N, EntSld4);
  // The triangle a quadrilateral falls back to carries the caller's attribute as well.
  ApplyAttr(at, before3, EntSld3N, EntSld3);
}

// ---- Circular solids ---------------------------------------------------------------------------
// Plain and with an explicit attribute, each through AppendRoundSolid.

void TJGdata::A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int32_t acod) {
  const JwwDetail::RoundSolid s{ax, ay, ar, ah, aka, asa, ada};
  AppendRoundSolid(*this, EntKindSldC, EntSldCN, EntSldC, nullptr,
                   JwwDetail::SolidCDrawable(s, acod), w_SlCol, s, acod);
}

void TJGdata::A_SolidC(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, int32_t acod) {
  const JwwDetail::RoundSolid s{ax, ay, ar, ah, aka, asa, ada};
  AppendRoundSolid(*this, EntKindSldC, EntSldCN, EntSldC, &at, JwwDetail::SolidCDrawable(s, acod),
                   w_SlCol, s, acod);
}

void TJGdata::A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int32_t acod) {
  const JwwDetail::RoundSolid s{ax, ay, ar, ah, aka, asa, ada};
  AppendRoundSolid(*this, EntKindSldE, EntSldEN, EntSldE, nullptr,
                   JwwDetail::SolidDDrawable(s, acod), w_SlCol, s, acod);
}

void TJGdata::A_SolidD(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, int32_t acod) {
  const JwwDetail::RoundSolid s{ax, ay, ar, ah, aka, asa, ada};
  AppendRoundSolid(*this, EntKindSldE, EntSldEN, EntSldE, &at, JwwDetail::SolidDDrawable(s, acod),
                   w_SlCol, s, acod);
}

void TJGdata::A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
  const JwwDetail::RoundSolid s{ax, ay, ar, ah, aka, asa, ada};
  AppendRoundSolid(*this, EntKindSldO, EntSldON, EntSldO, nullptr,
                   JwwDetail::RingSolidDrawable(s, ari), w_SlCol, s, ari);
}

void TJGdata::A_SolidO(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, double ari) {
  const JwwDetail::RoundSolid s{ax, ay, ar, ah, aka, asa, ada};
  AppendRoundSolid(*this, EntKindSldO, EntSldON, EntSldO, &at, JwwDetail::RingSolidDrawable(s, ari),
                   w_SlCol, s, ari);
}

void TJGdata::A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
  const JwwDetail::RoundSolid s{ax, ay, ar, ah, aka, asa, ada};
  AppendRoundSolid(*this, EntKindSldG, EntSldGN, EntSldG, nullptr,
                   JwwDetail::RingSolidDrawable(s, ari), w_SlCol, s, ari);
}

void TJGdata::A_SolidG(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, double ari) {
  const JwwDetail::RoundSolid s{ax, ay, ar, ah, aka, asa, ada};
  AppendRoundSolid(*this, EntKindSldG, EntSldGN, EntSldG, &at, JwwDetail::RingSolidDrawable(s, ari),
                   w_SlCol, s, ari);
}
