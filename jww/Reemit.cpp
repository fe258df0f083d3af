// Whole-drawing re-emission: S_EntAll and S_EntAllp turn every stored entity back into attribute
// commands and its entity command, in order-table order, with optional attribute overrides.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "Context.h"
#include "FilesAndKeys.h"

namespace {

/// Host colour number that stands for the solid colour given as an RGB value.
constexpr int32_t SolidColourNo = 10;
/// The override value that keeps the entity's own colour, line type, width, text colour or cc.
constexpr int32_t KeepOwn = -1;
/// The order table is polled for the Escape key at every multiple of this position.
constexpr int32_t EscapePollStep = 100;
/// Highest layer group and highest layer; an override outside 0..this keeps the entity's own.
constexpr int32_t MaxLayer = 15;

/// The number of entries of table in use: its count, but never more than it holds (the counts
/// are public fields and may have been set by hand).
template <class T>
int32_t InUse(int32_t count, const TJwwTable<T>& table) {
  return std::min(count, static_cast<int32_t>(std::min<size_t>(table.size(), INT32_MAX)));
}

/// Layer group or layer: the override when it lies in 0..15, else the entity's own.
int32_t LayerOr(int32_t over, int32_t own) { return (over >= 0 && over <= MaxLayer) ? over : own; }

/// Any other attribute: the override unless it is KeepOwn.
int32_t ValueOr(int32_t over, int32_t own) { return over == KeepOwn ? own : over; }

/// The eight override values of one call, in parameter order.
struct Overrides {
  int32_t lgrp, lay, col, ltp, wid, tcol, cc, scol;
};

/// One deferred curve line: its curve number and its position in the order table.
struct CurveLine {
  int32_t crv;
  int32_t pos;
  bool operator<(const CurveLine& o) const { return crv != o.crv ? crv < o.crv : pos < o.pos; }
};

/// Sorts the deferred lines by curve number, keeping order-table order within a curve. Numbers
/// from the reader run 1, 2, 3 ..., so a counting sort over 1..highest is linear; a caller may
/// write any positive number into CrvNo, and such a sparse set is sorted by comparison instead
/// of holding one bucket per number.
void SortByCurve(std::vector<CurveLine>& lines, int32_t highest) {
  if (static_cast<size_t>(highest) > lines.size()) {
    std::sort(lines.begin(), lines.end());
    return;
  }
  std::vector<int32_t> start(static_cast<size_t>(highest) + 2, 0);
  for (const CurveLine& l : lines) ++start[static_cast<size_t>(l.crv) + 1];
  for (size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
  std::vector<CurveLine> sorted(lines.size());
  // lines arrive in ascending position, so each bucket stays in order-table order.
  for (const CurveLine& l : lines) {
    int32_t& slot = start[static_cast<size_t>(l.crv)];
    sorted[static_cast<size_t>(slot++)] = l;
  }
  lines.swap(sorted);
}

}  // namespace

/// The passes over the order table and the shared attribute steps of the per-kind routines.
struct TJGdata::Reemitter {
  /// Number of order-table entries to walk.
  static int32_t OrderCount(const TJGdata& g) { return InUse(g.EntN, g.EntNo); }

  /// The line behind order-table position pos, or nullptr when that entry is no valid line.
  static const TJwwEntLine* LineAt(const TJGdata& g, int32_t pos) {
    if (pos < 0 || pos >= OrderCount(g)) return nullptr;
    const TJwwEntNo& e = g.EntNo[static_cast<size_t>(pos)];
    if (e.yn != EntKindLine || e.no < 0 || e.no >= InUse(g.EntLineN, g.EntLine)) return nullptr;
    return &g.EntLine[static_cast<size_t>(e.no)];
  }

  static bool EscapeAt(int32_t pos) { return pos % EscapePollStep == 0 && EscPressed(); }

  /// The last step of both routines, also after an Escape stop: back to the host's current
  /// layer group and layer.
  static void EndOnCurrentLayer(TJGdata& g) {
    try {
      g.S_LGrp(g.CurLGrp);
      g.S_Lay(g.CurLay);
    } catch (...) {
      g.StopJwwGaibu();  // out of memory
      g.w_EntAllStopped = true;
    }
  }

