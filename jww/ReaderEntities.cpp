// Reading the exchange file: the entity lines of circles, arcs, points, marks and solids, and
// the four-field line that is a line (or the line of a pending dimension).
#include <cmath>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "Context.h"
#include "ReadFields.h"
#include "ReadKeys.h"

using JwwRead::Pt;

namespace {

bool Same(Pt a, Pt b) {
  return std::fabs(a.x - b.x) <= JwwRead::EpsSolidPoint &&
         std::fabs(a.y - b.y) <= JwwRead::EpsSolidPoint;
}

}  // namespace

bool TJGdata::EntityKeys::ReadCircleKey() {
  if (r.n == 4) {
    ReadCircle();
  } else if (r.n >= 8) {
    ReadArc();
  } else {
    return false;
  }
  return true;
}

// Line form: ci cx cy r.
void TJGdata::EntityKeys::ReadCircle() {
  TJwwEntCircle& c = r.Add(EntKindCircle, jg.EntCircN, jg.EntCirc);
  c.cx = r.F(1);
  c.cy = r.F(2);
  c.cr = r.F(3);
  r.EndEntity();
}

// Line form: ci cx cy r sa ea he ka.
void TJGdata::EntityKeys::ReadArc() {
  TJwwEntArc& a = r.Add(EntKindArc, jg.EntArcN, jg.EntArc);
  a.cx = r.F(1);
  a.cy = r.F(2);
  a.cr = r.F(3);
  a.sa = r.F(4);
  a.ea = r.F(5);
  a.he = r.F(6);
  a.ka = r.F(7);
  r.EndEntity();
}

// ---- Points and marks ----------------------------------------------------------------------

bool TJGdata::EntityKeys::ReadPointKey() {
  if (r.f0 != u"pt") return false;
  if (r.n == 3) {
    ReadPnt();
  } else if (r.n >= 6) {
    ReadMark();
  } else {
    return false;
  }
  return true;
}

// Line form: pt x y.
void TJGdata::EntityKeys::ReadPnt() {
  TJwwEntPnt& p = r.Add(EntKindPnt, jg.EntPntN, jg.EntPnt);
  p.att.Col = jg.w_PtCol;
  p.px = r.F(1);
  p.py = r.F(2);
  r.EndEntity();
}

// Line form: pt x y scale angle code.
void TJGdata::EntityKeys::ReadMark() {
  TJwwEntMark& m = r.Add(EntKindMark, jg.EntMarkN, jg.EntMark);
  m.att.Col = jg.w_PtCol;
  m.px = r.F(1);
  m.py = r.F(2);
  m.bai = r.F(3);
  m.ang = r.F(4);
  m.cod = r.I(5);
  r.EndEntity();
}

// ---- Solids -------------------------------------------------------------------------------

bool TJGdata::EntityKeys::ReadSolidKey() {
  if (r.f0.size() != 2) return false;
  switch (r.f0[1]) {
    case u'l':
      if (r.n != 5 && r.n != 7 && r.n < 9) return false;
      ReadSolidByPoints();
      break;
    case u'c':
      if (r.n < 9) return false;
      FillRoundSolid(r.Add(EntKindSldC, jg.EntSldCN, jg.EntSldC));
      break;
    case u'e':
      if (r.n < 9) return false;
      FillRoundSolid(r.Add(EntKindSldE, jg.EntSldEN, jg.EntSldE));
      break;
    case u'o':
      if (r.n < 9) return false;
      FillRoundSolid(r.Add(EntKindSldO, jg.EntSldON, jg.EntSldO));
      break;
    case u'g':
      if (r.n < 9) return false;
      FillRoundSolid(r.Add(EntKindSldG, jg.EntSldGN, jg.EntSldG));
      break;
    default:
      return false;
  }
  r.EndEntity();
  return true;
}

