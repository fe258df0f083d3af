// Tests of the drawing context: defaults after construction and DataInit, release of the
// tables, the order table's growth, the attribute copies and the append-one-entity protocol.
#include "Context.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Detail.h"
#include "TestUtil.h"

using A = TJGdataTestAccess;

namespace {

// Only colour and line type are passed in, because they are the two attributes whose default isn't
// zero; the other five must be 0.
void ExpectDefaultAttr(const TJwwEntAttr& a, int32_t col, int32_t ltp) {
  EXPECT_EQ(a.IPNo, 0);
  EXPECT_EQ(a.LGrp, 0);
  EXPECT_EQ(a.Lay, 0);
  EXPECT_EQ(a.Col, col);
  EXPECT_EQ(a.Ltp, ltp);
  EXPECT_EQ(a.Wid, 0);
  EXPECT_EQ(a.Attr, 0);
}

// IPointN is in this list although IPoints itself keeps 100 entries after a reset. A count says
// how many entries are in use, not how long the table is.
void ExpectAllCountsZero(const TJGdata& g) {
  for (const int32_t count :
       {g.EntN, g.EntLineN, g.EntCircN, g.EntArcN, g.EntTextN, g.EntPntN, g.EntMarkN, g.EntDimN,
        g.EntBlkN, g.EntSld2N, g.EntSld3N, g.EntSld4N, g.EntSldCN, g.EntSldEN, g.EntSldON,
        g.EntSldGN, g.t_MemN, g.t_PLineN, g.IPointN}) {
    EXPECT_EQ(count, 0);
  }
}

// Leaves out IPoints and the group and layer tables, which have a fixed length after DataInit but
// are empty after DataFree. That lets the tests of both calls share this helper.
void ExpectEntityTablesEmpty(const TJGdata& g) {
  EXPECT_TRUE(g.EntNo.empty());
  EXPECT_TRUE(g.EntLine.empty());
  EXPECT_TRUE(g.EntCirc.empty());
  EXPECT_TRUE(g.EntArc.empty());
  EXPECT_TRUE(g.EntText.empty());
  EXPECT_TRUE(g.EntPnt.empty());
  EXPECT_TRUE(g.EntMark.empty());
  EXPECT_TRUE(g.EntDim.empty());
  EXPECT_TRUE(g.EntBlk.empty());
  EXPECT_TRUE(g.EntSld2.empty());
  EXPECT_TRUE(g.EntSld3.empty());
  EXPECT_TRUE(g.EntSld4.empty());
  EXPECT_TRUE(g.EntSldC.empty());
  EXPECT_TRUE(g.EntSldE.empty());
  EXPECT_TRUE(g.EntSldO.empty());
  EXPECT_TRUE(g.EntSldG.empty());
  EXPECT_TRUE(g.t_Mem.empty());
  EXPECT_TRUE(g.t_PLine.empty());
}

/// Every public field of a context that DataInit has just reset.
void ExpectPublicDefaults(const TJGdata& g) {
  EXPECT_FALSE(g.MojiCode);
  EXPECT_EQ(g.FileEncoding, TextEncoding::Ansi);
  EXPECT_EQ(g.Jikukaku, 0.0);
  EXPECT_TRUE(g.ZumenFile.empty());
  for (const double s : g.LGrpScale) EXPECT_EQ(s, 1.0);
  EXPECT_EQ(g.ZumenXsize, 1189.0);
  EXPECT_EQ(g.ZumenYsize, 841.0);
  // The entries are numbered from 1, so element 0 of Mojisyu is not checked here.
  for (int k = 1; k <= 10; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(g.Mojisyu[k].mw, 3.0);
    EXPECT_EQ(g.Mojisyu[k].mh, 3.0);
    EXPECT_EQ(g.Mojisyu[k].md, 0.0);
    EXPECT_EQ(g.Mojisyu[k].col, 2);
  }
  EXPECT_FALSE(g.Zusun);
  EXPECT_EQ(g.AreaX1, 0.0);
  EXPECT_EQ(g.AreaY1, 0.0);
  EXPECT_EQ(g.AreaX2, 0.0);
  EXPECT_EQ(g.AreaY2, 0.0);
  EXPECT_EQ(g.CurLGrp, 0);
  EXPECT_EQ(g.CurLay, 0);
  EXPECT_EQ(g.CurCol, 1);
  EXPECT_EQ(g.CurLtp, 1);
  EXPECT_EQ(g.CurWid, 0);
  EXPECT_EQ(g.CurMjs, 1);
  EXPECT_EQ(g.CurMjsW, 2.0);
  EXPECT_EQ(g.CurMjsH, 2.0);
  EXPECT_EQ(g.CurMjsD, 0.0);
  EXPECT_EQ(g.CurMjsC, 1);
  EXPECT_TRUE(g.CurFont.empty());
  // A failed ASSERT returns from this helper only. The checks below it are then skipped, while the
  // calling test carries on with its next statement.
  ASSERT_EQ(g.IPoints.size(), 100u);
  for (const TJwwIndPoint& p : g.IPoints) {
    EXPECT_FALSE(p.flg);
    EXPECT_EQ(p.x, 0.0);
    EXPECT_EQ(p.y, 0.0);
    EXPECT_EQ(p.sta, 0);
  }
  EXPECT_FALSE(g.WidF);
  // Comparing with a whole vector checks length and contents at once, so a table that came back
  // empty fails as well as one with a leftover value.
  EXPECT_EQ(g.LGrpStat, std::vector<int32_t>(16, 0));
  EXPECT_EQ(g.LGrpName, std::vector<std::u16string>(16));
  EXPECT_EQ(g.LayStat, std::vector<int32_t>(256, 0));
  EXPECT_EQ(g.LayName, std::vector<std::u16string>(256));
  // The default line runs from (0,0) to (1,0), so it has length 1 rather than zero.
  ExpectDefaultAttr(g.EntSunLine.att, 1, 1);
  EXPECT_EQ(g.EntSunLine.CrvNo, 0);
  EXPECT_EQ(g.EntSunLine.x1, 0.0);
  EXPECT_EQ(g.EntSunLine.y1, 0.0);
  EXPECT_EQ(g.EntSunLine.x2, 1.0);
  EXPECT_EQ(g.EntSunLine.y2, 0.0);
  EXPECT_EQ(g.aCol, 0);
  EXPECT_EQ(g.aSCol, 0);
  ExpectAllCountsZero(g);
  ExpectEntityTablesEmpty(g);
}

/// Every private writer field of a context that DataInit has just reset.
void ExpectWriterDefaults(TJGdata& g) {
  // The accessors return references into the context, which is why this helper takes g without
  // const. All ten flags must be true after a reset.
  for (bool* flag :
       {&A::w_FlgLGrp(g), &A::w_FlgLay(g), &A::w_FlgCol(g), &A::w_FlgLtp(g), &A::w_FlgWid(g),
        &A::w_FlgMjs(g), &A::w_FlgMbs(g), &A::w_FlgFont(g), &A::w_FlgPCol(g), &A::w_FlgSCol(g)}) {
    EXPECT_TRUE(*flag);
  }
  EXPECT_EQ(A::w_IPNo(g), 0);
  EXPECT_EQ(A::w_LGrp(g), 0);
  EXPECT_EQ(A::w_Lay(g), 0);
  EXPECT_EQ(A::w_Col(g), 1);
  EXPECT_EQ(A::w_Ltp(g), 1);
  EXPECT_EQ(A::w_Wid(g), 0);
  EXPECT_EQ(A::w_Mjs(g), 1);
  EXPECT_EQ(A::w_MjsW(g), 2.0);
  EXPECT_EQ(A::w_MjsH(g), 2.0);
  EXPECT_EQ(A::w_MjsD(g), 0.0);
  EXPECT_EQ(A::w_MjsC(g), 1);
  EXPECT_EQ(A::w_Mbs(g), 0);
  // "<", full-width M and S, a space, katakana "goshikku", ">": nine code units.
  EXPECT_EQ(A::w_Font(g), u"<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>");
  EXPECT_EQ(A::w_Font(g).size(), 9u);
  EXPECT_EQ(A::w_Attr(g), 0);
  EXPECT_EQ(A::w_CrvNo(g), 0);
  EXPECT_FALSE(A::w_CrvFl(g));
  EXPECT_FALSE(A::w_DimFl(g));
  EXPECT_EQ(A::w_PtCol(g), 1);
  EXPECT_EQ(A::w_SlCol(g), 0);
}

/// Sets every field that DataInit resets to something else, and fills the tables.
void Dirty(TJGdata& g) {
  // Flipping, not setting, makes each flag differ from its default: the ten w_Flg flags start
  // true, while w_CrvFl and w_DimFl start false. This holds only if Dirty runs on a context still
  // at its defaults.
  for (bool* flag : {&A::w_FlgLGrp(g), &A::w_FlgLay(g), &A::w_FlgCol(g), &A::w_FlgLtp(g),
                     &A::w_FlgWid(g), &A::w_FlgMjs(g), &A::w_FlgMbs(g), &A::w_FlgFont(g),
                     &A::w_FlgPCol(g), &A::w_FlgSCol(g), &A::w_CrvFl(g), &A::w_DimFl(g)}) {
    *flag = !*flag;
  }
  // 7 works for the whole list because the defaults of these fields are 0 or 1.
  for (int32_t* v :
       {&A::w_IPNo(g),  &A::w_LGrp(g), &A::w_Lay(g), &A::w_Col(g),  &A::w_Ltp(g),   &A::w_Wid(g),
        &A::w_Mjs(g),   &A::w_MjsC(g), &A::w_Mbs(g), &A::w_Attr(g), &A::w_CrvNo(g), &A::w_PtCol(g),
        &A::w_SlCol(g), &g.CurLGrp,    &g.CurLay,    &g.CurCol,     &g.CurLtp,      &g.CurWid,
        &g.CurMjs,      &g.CurMjsC,    &g.aCol,      &g.aSCol}) {
    *v = 7;
  }
  // 7.5 differs from each default in this list: 0, 2, 1189 and 841.
  for (double* v :
       {&A::w_MjsW(g), &A::w_MjsH(g), &A::w_MjsD(g), &g.Jikukaku, &g.ZumenXsize, &g.ZumenYsize,
        &g.AreaX1, &g.AreaY1, &g.AreaX2, &g.AreaY2, &g.CurMjsW, &g.CurMjsH, &g.CurMjsD}) {
    *v = 7.5;
  }
  A::w_Font(g) = u"font";
  g.MojiCode = g.Zusun = g.WidF = true;
  g.FileEncoding = TextEncoding::Utf16BE;
  g.ZumenFile = g.CurFont = u"x";
  g.LGrpScale.fill(5.0);
  g.Mojisyu.fill(TJwwMojisyu{9.0, 9.0, 9.0, 9});
  g.IPoints[3] = TJwwIndPoint{true, 1.0, 2.0, 4};
  g.IPointN = 1;
  g.LGrpStat[2] = 1;
  g.LGrpName[2] = u"group";
  g.LayStat[40] = 1;
  g.LayName[40] = u"layer";
  g.EntSunLine.x1 = 5.0;
  g.EntSunLine.att.Col = 9;
  // Three appends of three kinds give EntN = 3 and a count of 1 for each kind. The tests below
  // rely on these numbers, so another append here means changing them too.
  JwwDetail::AppendEntity(g, EntKindLine, g.EntLineN, g.EntLine);
  JwwDetail::AppendEntity(g, EntKindText, g.EntTextN, g.EntText).st = u"text";
  JwwDetail::AppendEntity(g, EntKindSldG, g.EntSldGN, g.EntSldG);
  g.SendMem(u"lg1");
  // Mimics a table that is longer than its count: 1000 entries allocated, one in use.
  g.t_PLine.resize(1000);
  g.t_PLine[0] = TJwwPLine{0.0, 0.0, 1.0, 1.0};
  g.t_PLineN = 1;
}

}  // namespace