  /// Queues the attribute-flag lines ("z1" .. "z5") of an entity and then the entity itself
  /// (queueEntity). The host, like the reader, gives flag lines to the next entity it reads, so
  /// when the entity command refuses the entity, its flag lines are dropped: they are held until
  /// the entity is known, as a reply stream cannot take back what it wrote.
  template <class QueueEntity>
  static void FlagsAndEntity(TJGdata& g, int32_t attr, const QueueEntity& queueEntity) {
    g.HoldLines();
    try {
      g.S_Attr(attr);
      const size_t flags = g.t_Held.size();
      if (flags == 0) {
        // The usual case: nothing to take back, so the entity goes straight to the queue.
        g.EndHold(true);
        queueEntity();
        return;
      }
      queueEntity();
      g.EndHold(g.t_Held.size() != flags);
    } catch (...) {
      g.EndHold(false);
      throw;
    }
  }

  static void Layers(TJGdata& g, const TJwwEntAttr& at, int32_t lgrp, int32_t lay) {
    g.S_LGrp(LayerOr(lgrp, at.LGrp));
    g.S_Lay(LayerOr(lay, at.Lay));
  }

  /// Colour, line type and width of the line kinds (lines, circles, arcs, dimension lines).
  static void LinePen(TJGdata& g, const TJwwEntAttr& at, int32_t col, int32_t ltp, int32_t wid) {
    g.S_Col(ValueOr(col, at.Col), 0);
    g.S_Ltp(ValueOr(ltp, at.Ltp), 0);
    g.S_Wid(ValueOr(wid, at.Wid));
  }

  /// Every step of a line, circle or arc: layers, pen, flags and the entity.
  template <class QueueEntity>
  static void LineKind(TJGdata& g, const TJwwEntAttr& at, int32_t lgrp, int32_t lay, int32_t col,
                       int32_t ltp, int32_t wid, const QueueEntity& queueEntity) {
    Layers(g, at, lgrp, lay);
    LinePen(g, at, col, ltp, wid);
    FlagsAndEntity(g, at.Attr, queueEntity);
  }

  /// Every step of a point or mark: layers, the point colour and the width, flags and the entity.
  template <class QueueEntity>
  static void PointKind(TJGdata& g, const TJwwEntAttr& at, int32_t lgrp, int32_t lay, int32_t pcol,
                        int32_t wid, const QueueEntity& queueEntity) {
    Layers(g, at, lgrp, lay);
    g.S_PCol(ValueOr(pcol, at.Col), 0);
    g.S_Wid(ValueOr(wid, at.Wid));
    FlagsAndEntity(g, at.Attr, queueEntity);
  }

  /// Text kind, cc and font of a text or of a dimension's text part. A forced text colour sends
  /// the text as kind 0 with its own sizes, since a numbered kind carries the host's colour.
  static void TextStyle(TJGdata& g, const TJwwEntText& t, int32_t tcol, int32_t cc) {
    if (tcol == KeepOwn) {
      g.S_Mjs(t.cn, t.mw, t.mh, t.md, t.att.Col, 0);
    } else {
      g.S_Mjs(0, t.mw, t.mh, t.md, tcol, 0);
    }
    g.S_Mbs(ValueOr(cc, t.cc));
    g.S_Font(t.fo);
  }

  /// Every step of a solid: layers, then the solid colour rule: colour 10 goes out with its RGB
  /// value (the solid's own, or the forced scol when colour 10 is forced), any other colour as a
  /// plain colour number; the width for the kinds that have one; flags and the entity.
  template <class Rec, class QueueEntity>
  static void SolidKind(TJGdata& g, const Rec& e, int32_t lgrp, int32_t lay, int32_t col,
                        int32_t scol, std::optional<int32_t> wid, const QueueEntity& queueEntity) {
    Layers(g, e.att, lgrp, lay);
    if (col == KeepOwn) {
      if (e.att.Col == SolidColourNo) {
        g.S_SCol(e.Color);
      } else {
        g.S_Col(e.att.Col, 0);
      }
    } else if (col == SolidColourNo) {
      g.S_SCol(scol);
    } else {
      g.S_Col(col, 0);
    }
    if (wid) g.S_Wid(ValueOr(*wid, e.att.Wid));
    FlagsAndEntity(g, e.att.Attr, queueEntity);
  }

