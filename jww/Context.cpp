// TJGdata: construction, the defaults of every field, release of the tables, and the entity
// bookkeeping (order table, attribute copy) shared by the reader and the appenders.
#include "Context.h"

#include "Detail.h"

using JwwDetail::GrowTable;
using JwwDetail::ReleaseTable;

namespace {

constexpr size_t IPointTableLen = 100;
constexpr size_t LGrpTableLen = 16;
constexpr size_t LayTableLen = 256;

/// The dimension-line buffer before any dimension line was read: (0, 0)-(1, 0), colour and line
/// type 1.
TJwwEntLine DefaultSunLine() {
  TJwwEntLine lin;
  lin.att.Col = 1;
  lin.att.Ltp = 1;
  lin.x2 = 1.0;
  return lin;
}

/// Gives back the memory of the order table and of every entity table; the counts stay.
void ReleaseEntityStorage(TJGdata& g) {
  ReleaseTable(g.EntNo);
  ReleaseTable(g.EntLine);
  ReleaseTable(g.EntCirc);
  ReleaseTable(g.EntArc);
  ReleaseTable(g.EntText);
  ReleaseTable(g.EntPnt);
  ReleaseTable(g.EntMark);
  ReleaseTable(g.EntDim);
  ReleaseTable(g.EntBlk);
  ReleaseTable(g.EntSld2);
  ReleaseTable(g.EntSld3);
  ReleaseTable(g.EntSld4);
  ReleaseTable(g.EntSldC);
  ReleaseTable(g.EntSldE);
  ReleaseTable(g.EntSldO);
  ReleaseTable(g.EntSldG);
}

}  // namespace

TJGdata::TJGdata() { DataInit(); }

TJGdata::~TJGdata() { DataFree(); }

void TJGdata::DataInit() {
  // The writer's defaults are S_Init's (below, with the font); these play no part in output.
  w_IPNo = w_Attr = w_CrvNo = 0;
  w_CrvFl = w_DimFl = false;

  MojiCode = false;
  FileEncoding = TextEncoding::Ansi;
  Jikukaku = 0.0;
  ZumenFile.clear();
  LGrpScale.fill(1.0);
  ZumenXsize = 1189.0;
  ZumenYsize = 841.0;
  Mojisyu.fill(TJwwMojisyu{3.0, 3.0, 0.0, 2});
  Zusun = false;
  AreaX1 = AreaY1 = AreaX2 = AreaY2 = 0.0;
  CurLGrp = CurLay = 0;
  CurCol = CurLtp = 1;
  CurWid = 0;
  CurMjs = 1;
  CurMjsW = CurMjsH = 2.0;
  CurMjsD = 0.0;
  CurMjsC = 1;
  CurFont.clear();
  IPointN = 0;
  WidF = false;
  EntN = EntLineN = EntCircN = EntArcN = EntTextN = EntPntN = EntMarkN = EntDimN = 0;
  EntBlkN = EntSld2N = EntSld3N = EntSld4N = EntSldCN = EntSldEN = EntSldON = EntSldGN = 0;
  EntSunLine = DefaultSunLine();
  t_MemN = t_PLineN = 0;
  aCol = aSCol = 0;

  // Releasing first means that even a failed allocation below leaves every table empty or
  // whole, never stale; the reader checks each index against the table's real length.
  DataFree();
  try {
    // S_Init's font is the one allocation among the writer's defaults.
    S_Init();
    IPoints.resize(IPointTableLen);
    LGrpStat.resize(LGrpTableLen);
    LGrpName.resize(LGrpTableLen);
    LayStat.resize(LayTableLen);
    LayName.resize(LayTableLen);
  } catch (...) {
    // Out of memory: the tables stay as far as they got.
  }
}

void TJGdata::DataFree() {
  ReleaseTable(LGrpStat);
  ReleaseTable(LGrpName);
  ReleaseTable(LayStat);
  ReleaseTable(LayName);
  ReleaseTable(IPoints);
  ReleaseEntityStorage(*this);
  t_Mem.Release();
  ReleaseTable(t_PLine);
}

void TJGdata::ReleaseEntityTables() {
  EntN = EntLineN = EntCircN = EntArcN = EntTextN = EntPntN = EntMarkN = EntDimN = EntBlkN = 0;
  EntSld2N = EntSld3N = EntSld4N = EntSldCN = EntSldEN = EntSldON = EntSldGN = 0;
  ReleaseEntityStorage(*this);
}

void TJGdata::SetEntNo(int32_t a_yn, int32_t a_no) {
  try {
    GrowTable(EntNo, EntN + 1);
  } catch (...) {
    return;  // out of memory: the entry is not recorded and EntN stays in step with EntNo
  }
  if (EntN < 0 || static_cast<size_t>(EntN) >= EntNo.size()) return;  // count set from outside
  ++EntN;
  EntNo[static_cast<size_t>(EntN - 1)] = TJwwEntNo{a_yn, a_no};
}

void TJGdata::SetEntAttr(TJwwEntAttr& at) const {
  at.IPNo = w_IPNo;
  at.LGrp = w_LGrp;
  at.Lay = w_Lay;
  at.Col = w_Col;
  at.Ltp = w_Ltp;
  at.Wid = w_Wid;
  at.Attr = w_Attr;
}

void TJGdata::CopyEntAttr(TJwwEntAttr& a1, TJwwEntAttr a2) const { a1 = a2; }

void TJGdata::FillTextKind(TJwwEntText& t) const {
  t.cc = w_Mbs;
  t.cn = w_Mjs;
  if (t.cn >= 1 && t.cn <= JwwDetail::MaxMjs) {
    const TJwwMojisyu& m = Mojisyu[static_cast<size_t>(t.cn)];
    t.mw = m.mw;
    t.mh = m.mh;
    t.md = m.md;
    t.att.Col = m.col;
  } else {
    t.mw = w_MjsW;
    t.mh = w_MjsH;
    t.md = w_MjsD;
    t.att.Col = w_MjsC;
  }
}