TEST(Context, NewContextHasEveryDefault) {
  TJGdata g;
  ExpectPublicDefaults(g);
  ExpectWriterDefaults(g);
  // RGB is checked here and not in ExpectPublicDefaults, because DataInit leaves it alone and the
  // shared helper must also pass after a reset.
  for (const int32_t v : g.RGB) EXPECT_EQ(v, 0);
}

TEST(Context, DataInitRestoresEveryDefaultButKeepsRGB) {
  TJGdata g;
  Dirty(g);
  g.RGB[1] = 255;
  g.RGB[356] = 16711680;
  // Confirms that Dirty really filled the tables; without that, the checks after DataInit could
  // pass with nothing having been reset.
  ASSERT_EQ(g.EntN, 3);
  ASSERT_EQ(g.t_MemN, 1);
  g.DataInit();
  ExpectPublicDefaults(g);
  ExpectWriterDefaults(g);
  EXPECT_EQ(g.RGB[1], 255);
  EXPECT_EQ(g.RGB[356], 16711680);
}

TEST(Context, DataInitReleasesTheStorageOfLargeTables) {
  TJGdata g;
  for (int i = 0; i < 5000; ++i) JwwDetail::AppendEntity(g, EntKindLine, g.EntLineN, g.EntLine);
  g.DataInit();
  // Checks capacity because clearing a vector empties it but keeps its memory, so a size of 0
  // would not prove the release.
  EXPECT_EQ(g.EntLine.capacity(), 0u);
  EXPECT_EQ(g.EntNo.capacity(), 0u);
}

