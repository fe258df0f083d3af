// Tests of the attribute lines: the first line of each sets the host's current value, layer
// group and layer digits, "cc", names, the solid colour, and the one-shot bits and point number.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Context.h"
#include "ReaderTestUtil.h"
#include "TestUtil.h"

using A = TJGdataTestAccess;

// A Cur field keeps the value of the first line of its kind, while the matching w_ field follows
// the later ones: colour 5 stays in CurCol after w_Col has moved on to 10.
TEST(ReadAttributes, FirstLineOfEachAttributeIsTheHostsCurrentValue) {
  TJGdata g;
  ASSERT_TRUE(g.OpenTempFile(FixturePath("read_attributes.txt")));
  EXPECT_EQ(g.CurLGrp, 3);
  EXPECT_EQ(g.LGrpStat[3], 2);
  EXPECT_EQ(g.CurLay, 1);
  // LayStat holds 16 layers for each layer group, indexed 16 * group + layer, so 49 = 16 * 3 + 1
  // is layer 1 of group 3.
  EXPECT_EQ(g.LayStat[49], 1);
  EXPECT_EQ(g.LayStat[16 * 5 + 10], 7);  // "lyA 7" in layer group 5
  EXPECT_EQ(A::w_LGrp(g), 0);            // "lgz"
  EXPECT_EQ(A::w_Lay(g), 10);
  EXPECT_EQ(g.CurCol, 5);
  EXPECT_EQ(A::w_Col(g), 10);
  EXPECT_EQ(A::w_SlCol(g), 255);
  EXPECT_EQ(g.CurLtp, 3);
  EXPECT_EQ(A::w_Ltp(g), 4);
  EXPECT_EQ(g.CurWid, 2);
  EXPECT_EQ(A::w_Wid(g), 0);
  EXPECT_TRUE(g.WidF);
  EXPECT_EQ(g.CurMjs, 0);
  EXPECT_EQ(g.CurMjsW, 2.5);
  EXPECT_EQ(g.CurMjsH, 2.5);
  EXPECT_EQ(g.CurMjsD, 0.5);
  EXPECT_EQ(g.CurMjsC, 3);
  EXPECT_EQ(A::w_Mjs(g), 2);
  EXPECT_EQ(A::w_MjsW(g), 2.5);  // a later kind without sizes keeps the sizes in force
  EXPECT_EQ(A::w_MjsC(g), 3);
  EXPECT_EQ(g.CurFont, u"ＭＳ ゴシック");  // the first non-empty font name
  EXPECT_EQ(A::w_Font(g), u"other");
  EXPECT_EQ(A::w_Mbs(g), 0);  // "cc9": outside 0..8
  // A cleared flag says that the first line of its kind has been taken, so later lines leave the
  // Cur value alone.
  for (bool* flag : {&A::w_FlgLGrp(g), &A::w_FlgLay(g), &A::w_FlgCol(g), &A::w_FlgLtp(g),
                     &A::w_FlgWid(g), &A::w_FlgMjs(g)}) {
    EXPECT_FALSE(*flag);
  }
}