  /// Re-emits entry e through the per-kind routine of its kind. SetEntNo is public and stores any
  /// pair, so an entry whose index lies outside its kind's table is skipped, like an unknown kind
  /// or a block insert (kind 8), which is not re-emitted.
  static void Emit(TJGdata& g, const TJwwEntNo& e, const Overrides& o) {
    const int32_t i = e.no;
    if (i < 0) return;
    switch (e.yn) {
      case EntKindLine:
        if (i < InUse(g.EntLineN, g.EntLine)) g.S_EntLine(i, o.lgrp, o.lay, o.col, o.ltp, o.wid);
        break;
      case EntKindCircle:
        if (i < InUse(g.EntCircN, g.EntCirc)) g.S_EntCircle(i, o.lgrp, o.lay, o.col, o.ltp, o.wid);
        break;
      case EntKindArc:
        if (i < InUse(g.EntArcN, g.EntArc)) g.S_EntArc(i, o.lgrp, o.lay, o.col, o.ltp, o.wid);
        break;
      case EntKindText:
        if (i < InUse(g.EntTextN, g.EntText)) g.S_EntText(i, o.lgrp, o.lay, o.tcol, o.cc);
        break;
      case EntKindPnt:
        if (i < InUse(g.EntPntN, g.EntPnt)) g.S_EntTen(i, o.lgrp, o.lay, o.col, o.wid);
        break;
      case EntKindMark:
        if (i < InUse(g.EntMarkN, g.EntMark)) g.S_EntMark(i, o.lgrp, o.lay, o.col, o.wid);
        break;
      case EntKindDim:
        if (i < InUse(g.EntDimN, g.EntDim)) {
          g.S_EntDim(i, o.lgrp, o.lay, o.col, o.ltp, o.wid, o.tcol, o.cc);
        }
        break;
      case EntKindSld2:
        if (i < InUse(g.EntSld2N, g.EntSld2)) g.S_EntSolid2(i, o.lgrp, o.lay, o.col, o.scol, o.wid);
        break;
      case EntKindSld3:
        if (i < InUse(g.EntSld3N, g.EntSld3)) g.S_EntSolid3(i, o.lgrp, o.lay, o.col, o.scol);
        break;
      case EntKindSld4:
        if (i < InUse(g.EntSld4N, g.EntSld4)) g.S_EntSolid4(i, o.lgrp, o.lay, o.col, o.scol);
        break;
      case EntKindSldC:
        if (i < InUse(g.EntSldCN, g.EntSldC)) g.S_EntSolidC(i, o.lgrp, o.lay, o.col, o.scol);
        break;
      case EntKindSldE:
        if (i < InUse(g.EntSldEN, g.EntSldE)) g.S_EntSolidD(i, o.lgrp, o.lay, o.col, o.scol, o.wid);
        break;
      case EntKindSldO:
        if (i < InUse(g.EntSldON, g.EntSldO)) g.S_EntSolidO(i, o.lgrp, o.lay, o.col, o.scol);
        break;
      case EntKindSldG:
        if (i < InUse(g.EntSldGN, g.EntSldG)) g.S_EntSolidG(i, o.lgrp, o.lay, o.col, o.scol);
        break;
      default:
        break;
    }
  }

  /// Every entity in order-table order. With polylines (S_EntAllp), the lines of curves are
  /// collected instead, and the other lines go out as S_EntLineP writes them. False when the
  /// Escape key stopped the pass.
  static bool FirstPass(TJGdata& g, const Overrides& o, bool polylines,
                        std::vector<CurveLine>& curves, int32_t& highest) {
    int32_t state = 0;
    const int32_t n = OrderCount(g);
    for (int32_t i = 0; i < n; ++i) {
      if (EscapeAt(i)) return false;
      const TJwwEntNo& e = g.EntNo[static_cast<size_t>(i)];
      const TJwwEntLine* line = polylines ? LineAt(g, i) : nullptr;
      if (line == nullptr) {
        Emit(g, e, o);
      } else if (line->CrvNo > 0) {
        curves.push_back({line->CrvNo, i});
        highest = std::max(highest, line->CrvNo);
      } else {
        g.S_EntLineP(e.no, i, state, o.lgrp, o.lay, o.col, o.ltp, o.wid);
      }
    }
    return true;
  }