TEST(Context, DataFreeEmptiesEveryTableAndKeepsTheCounts) {
  TJGdata g;
  Dirty(g);
  g.DataFree();
  EXPECT_TRUE(g.IPoints.empty());
  EXPECT_TRUE(g.LGrpStat.empty());
  EXPECT_TRUE(g.LGrpName.empty());
  EXPECT_TRUE(g.LayStat.empty());
  EXPECT_TRUE(g.LayName.empty());
  ExpectEntityTablesEmpty(g);
  // After DataFree the counts no longer match the empty tables, so they must not be used as loop
  // limits until DataInit has run.
  EXPECT_EQ(g.EntN, 3);
  EXPECT_EQ(g.EntLineN, 1);
  EXPECT_EQ(g.EntTextN, 1);
  EXPECT_EQ(g.EntSldGN, 1);
  EXPECT_EQ(g.t_MemN, 1);
  EXPECT_EQ(g.t_PLineN, 1);
  EXPECT_EQ(g.IPointN, 1);
  g.DataInit();  // what may follow: everything back to the defaults
  ExpectPublicDefaults(g);
}

// A run that has taken what it needs from the entity tables gives their memory back and goes on
// with everything else as it was.
TEST(Context, ReleaseEntityTablesEmptiesThemAndKeepsTheRest) {
  TJGdata g;
  Dirty(g);
  g.ReleaseEntityTables();
  EXPECT_EQ(g.EntNo.capacity(), 0u);
  EXPECT_EQ(g.EntLine.capacity(), 0u);
  EXPECT_EQ(g.EntText.capacity(), 0u);
  EXPECT_EQ(g.EntSldG.capacity(), 0u);
  // Unlike DataFree, this call also zeroes the entity counts. The next entity therefore goes to
  // index 0 of a table that starts again from empty.
  for (const int32_t count : {g.EntN, g.EntLineN, g.EntCircN, g.EntArcN, g.EntTextN, g.EntPntN,
                              g.EntMarkN, g.EntDimN, g.EntBlkN, g.EntSld2N, g.EntSld3N, g.EntSld4N,
                              g.EntSldCN, g.EntSldEN, g.EntSldON, g.EntSldGN}) {
    EXPECT_EQ(count, 0);
  }
  // The queued output line, the indicated point and the current settings are no entity tables, so
  // they keep what Dirty gave them.
  EXPECT_EQ(g.t_MemN, 1);
  EXPECT_EQ(g.t_Mem.Lines(), 1u);
  EXPECT_TRUE(g.IPoints[3].flg);
  EXPECT_EQ(g.CurLay, 7);
  EXPECT_EQ(g.ZumenFile, u"x");
  // The context is used on: an entity is added and a line queued as before.
  JwwDetail::AppendEntity(g, EntKindLine, g.EntLineN, g.EntLine);
  EXPECT_EQ(g.EntLineN, 1);
  EXPECT_EQ(g.EntN, 1);
  g.S_Line(0, 0, 10, 0);
  // The line Dirty queued is still there, and S_Line adds exactly one more.
  EXPECT_EQ(g.t_MemN, 2);
}