// Line form: sc|se|so|sg cx cy r he ka sa da last; the last value is an Integer code in the
// kinds with TJwwEntSldC and a Double in those with TJwwEntSldD.
template <class Rec>
void TJGdata::EntityKeys::FillRoundSolid(Rec& s) const {
  s.Color = jg.w_SlCol;
  s.cx = r.F(1);
  s.cy = r.F(2);
  s.cr = r.F(3);
  s.he = r.F(4);
  s.ka = r.F(5);
  s.sa = r.F(6);
  s.da = r.F(7);
  if constexpr (std::is_same_v<Rec, TJwwEntSldC>) {
    s.fl = r.I(8);
  } else {
    s.ri = r.F(8);
  }
}

// Line form: sl x1 y1 x2 y2 [x3 y3 [x4 y4]]; points that repeat are dropped, so the solid is
// stored with as few distinct corners as it has.
void TJGdata::EntityKeys::ReadSolidByPoints() {
  const Pt p1 = r.P(1), p2 = r.P(3);
  if (r.n == 5) return AddSolid(p1, p2);
  const Pt p3 = r.P(5);
  if (r.n == 7) {
    if (Same(p1, p2)) return AddSolid(p1, p3);
    if (Same(p2, p3)) return AddSolid(p1, p2);
    return AddSolid(p1, p2, p3);
  }
  const Pt p4 = r.P(7);
  if (Same(p1, p2) && Same(p1, p3)) return AddSolid(p1, p4);
  if (Same(p2, p3) && Same(p2, p4)) return AddSolid(p1, p2);
  if (Same(p1, p2) && Same(p3, p4)) return AddSolid(p1, p3);
  if (Same(p4, p1) || Same(p4, p2) || Same(p4, p3)) return AddSolid(p1, p2, p3);
  if (Same(p3, p1) || Same(p3, p2)) return AddSolid(p1, p2, p4);
  if (Same(p2, p1)) return AddSolid(p1, p3, p4);
  AddSolid(p1, p2, p3, p4);
}

void TJGdata::EntityKeys::AddSolid(Pt a, Pt b) {
  TJwwEntSld2& s = r.Add(EntKindSld2, jg.EntSld2N, jg.EntSld2);
  s.Color = jg.w_SlCol;
  s.x1 = a.x, s.y1 = a.y, s.x2 = b.x, s.y2 = b.y;
}

void TJGdata::EntityKeys::AddSolid(Pt a, Pt b, Pt c) {
  TJwwEntSld3& s = r.Add(EntKindSld3, jg.EntSld3N, jg.EntSld3);
  s.Color = jg.w_SlCol;
  s.x1 = a.x, s.y1 = a.y, s.x2 = b.x, s.y2 = b.y, s.x3 = c.x, s.y3 = c.y;
}

void TJGdata::EntityKeys::AddSolid(Pt a, Pt b, Pt c, Pt d) {
  TJwwEntSld4& s = r.Add(EntKindSld4, jg.EntSld4N, jg.EntSld4);
  s.Color = jg.w_SlCol;
  s.x1 = a.x, s.y1 = a.y, s.x2 = b.x, s.y2 = b.y, s.x3 = c.x, s.y3 = c.y, s.x4 = d.x, s.y4 = d.y;
}

// ---- Lines ---------------------------------------------------------------------------------

// Line form: x1 y1 x2 y2. While a dimension is pending it replaces the dimension line instead.
void TJGdata::EntityKeys::ReadLine() {
  if (jg.w_DimFl) {
    TJwwEntLine& sun = jg.EntSunLine;
    jg.SetEntAttr(sun.att);
    sun.CrvNo = 0;
    sun.x1 = r.F(0), sun.y1 = r.F(1), sun.x2 = r.F(2), sun.y2 = r.F(3);
  } else {
    TJwwEntLine& l = r.Add(EntKindLine, jg.EntLineN, jg.EntLine);
    l.CrvNo = jg.w_CrvFl ? jg.w_CrvNo : 0;
    l.x1 = r.F(0), l.y1 = r.F(1), l.x2 = r.F(2), l.y2 = r.F(3);
  }
  // The line leaves an open polyline or a pending dimension going on.
  jg.w_Attr = 0;
  jg.w_IPNo = 0;
}