  /// Second pass of S_EntAllp: one "pl" ... "#" block per curve number, ascending, each with
  /// its lines in order-table order. curves is sorted by curve number, so every line finds the
  /// next line of its curve as its neighbour in the list. The Escape key is polled once per
  /// curve number 1..highest. False when it stopped the pass.
  static bool SecondPass(TJGdata& g, const Overrides& o, const std::vector<CurveLine>& curves,
                         int32_t highest) {
    size_t k = 0;
    // 64 bits, so that a highest curve number of INT32_MAX still ends the loop.
    for (int64_t c = 1; c <= highest; ++c) {
      if (EscPressed()) return false;
      int32_t state = 0;
      for (; k < curves.size() && curves[k].crv == c; ++k) {
        const bool more = k + 1 < curves.size() && curves[k + 1].crv == c;
        // Look-ahead: the position just before the next line of the curve, or past the end.
        const int32_t ahead = more ? curves[k + 1].pos - 1 : OrderCount(g) + 1;
        const int32_t idx = g.EntNo[static_cast<size_t>(curves[k].pos)].no;
        g.S_EntLineP(idx, ahead, state, o.lgrp, o.lay, o.col, o.ltp, o.wid);
      }
    }
    return true;
  }

  /// S_EntAll (polylines false) and S_EntAllp: "bz" when the input had it, the passes, and the
  /// host's layer at the end. A pass that the Escape key stops, or memory that runs out, drops
  /// the incomplete reply.
  static void Run(TJGdata& g, const Overrides& o, bool polylines) {
    g.w_EntAllStopped = false;
    bool done = false;
    try {
      if (g.Zusun) g.SendMem(u"bz");
      std::vector<CurveLine> curves;
      int32_t highest = 0;
      done = FirstPass(g, o, polylines, curves, highest);
      if (done && highest > 0) {
        SortByCurve(curves, highest);
        done = SecondPass(g, o, curves, highest);
      }
    } catch (...) {
      done = false;
    }
    if (!done) {
      g.StopJwwGaibu();
      g.w_EntAllStopped = true;
    }
    EndOnCurrentLayer(g);
  }
};

// ---- Per-kind routines -------------------------------------------------------------------------

void TJGdata::S_EntLine(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t ltp,
                        int32_t wid) {
  const TJwwEntLine& e = EntLine[static_cast<size_t>(i)];
  Reemitter::LineKind(*this, e.att, lgrp, lay, col, ltp, wid,
                      [&] { S_Line(e.x1, e.y1, e.x2, e.y2); });
}

bool TJGdata::S_EntLineP(int32_t i, int32_t p, int32_t& s, int32_t lgrp, int32_t lay, int32_t col,
                         int32_t ltp, int32_t wid) {
  const TJwwEntLine& e = EntLine[static_cast<size_t>(i)];
  Reemitter::Layers(*this, e.att, lgrp, lay);
  Reemitter::LinePen(*this, e.att, col, ltp, wid);
  if (e.CrvNo > 0 && e.CrvNo != s) {
    S_PLineStart();
    s = e.CrvNo;
  }
  Reemitter::FlagsAndEntity(*this, e.att.Attr, [&] { S_Line(e.x1, e.y1, e.x2, e.y2); });
  // The block goes on while the entry after the look-ahead is a line of the same curve.
  const TJwwEntLine* next = (s > 0 && p < INT32_MAX) ? Reemitter::LineAt(*this, p + 1) : nullptr;
  const bool goesOn = next != nullptr && next->CrvNo == s;
  if (!goesOn) {
    if (s > 0) S_PLineEnd();
    s = 0;
  }
  return goesOn;
}

void TJGdata::S_EntCircle(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t ltp,
                          int32_t wid) {
  const TJwwEntCircle& e = EntCirc[static_cast<size_t>(i)];
  Reemitter::LineKind(*this, e.att, lgrp, lay, col, ltp, wid, [&] { S_Circle(e.cx, e.cy, e.cr); });
}

void TJGdata::S_EntArc(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t ltp,
                       int32_t wid) {
  const TJwwEntArc& e = EntArc[static_cast<size_t>(i)];
  Reemitter::LineKind(*this, e.att, lgrp, lay, col, ltp, wid,
                      [&] { S_Arc(e.cx, e.cy, e.cr, e.sa, e.ea, e.he, e.ka); });
}

void TJGdata::S_EntText(int32_t i, int32_t lgrp, int32_t lay, int32_t tcol, int32_t cc) {
  const TJwwEntText& e = EntText[static_cast<size_t>(i)];
  Reemitter::Layers(*this, e.att, lgrp, lay);
  Reemitter::TextStyle(*this, e, tcol, cc);
  Reemitter::FlagsAndEntity(*this, e.att.Attr, [&] { S_Text(e.no, e.x1, e.y1, e.x2, e.y2, e.st); });
}

void TJGdata::S_EntTen(int32_t i, int32_t lgrp, int32_t lay, int32_t pcol, int32_t wid) {
  const TJwwEntPnt& e = EntPnt[static_cast<size_t>(i)];
  Reemitter::PointKind(*this, e.att, lgrp, lay, pcol, wid, [&] { S_Ten(e.px, e.py); });
}

void TJGdata::S_EntMark(int32_t i, int32_t lgrp, int32_t lay, int32_t pcol, int32_t wid) {
  const TJwwEntMark& e = EntMark[static_cast<size_t>(i)];
  Reemitter::PointKind(*this, e.att, lgrp, lay, pcol, wid,
                       [&] { S_Mark(e.px, e.py, e.bai, e.ang, e.cod); });
}

void TJGdata::S_EntDim(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t ltp, int32_t wid,
                       int32_t tcol, int32_t cc) {
  // Layers and attribute bits from the dimension itself; pen from its line, style from its text.
  const TJwwEntDim& e = EntDim[static_cast<size_t>(i)];
  Reemitter::Layers(*this, e.att, lgrp, lay);
  Reemitter::LinePen(*this, e.lin.att, col, ltp, wid);
  Reemitter::TextStyle(*this, e.txt, tcol, cc);
  Reemitter::FlagsAndEntity(*this, e.att.Attr, [&] {
    S_Dim(e.lin.x1, e.lin.y1, e.lin.x2, e.lin.y2, e.txt.x1, e.txt.y1, e.txt.x2, e.txt.y2, e.txt.st);
  });
}

void TJGdata::S_EntSolid2(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t scol,
                          int32_t wid) {
  const TJwwEntSld2& e = EntSld2[static_cast<size_t>(i)];
  Reemitter::SolidKind(*this, e, lgrp, lay, col, scol, wid,
                       [&] { S_Solid2(e.x1, e.y1, e.x2, e.y2); });
}

void TJGdata::S_EntSolid3(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t scol) {
  const TJwwEntSld3& e = EntSld3[static_cast<size_t>(i)];
  Reemitter::SolidKind(*this, e, lgrp, lay, col, scol, std::nullopt,
                       [&] { S_Solid3(e.x1, e.y1, e.x2, e.y2, e.x3, e.y3); });
}

void TJGdata::S_EntSolid4(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t scol) {
  const TJwwEntSld4& e = EntSld4[static_cast<size_t>(i)];
  Reemitter::SolidKind(*this, e, lgrp, lay, col, scol, std::nullopt,
                       [&] { S_Solid4(e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, e.x4, e.y4); });
}

void TJGdata::S_EntSolidC(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t scol) {
  const TJwwEntSldC& e = EntSldC[static_cast<size_t>(i)];
  Reemitter::SolidKind(*this, e, lgrp, lay, col, scol, std::nullopt,
                       [&] { S_SolidC(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl); });
}

void TJGdata::S_EntSolidD(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t scol,
                          int32_t wid) {
  const TJwwEntSldC& e = EntSldE[static_cast<size_t>(i)];
  Reemitter::SolidKind(*this, e, lgrp, lay, col, scol, wid,
                       [&] { S_SolidD(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl); });
}

void TJGdata::S_EntSolidO(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t scol) {
  const TJwwEntSldD& e = EntSldO[static_cast<size_t>(i)];
  Reemitter::SolidKind(*this, e, lgrp, lay, col, scol, std::nullopt,
                       [&] { S_SolidO(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri); });
}

void TJGdata::S_EntSolidG(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t scol) {
  const TJwwEntSldD& e = EntSldG[static_cast<size_t>(i)];
  Reemitter::SolidKind(*this, e, lgrp, lay, col, scol, std::nullopt,
                       [&] { S_SolidG(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri); });
}

// ---- Whole drawing -----------------------------------------------------------------------------

void TJGdata::S_EntAll(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                       int32_t a7, int32_t a8) {
  Reemitter::Run(*this, {a1, a2, a3, a4, a5, a6, a7, a8}, false);
}

void TJGdata::S_EntAllp(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                        int32_t a7, int32_t a8) {
  Reemitter::Run(*this, {a1, a2, a3, a4, a5, a6, a7, a8}, true);
}