TEST(Context, OrderTableGrowsInBlocksOfThousand) {
  TJGdata g;
  struct Step {
    int calls;
    size_t length;
  };
  // The length is the number of calls rounded up to the next thousand: call 1000 still fits the
  // first block, call 1001 brings the table to 2000.
  const Step steps[] = {{1, 1000},    {999, 1000},  {1000, 1000},
                        {1001, 2000}, {2000, 2000}, {2001, 3000}};
  // Carries over from step to step, so each step makes only the missing calls; going from 999 to
  // 1000 takes a single one.
  int done = 0;
  for (const Step& s : steps) {
    while (done < s.calls) g.SetEntNo(EntKindLine, done++);
    SCOPED_TRACE(s.calls);
    EXPECT_EQ(g.EntN, s.calls);
    EXPECT_EQ(g.EntNo.size(), s.length);
  }
  // Index 1000 is the first entry of the second block, so this shows that growth puts new entries
  // in the right place.
  EXPECT_EQ(g.EntNo[1000].yn, EntKindLine);
  EXPECT_EQ(g.EntNo[1000].no, 1000);
  EXPECT_EQ(g.EntNo[2001].yn, 0);  // entries beyond the count are zero
  EXPECT_EQ(g.EntNo[2001].no, 0);
}

TEST(Context, SetEntNoStoresValuesUnchecked) {
  TJGdata g;
  // Neither the kind nor the index is compared with a table, so giving a pair that matches a real
  // entity is up to the caller.
  g.SetEntNo(99, -5);
  ASSERT_EQ(g.EntN, 1);
  EXPECT_EQ(g.EntNo[0].yn, 99);
  EXPECT_EQ(g.EntNo[0].no, -5);
}

