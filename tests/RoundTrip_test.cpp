// Round trips through the exchange file: read (or append), re-emit everything, save, read again,
// and get the same entities in the same order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "Context.h"
#include "TestUtil.h"

namespace {

namespace fs = std::filesystem;

/// The order-table entries that the re-emission writes: all but block inserts.
std::vector<TJwwEntNo> Written(const TJGdata& g) {
  std::vector<TJwwEntNo> out;
  for (int32_t i = 0; i < g.EntN; ++i) {
    if (g.EntNo[static_cast<size_t>(i)].yn != EntKindBlk)
      out.push_back(g.EntNo[static_cast<size_t>(i)]);
  }
  return out;
}

// What each kind carries in its output, and so what must come back. Not compared, by design:
// indicated-point numbers; curve numbers; the sizes and colour of a numbered text kind (they
// come from the host's header); a line type or width that a kind does not send (it reads back
// as whatever the entity before it left in force); the RGB value of a solid whose colour is
// not 10.

void ExpectSameLayersAndBits(const TJwwEntAttr& a, const TJwwEntAttr& b) {
  EXPECT_EQ(a.LGrp, b.LGrp);
  EXPECT_EQ(a.Lay, b.Lay);
  EXPECT_EQ(a.Attr, b.Attr);
}

void ExpectSamePen(const TJwwEntAttr& a, const TJwwEntAttr& b) {
  EXPECT_EQ(a.Col, b.Col);
  EXPECT_EQ(a.Ltp, b.Ltp);
  EXPECT_EQ(a.Wid, b.Wid);
}

void ExpectSameText(const TJwwEntText& a, const TJwwEntText& b) {
  EXPECT_EQ(a.no, b.no);
  EXPECT_EQ(a.cc, b.cc);
  EXPECT_EQ(a.cn, b.cn);
  EXPECT_EQ(a.x1, b.x1);
  EXPECT_EQ(a.y1, b.y1);
  EXPECT_EQ(a.x2, b.x2);
  EXPECT_EQ(a.y2, b.y2);
  EXPECT_EQ(a.fo, b.fo);
  EXPECT_EQ(a.st, b.st);
  if (a.cn < 1 || a.cn > 10) {
    EXPECT_EQ(a.mw, b.mw);
    EXPECT_EQ(a.mh, b.mh);
    EXPECT_EQ(a.md, b.md);
    EXPECT_EQ(a.att.Col, b.att.Col);
  }
}

template <class Sld>
void ExpectSameSolidColour(const Sld& a, const Sld& b) {
  EXPECT_EQ(a.att.Col, b.att.Col);
  if (a.att.Col == 10) {
    EXPECT_EQ(a.Color, b.Color);
  }
}

template <class Sld>
void ExpectSameCircularSolid(const Sld& a, const Sld& b) {
  ExpectSameSolidColour(a, b);
  EXPECT_EQ(a.cx, b.cx);
  EXPECT_EQ(a.cy, b.cy);
  EXPECT_EQ(a.cr, b.cr);
  EXPECT_EQ(a.he, b.he);
  EXPECT_EQ(a.ka, b.ka);
  EXPECT_EQ(a.sa, b.sa);
  EXPECT_EQ(a.da, b.da);
}

void ExpectSameLine(const TJwwEntLine& a, const TJwwEntLine& b) {
  ExpectSamePen(a.att, b.att);
  EXPECT_EQ(a.x1, b.x1);
  EXPECT_EQ(a.y1, b.y1);
  EXPECT_EQ(a.x2, b.x2);
  EXPECT_EQ(a.y2, b.y2);
}

/// Compares the kind-specific part of entity na of a with entity nb of b, both of kind yn.
void ExpectSameFields(int32_t yn, const TJGdata& a, size_t na, const TJGdata& b, size_t nb) {
  switch (yn) {
    case EntKindLine:
      return ExpectSameLine(a.EntLine[na], b.EntLine[nb]);
    case EntKindCircle: {
      const auto &x = a.EntCirc[na], &y = b.EntCirc[nb];
      ExpectSamePen(x.att, y.att);
      EXPECT_EQ(x.cx, y.cx);
      EXPECT_EQ(x.cy, y.cy);
      EXPECT_EQ(x.cr, y.cr);
      return;
    }
    case EntKindArc: {
      const auto &x = a.EntArc[na], &y = b.EntArc[nb];
      ExpectSamePen(x.att, y.att);
      const double gx[] = {x.cx, x.cy, x.cr, x.sa, x.ea, x.he, x.ka};
      const double gy[] = {y.cx, y.cy, y.cr, y.sa, y.ea, y.he, y.ka};
      for (int k = 0; k < 7; ++k) EXPECT_EQ(gx[k], gy[k]) << k;
      return;
    }
    case EntKindText:
      return ExpectSameText(a.EntText[na], b.EntText[nb]);
    case EntKindPnt: {
      const auto &x = a.EntPnt[na], &y = b.EntPnt[nb];
      EXPECT_EQ(x.att.Col, y.att.Col);
      EXPECT_EQ(x.att.Wid, y.att.Wid);
      EXPECT_EQ(x.px, y.px);
      EXPECT_EQ(x.py, y.py);
      return;
    }
    case EntKindMark: {
      const auto &x = a.EntMark[na], &y = b.EntMark[nb];
      EXPECT_EQ(x.att.Col, y.att.Col);
      EXPECT_EQ(x.att.Wid, y.att.Wid);
      const double gx[] = {x.px, x.py, x.bai, x.ang};
      const double gy[] = {y.px, y.py, y.bai, y.ang};
      for (int k = 0; k < 4; ++k) EXPECT_EQ(gx[k], gy[k]) << k;
      EXPECT_EQ(x.cod, y.cod);
      return;
    }
    case EntKindDim: {
      const auto &x = a.EntDim[na], &y = b.EntDim[nb];
      ExpectSameLine(x.lin, y.lin);
      return ExpectSameText(x.txt, y.txt);
    }
    case EntKindSld2: {
      const auto &x = a.EntSld2[na], &y = b.EntSld2[nb];
      ExpectSameSolidColour(x, y);
      EXPECT_EQ(x.att.Wid, y.att.Wid);
      const double gx[] = {x.x1, x.y1, x.x2, x.y2};
      const double gy[] = {y.x1, y.y1, y.x2, y.y2};
      for (int k = 0; k < 4; ++k) EXPECT_EQ(gx[k], gy[k]) << k;
      return;
    }
    case EntKindSld3: {
      const auto &x = a.EntSld3[na], &y = b.EntSld3[nb];
      ExpectSameSolidColour(x, y);
      const double gx[] = {x.x1, x.y1, x.x2, x.y2, x.x3, x.y3};
      const double gy[] = {y.x1, y.y1, y.x2, y.y2, y.x3, y.y3};
      for (int k = 0; k < 6; ++k) EXPECT_EQ(gx[k], gy[k]) << k;
      return;
    }
    case EntKindSld4: {
      const auto &x = a.EntSld4[na], &y = b.EntSld4[nb];
      ExpectSameSolidColour(x, y);
      const double gx[] = {x.x1, x.y1, x.x2, x.y2, x.x3, x.y3, x.x4, x.y4};
      const double gy[] = {y.x1, y.y1, y.x2, y.y2, y.x3, y.y3, y.x4, y.y4};
      for (int k = 0; k < 8; ++k) EXPECT_EQ(gx[k], gy[k]) << k;
      return;
    }
    case EntKindSldC:
      ExpectSameCircularSolid(a.EntSldC[na], b.EntSldC[nb]);
      EXPECT_EQ(a.EntSldC[na].fl, b.EntSldC[nb].fl);
      return;
    case EntKindSldE:
      ExpectSameCircularSolid(a.EntSldE[na], b.EntSldE[nb]);
      EXPECT_EQ(a.EntSldE[na].att.Wid, b.EntSldE[nb].att.Wid);
      EXPECT_EQ(a.EntSldE[na].fl, b.EntSldE[nb].fl);
      return;
    case EntKindSldO:
      ExpectSameCircularSolid(a.EntSldO[na], b.EntSldO[nb]);
      EXPECT_EQ(a.EntSldO[na].ri, b.EntSldO[nb].ri);
      return;
    case EntKindSldG:
      ExpectSameCircularSolid(a.EntSldG[na], b.EntSldG[nb]);
      EXPECT_EQ(a.EntSldG[na].ri, b.EntSldG[nb].ri);
      return;
    default:
      ADD_FAILURE() << "unexpected kind " << yn;
  }
}

/// The attribute every record starts with, by kind.
const TJwwEntAttr& AttrOf(const TJGdata& g, const TJwwEntNo& e) {
  const size_t n = static_cast<size_t>(e.no);
  switch (e.yn) {
    case EntKindLine:
      return g.EntLine[n].att;
    case EntKindCircle:
      return g.EntCirc[n].att;
    case EntKindArc:
      return g.EntArc[n].att;
    case EntKindText:
      return g.EntText[n].att;
    case EntKindPnt:
      return g.EntPnt[n].att;
    case EntKindMark:
      return g.EntMark[n].att;
    case EntKindDim:
      return g.EntDim[n].att;
    case EntKindSld2:
      return g.EntSld2[n].att;
    case EntKindSld3:
      return g.EntSld3[n].att;
    case EntKindSld4:
      return g.EntSld4[n].att;
    case EntKindSldC:
      return g.EntSldC[n].att;
    case EntKindSldE:
      return g.EntSldE[n].att;
    case EntKindSldO:
      return g.EntSldO[n].att;
    default:
      return g.EntSldG[n].att;
  }
}

/// Entity by entity, in the given orders: same kind, layers, bits and written fields.
void ExpectSameEntities(const TJGdata& a, const std::vector<TJwwEntNo>& ea, const TJGdata& b,
                        const std::vector<TJwwEntNo>& eb) {
  ASSERT_EQ(ea.size(), eb.size());
  for (size_t i = 0; i < ea.size(); ++i) {
    SCOPED_TRACE("entity " + std::to_string(i) + " of kind " + std::to_string(ea[i].yn));
    ASSERT_EQ(ea[i].yn, eb[i].yn);
    ExpectSameLayersAndBits(AttrOf(a, ea[i]), AttrOf(b, eb[i]));
    ExpectSameFields(ea[i].yn, a, static_cast<size_t>(ea[i].no), b, static_cast<size_t>(eb[i].no));
  }
}

/// Re-emits g through the file fn and reads that file into back.
void ThroughFile(TJGdata& g, bool polylines, const std::u16string& fn, TJGdata& back) {
  g.S_Init();
  if (polylines) {
    g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  } else {
    g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  }
  ASSERT_TRUE(g.SaveTempFile(fn));
  ASSERT_TRUE(back.OpenTempFile(fn));
}

TEST(RoundTrip, EveryKindReadReemittedAndReadAgainComesBackTheSame) {
  TJGdata first;
  ASSERT_TRUE(first.OpenTempFile(FixturePath("reemit_all_kinds.txt")));
  // Guard against a fixture that silently lost its entities: 23 entities, one block insert.
  ASSERT_EQ(first.EntN, 23);
  ASSERT_EQ(first.EntBlkN, 1);
  TempDir dir;
  TJGdata back;
  ThroughFile(first, false, dir.Name("JWC_TEMP.TXT"), back);
  EXPECT_TRUE(back.MojiCode);
  EXPECT_TRUE(back.Zusun);
  EXPECT_EQ(back.EntBlkN, 0);
  ExpectSameEntities(first, Written(first), back, Written(back));
  // The reply ends on the host's current layer group and layer.
  EXPECT_EQ(QueueText(first).substr(QueueText(first).size() - 8), "lg1\nly3\n");
}

TEST(RoundTrip, PolylinesComeBackAsCurvesAfterEverythingElse) {
  TJGdata first;
  ASSERT_TRUE(first.OpenTempFile(FixturePath("reemit_all_kinds.txt")));
  TempDir dir;
  TJGdata back;
  ThroughFile(first, true, dir.Name("JWC_TEMP.TXT"), back);
  // Expected order: everything but curve lines as read, then the curves by number.
  std::vector<TJwwEntNo> want;
  std::vector<TJwwEntNo> curves;
  for (const TJwwEntNo& e : Written(first)) {
    const bool curve = e.yn == EntKindLine && first.EntLine[static_cast<size_t>(e.no)].CrvNo > 0;
    (curve ? curves : want).push_back(e);
  }
  ASSERT_EQ(curves.size(), 5u);
  std::stable_sort(curves.begin(), curves.end(), [&](const TJwwEntNo& x, const TJwwEntNo& y) {
    return first.EntLine[static_cast<size_t>(x.no)].CrvNo <
           first.EntLine[static_cast<size_t>(y.no)].CrvNo;
  });
  want.insert(want.end(), curves.begin(), curves.end());
  const std::vector<TJwwEntNo> got = Written(back);
  ExpectSameEntities(first, want, back, got);
  for (size_t i = 0; i < want.size() && i < got.size(); ++i) {
    if (want[i].yn != EntKindLine) continue;
    EXPECT_EQ(first.EntLine[static_cast<size_t>(want[i].no)].CrvNo,
              back.EntLine[static_cast<size_t>(got[i].no)].CrvNo)
        << "entity " << i;
  }
}

TEST(RoundTrip, AppendedEntitiesComeBackFromTheFile) {
  TJGdata g;
  g.WidF = true;
  g.A_LGrp(2);
  g.A_Lay(7);
  g.A_Col(3, 0);
  g.A_Ltp(2, 0);
  g.A_Wid(4);
  g.A_Attr(1);
  g.A_Line(0, 0, 10, 0);
  g.A_Arc(5, 5, 2, 0, 3.14, 0, 0);  // flat: stored with bulge 1, so the host gets the arc
  g.A_Mjs(0, 2.5, 3, 0.5, 6, 0);
  g.A_Mbs(2);
  g.A_Font(u"ＭＳ 明朝");
  g.A_Text(3, 1, 1, 1, 0, u" 寸法 ");
  // The reader hangs "z" lines before "msg" on the dimension line, not on the dimension.
  g.A_Attr(0);
  g.A_Dim(0, 0, 3, 4, 1, 2, 1, 0, u"");
  g.A_PCol(5, 0);
  g.A_Mark(1, 2, 0, 45, 12);
  g.A_SColRGB(1, 2, 3);
  g.A_Col(10, 0);
  g.A_Solid4({0, 1, 2, 10, 1, 4, 16}, 0, 0, 1, 0, 1, 1, 1, 1);
  g.A_SolidD(0, 0, 5, 1, 0, 0, 1, 100);
  ASSERT_EQ(g.EntN, 7);
  TempDir dir;
  TJGdata back;
  ThroughFile(g, false, dir.Name("JWC_TEMP.TXT"), back);
  EXPECT_FALSE(back.MojiCode);
  ExpectSameEntities(g, Written(g), back, Written(back));
  EXPECT_EQ(back.EntArc[0].he, 1.0);
  EXPECT_EQ(back.EntDim[0].txt.st, u"5");
}

}  // namespace
