// Reading the exchange file: the entity lines of circles, arcs, points, marks and solids, and
// the four-field line that is a line (or the line of a pending dimension).
#include <cmath>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "Context.h"
#include "Reader.h"

using JwwRead::Pt;

namespace {

bool Same(Pt a, Pt b) {
  return std::fabs(a.x - b.x) <= JwwRead::EpsSolidPoint &&
         std::fabs(a.y - b.y) <= JwwRead::EpsSolidPoint;
}

}  // namespace

bool TJGdata::Reader::ReadCircleKey() {
  if (n == 4) {
    ReadCircle();
  } else if (n >= 8) {
    ReadArc();
  } else {
    return false;
  }
  return true;
}

// Line form: ci cx cy r.
void TJGdata::Reader::ReadCircle() {
  TJwwEntCircle& c = Add(EntKindCircle, jg.EntCircN, jg.EntCirc);
  c.cx = F(1);
  c.cy = F(2);
  c.cr = F(3);
  EndEntity();
}

// Line form: ci cx cy r sa ea he ka.
void TJGdata::Reader::ReadArc() {
  TJwwEntArc& a = Add(EntKindArc, jg.EntArcN, jg.EntArc);
  a.cx = F(1);
  a.cy = F(2);
  a.cr = F(3);
  a.sa = F(4);
  a.ea = F(5);
  a.he = F(6);
  a.ka = F(7);
  EndEntity();
}

// ---- Points and marks ----------------------------------------------------------------------

bool TJGdata::Reader::ReadPointKey() {
  if (f0 != u"pt") return false;
  if (n == 3) {
    ReadPnt();
  } else if (n >= 6) {
    ReadMark();
  } else {
    return false;
  }
  return true;
}

// Line form: pt x y.
void TJGdata::Reader::ReadPnt() {
  TJwwEntPnt& p = Add(EntKindPnt, jg.EntPntN, jg.EntPnt);
  p.att.Col = jg.w_PtCol;
  p.px = F(1);
  p.py = F(2);
  EndEntity();
}

// Line form: pt x y scale angle code.
void TJGdata::Reader::ReadMark() {
  TJwwEntMark& m = Add(EntKindMark, jg.EntMarkN, jg.EntMark);
  m.att.Col = jg.w_PtCol;
  m.px = F(1);
  m.py = F(2);
  m.bai = F(3);
  m.ang = F(4);
  m.cod = I(5);
  EndEntity();
}

// ---- Solids -------------------------------------------------------------------------------

bool TJGdata::Reader::ReadSolidKey() {
  if (f0.size() != 2) return false;
  switch (f0[1]) {
    case u'l':
      if (n != 5 && n != 7 && n < 9) return false;
      ReadSolidByPoints();
      break;
    case u'c':
      if (n < 9) return false;
      FillRoundSolid(Add(EntKindSldC, jg.EntSldCN, jg.EntSldC));
      break;
    case u'e':
      if (n < 9) return false;
      FillRoundSolid(Add(EntKindSldE, jg.EntSldEN, jg.EntSldE));
      break;
    case u'o':
      if (n < 9) return false;
      FillRoundSolid(Add(EntKindSldO, jg.EntSldON, jg.EntSldO));
      break;
    case u'g':
      if (n < 9) return false;
      FillRoundSolid(Add(EntKindSldG, jg.EntSldGN, jg.EntSldG));
      break;
    default:
      return false;
  }
  EndEntity();
  return true;
}

// Line form: sc|se|so|sg cx cy r he ka sa da last; the last value is an Integer code in the
// kinds with TJwwEntSldC and a Double in those with TJwwEntSldD.
template <class Rec>
void TJGdata::Reader::FillRoundSolid(Rec& r) const {
  r.Color = jg.w_SlCol;
  r.cx = F(1);
  r.cy = F(2);
  r.cr = F(3);
  r.he = F(4);
  r.ka = F(5);
  r.sa = F(6);
  r.da = F(7);
  if constexpr (std::is_same_v<Rec, TJwwEntSldC>) {
    r.fl = I(8);
  } else {
    r.ri = F(8);
  }
}

// Line form: sl x1 y1 x2 y2 [x3 y3 [x4 y4]]; points that repeat are dropped, so the solid is
// stored with as few distinct corners as it has.
void TJGdata::Reader::ReadSolidByPoints() {
  const Pt p1 = P(1), p2 = P(3);
  if (n == 5) return AddSolid(p1, p2);
  const Pt p3 = P(5);
  if (n == 7) {
    if (Same(p1, p2)) return AddSolid(p1, p3);
    if (Same(p2, p3)) return AddSolid(p1, p2);
    return AddSolid(p1, p2, p3);
  }
  const Pt p4 = P(7);
  if (Same(p1, p2) && Same(p1, p3)) return AddSolid(p1, p4);
  if (Same(p2, p3) && Same(p2, p4)) return AddSolid(p1, p2);
  if (Same(p1, p2) && Same(p3, p4)) return AddSolid(p1, p3);
  if (Same(p4, p1) || Same(p4, p2) || Same(p4, p3)) return AddSolid(p1, p2, p3);
  if (Same(p3, p1) || Same(p3, p2)) return AddSolid(p1, p2, p4);
  if (Same(p2, p1)) return AddSolid(p1, p3, p4);
  AddSolid(p1, p2, p3, p4);
}

void TJGdata::Reader::AddSolid(Pt a, Pt b) {
  TJwwEntSld2& s = Add(EntKindSld2, jg.EntSld2N, jg.EntSld2);
  s.Color = jg.w_SlCol;
  s.x1 = a.x, s.y1 = a.y, s.x2 = b.x, s.y2 = b.y;
}

void TJGdata::Reader::AddSolid(Pt a, Pt b, Pt c) {
  TJwwEntSld3& s = Add(EntKindSld3, jg.EntSld3N, jg.EntSld3);
  s.Color = jg.w_SlCol;
  s.x1 = a.x, s.y1 = a.y, s.x2 = b.x, s.y2 = b.y, s.x3 = c.x, s.y3 = c.y;
}

void TJGdata::Reader::AddSolid(Pt a, Pt b, Pt c, Pt d) {
  TJwwEntSld4& s = Add(EntKindSld4, jg.EntSld4N, jg.EntSld4);
  s.Color = jg.w_SlCol;
  s.x1 = a.x, s.y1 = a.y, s.x2 = b.x, s.y2 = b.y, s.x3 = c.x, s.y3 = c.y, s.x4 = d.x, s.y4 = d.y;
}

// ---- Lines ---------------------------------------------------------------------------------

// Line form: x1 y1 x2 y2. While a dimension is pending it replaces the dimension line instead.
void TJGdata::Reader::ReadLine() {
  if (jg.w_DimFl) {
    TJwwEntLine& sun = jg.EntSunLine;
    jg.SetEntAttr(sun.att);
    sun.CrvNo = 0;
    sun.x1 = F(0), sun.y1 = F(1), sun.x2 = F(2), sun.y2 = F(3);
  } else {
    TJwwEntLine& l = Add(EntKindLine, jg.EntLineN, jg.EntLine);
    l.CrvNo = jg.w_CrvFl ? jg.w_CrvNo : 0;
    l.x1 = F(0), l.y1 = F(1), l.x2 = F(2), l.y2 = F(3);
  }
  // The line leaves an open polyline or a pending dimension going on.
  jg.w_Attr = 0;
  jg.w_IPNo = 0;
}