TEST(ReadAttributes, LayerGroupAndLayerCharacterIsOneHexDigit) {
  struct Case {
    const char* line;
    int32_t want;
  };
  // Upper and lower case both count, and just the first character after the key is read, so "lgF7"
  // gives 15. A letter past F, a sign, a full-width letter or nothing at all gives 0.
  const Case cases[] = {{"lg0", 0}, {"lg9", 9}, {"lgA", 10}, {"lgf", 15}, {"lgF7", 15},
                        {"lgz", 0}, {"lgG", 0}, {"lg", 0},   {"lg-1", 0}, {"lgＡ", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TJGdata g;
    // Skipping two characters drops "lg" and reuses the digit for the layer: "lgA" produces the
    // lines "lgA 4" and "lyA 6".
    ASSERT_TRUE(ReadUtf8(g, std::string(c.line) + " 4\nly" + std::string(c.line + 2) + " 6\n"));
    EXPECT_EQ(g.CurLGrp, c.want);
    EXPECT_EQ(g.CurLay, c.want);
    EXPECT_EQ(g.LGrpStat[static_cast<size_t>(c.want)], 4);
    // Group and layer share the digit, so 16 * want + want = 17 * want; for "lgA" that is entry
    // 170.
    EXPECT_EQ(g.LayStat[static_cast<size_t>(17 * c.want)], 6);
  }
}

TEST(ReadAttributes, CcValueIsOneDigitUpToEight) {
  struct Case {
    const char* line;
    int32_t want;
  };
  // "cc38" gives 3 because the second digit is not looked at; a digit above 8 counts as 0, as a
  // letter does.
  const Case cases[] = {{"cc0", 0}, {"cc8", 8}, {"cc9", 0}, {"cc", 0}, {"cc38", 3}, {"ccx", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TJGdata g;
    // The leading "cc5" makes a wanted 0 meaningful: a rejected value must reset the 5 and not
    // merely leave it in force.
    ASSERT_TRUE(ReadUtf8(g, std::string("cc5\n") + c.line + "\nch 0 0 1 0 t\n"));
    ASSERT_EQ(g.EntTextN, 1);
    EXPECT_EQ(g.EntText[0].cc, c.want);
  }
}

TEST(ReadAttributes, NamesGoToTheLayerGroupAndLayerInForce) {
  TJGdata g;
  // The name starts right after the key, so the blank in "lgn first" belongs to it, whereas a
  // double quote in that place is dropped. Blanks inside a name are kept as written.
  ASSERT_TRUE(ReadUtf8(g, "lgn first\nlg2\nlgn\"Main  group\nly3\nlyn壁 2 階\nlg4\nlgn\n"));
  EXPECT_EQ(g.LGrpName[0], u" first");
  EXPECT_EQ(g.LGrpName[2], u"Main  group");
  // Layer 3 of group 2: 16 * 2 + 3 = 35.
  EXPECT_EQ(g.LayName[35], u"壁 2 階");
  EXPECT_EQ(g.LGrpName[4], u"");
}

TEST(ReadAttributes, SolidColourOnlyWithColourTen) {
  TJGdata g;
  ASSERT_TRUE(ReadUtf8(g, "lc10 255\nsl 0 0 10 10\nlc5 7\nsl 0 0 1 1\n"));
  ASSERT_EQ(g.EntSld2N, 2);
  EXPECT_EQ(g.EntSld2[0].Color, 255);
  EXPECT_EQ(g.EntSld2[0].att.Col, 10);
  EXPECT_EQ(g.EntSld2[1].Color, 255);  // "lc5 7" leaves the solid colour
  EXPECT_EQ(g.EntSld2[1].att.Col, 5);
}

TEST(ReadOneShot, AttributeBitsAndPointNumberBelongToTheNextEntity) {
  TJGdata g;
  ASSERT_TRUE(g.OpenTempFile(FixturePath("read_oneshot.txt")));
  ASSERT_EQ(g.EntLineN, 2);
  // Each "z" line sets one bit, 1 for "z1" and 4 for "z3". The bits are combined, not added, so
  // the second "z1" still leaves 5.
  EXPECT_EQ(g.EntLine[0].att.Attr, 5);  // "z1", "z3", "z1"
  EXPECT_EQ(g.EntLine[1].att.Attr, 0);
  ASSERT_EQ(g.EntCircN, 2);
  EXPECT_EQ(g.EntCirc[0].att.IPNo, 2);
  EXPECT_EQ(g.EntCirc[1].att.IPNo, 0);
  ASSERT_EQ(g.EntPntN, 1);
  EXPECT_EQ(g.EntPnt[0].att.IPNo, 2);  // "hhp2ci"
  EXPECT_EQ(g.EntPnt[0].att.Attr, 16);
  ASSERT_EQ(g.EntSld2N, 1);
  EXPECT_EQ(g.EntSld2[0].att.IPNo, 12);  // "hhp12ch"
  EXPECT_EQ(g.EntSld2[0].att.Attr, 0);
  ASSERT_EQ(g.EntBlkN, 1);
  EXPECT_EQ(g.EntBlk[0].att.IPNo, 0);  // "hhp" without a number
  EXPECT_EQ(g.EntBlk[0].nam, u"b");
}