// A million entities must cost O(log n) reallocations, not one per block of a thousand.
TEST(Context, GrowthReallocatesGeometrically) {
  TJGdata g;
  int reallocations = 0;
  // Starts as null so that the first allocation is counted too.
  const TJwwEntLine* data = nullptr;
  for (int i = 0; i < 200000; ++i) {
    JwwDetail::AppendEntity(g, EntKindLine, g.EntLineN, g.EntLine);
    // A vector gets its new block while the old one still exists, so a changed address means a
    // reallocation.
    if (g.EntLine.data() != data) ++reallocations;
    data = g.EntLine.data();
  }
  EXPECT_EQ(g.EntLine.size(), 200000u);
  // Doubling from 1000 passes 200000 after 9 allocations (1000, 2000, up to 256000), and a factor
  // of 1.5 also stays under 20. Growing by one block at a time would take 200.
  EXPECT_LE(reallocations, 20);
}

TEST(Context, SetEntAttrCopiesTheAttributeInForce) {
  TJGdata g;
  // The source is the writer's own state, not the public Cur fields: CurCol keeps its default 1
  // here while the copied colour is 5.
  A::w_IPNo(g) = 2;
  A::w_LGrp(g) = 3;
  A::w_Lay(g) = 4;
  A::w_Col(g) = 5;
  A::w_Ltp(g) = 6;
  A::w_Wid(g) = 7;
  A::w_Attr(g) = 5;
  TJwwEntAttr at;
  g.SetEntAttr(at);
  EXPECT_EQ(at.IPNo, 2);
  EXPECT_EQ(at.LGrp, 3);
  EXPECT_EQ(at.Lay, 4);
  EXPECT_EQ(at.Col, 5);
  EXPECT_EQ(at.Ltp, 6);
  EXPECT_EQ(at.Wid, 7);
  EXPECT_EQ(at.Attr, 5);
}

TEST(Context, CopyEntAttrCopiesAllSevenFields) {
  TJGdata g;
  TJwwEntAttr a1;
  // Seven different values make a swapped or forgotten field visible. The second argument is the
  // source, the first the target.
  const TJwwEntAttr a2{1, 2, 3, 4, 5, 6, 7};
  g.CopyEntAttr(a1, a2);
  EXPECT_EQ(a1.IPNo, 1);
  EXPECT_EQ(a1.LGrp, 2);
  EXPECT_EQ(a1.Lay, 3);
  EXPECT_EQ(a1.Col, 4);
  EXPECT_EQ(a1.Ltp, 5);
  EXPECT_EQ(a1.Wid, 6);
  EXPECT_EQ(a1.Attr, 7);
}

TEST(Context, AppendEntityKeepsKindTableAndOrderTableInStep) {
  TJGdata g;
  A::w_Col(g) = 4;
  A::w_Attr(g) = 16;
  // Circles and arcs alternate, so order entry 2i is circle i and entry 2i+1 is arc i.
  for (int i = 0; i < 1001; ++i) {
    // The reference points into the table, and a later append of the same kind may move that
    // table. It is therefore used at once and not kept.
    TJwwEntCircle& c = JwwDetail::AppendEntity(g, EntKindCircle, g.EntCircN, g.EntCirc);
    c.cr = i;
    JwwDetail::AppendEntity(g, EntKindArc, g.EntArcN, g.EntArc);
  }
  EXPECT_EQ(g.EntCircN, 1001);
  EXPECT_EQ(g.EntArcN, 1001);
  EXPECT_EQ(g.EntN, 2002);
  // Each table rounds up by its own count: 1001 circles need 2000 entries, 2002 order entries need
  // 3000.
  EXPECT_EQ(g.EntCirc.size(), 2000u);
  EXPECT_EQ(g.EntNo.size(), 3000u);
  EXPECT_EQ(g.EntNo[2000].yn, EntKindCircle);
  EXPECT_EQ(g.EntNo[2000].no, 1000);
  EXPECT_EQ(g.EntNo[2001].yn, EntKindArc);
  EXPECT_EQ(g.EntNo[2001].no, 1000);
  EXPECT_EQ(g.EntCirc[1000].cr, 1000.0);
  // The loop sets only the radius; colour and attribute come from the writer state that
  // AppendEntity copies into the new entry.
  EXPECT_EQ(g.EntCirc[1000].att.Col, 4);
  EXPECT_EQ(g.EntCirc[1000].att.Attr, 16);
  EXPECT_EQ(g.EntCirc[1001].cr, 0.0);  // beyond the count: zero
  EXPECT_EQ(g.EntCirc[1001].att.Col, 0);
}
