// Tests of the attribute commands (layer group ... solid colour, the "z" lines) and their repeat
// rule, S_Init, the comment and area lines, and the refusal of sizes that are not finite.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "Context.h"
#include "Number.h"
#include "TestUtil.h"

namespace {

using Access = TJGdataTestAccess;

/// One scenario on a context that has been reset for output: act queues, want is QueueText.
struct QueueCase {
  // Shown by SCOPED_TRACE when a case fails, since all the cases of one table run inside a single
  // test.
  const char* name;
  // Runs on a fresh context straight after S_Init, so the first command of each kind is still
  // forced even when its value equals the reset value.
  std::function<void(TJGdata&)> act;
  // The whole queue in order, each line ended by a line feed. An empty string means that the calls
  // queued nothing, not that the result is unchecked.
  std::string want;
};

// Each case gets its own TJGdata, so neither recorded values nor force flags pass from one case to
// the next. Comparing the full text catches an extra repeated line as well as a missing one.
void ExpectQueues(const QueueCase& c) {
  SCOPED_TRACE(c.name);
  TJGdata g;
  g.S_Init();
  c.act(g);
  EXPECT_EQ(QueueText(g), c.want);
}

const QueueCase kLayerCases[] = {
    {"layer group forced after reset, then repeat suppressed",
     [](TJGdata& g) {
       g.S_LGrp(0);
       g.S_LGrp(0);
     },
     "lg0\n"},
    {"group change forces the next layer line",
     [](TJGdata& g) {
       // The layer stays 5 throughout, yet ly5 must follow lg3 again: writing a new group makes
       // the next layer line forced. The case after this one repeats group 2, which writes nothing
       // and so leaves the layer unforced.
       g.S_LGrp(2);
       g.S_Lay(5);
       g.S_LGrp(3);
       g.S_Lay(5);
     },
     "lg2\nly5\nlg3\nly5\n"},
    {"unchanged group does not force the layer",
     [](TJGdata& g) {
       g.S_LGrp(2);
       g.S_Lay(5);
       g.S_LGrp(2);
       g.S_Lay(5);
     },
     "lg2\nly5\n"},
    {"hexadecimal upper case without leading zeros",
     [](TJGdata& g) {
       g.S_LGrp(10);
       g.S_Lay(15);
       g.S_LGrp(16);
       g.S_Lay(255);
     },
     "lgA\nlyF\nlg10\nlyFF\n"},
    {"negative as eight-digit two's complement",
     [](TJGdata& g) {
       // The value is printed as its 32-bit pattern: -1 gives FFFFFFFF and -16 gives FFFFFFF0.
       g.S_LGrp(-1);
       g.S_Lay(-16);
     },
     "lgFFFFFFFF\nlyFFFFFFF0\n"},
    {"largest value", [](TJGdata& g) { g.S_LGrp(std::numeric_limits<int32_t>::max()); },
     "lg7FFFFFFF\n"},
};

TEST(AttributeCommands, LayerGroupAndLayerGoOutInHexadecimalOnChange) {
  for (const auto& c : kLayerCases) ExpectQueues(c);
}

const QueueCase kLineAttrCases[] = {
    {"colour forced after reset although equal to the reset value",
     [](TJGdata& g) {
       g.S_Col(1, 0);
       g.S_Col(1, 0);
     },
     "lc1\n"},
    {"colour written on change only",
     [](TJGdata& g) {
       // The last call goes back to 1 and is written again, because the comparison is with the
       // value last written (3), not with the first one or the reset value.
       g.S_Col(1, 0);
       g.S_Col(3, 0);
       g.S_Col(3, 0);
       g.S_Col(1, 0);
     },
     "lc1\nlc3\nlc1\n"},
    {"line type",
     [](TJGdata& g) {
       g.S_Ltp(1, 0);
       g.S_Ltp(1, 0);
       g.S_Ltp(2, 0);
     },
     "lt1\nlt2\n"},
    {"point colour",
     [](TJGdata& g) {
       // Mode 0 passes 1 through as it is, while mode 1 converts the colour before it is written,
       // so 10 goes out as 101.
       g.S_PCol(1, 0);
       g.S_PCol(1, 0);
       g.S_PCol(10, 1);
     },
     "pn1\npn101\n"},
    {"mode other than 1 passes host numbers through",
     [](TJGdata& g) {
       g.S_Col(10, 2);
       g.S_Ltp(10, 0);
       g.S_PCol(-3, 0);
     },
     "lc10\nlt10\npn-3\n"},
    {"width ignored without an lw input line",
     [](TJGdata& g) {
       // With WidF off even the forced first call stays silent, whether the width is in range, the
       // -1 request or 0.
       g.WidF = false;
       g.S_Wid(5);
       g.S_Wid(-1);
       g.S_Wid(0);
     },
     ""},
    {"width -1 is the host's current width",
     [](TJGdata& g) {
       // -1 is replaced by CurWid before the comparison, so it writes lw7 and the explicit 7 after
       // it counts as a repeat.
       g.WidF = true;
       g.CurWid = 7;
       g.S_Wid(-1);
       g.S_Wid(7);
     },
     "lw7\n"},
    {"width outside 0..30000 becomes 0",
     [](TJGdata& g) {
       // 30000 is the last width accepted; 30001 becomes 0. The 5 in between moves the recorded
       // width away from 0, since otherwise the 0 made from -2 would be suppressed as a repeat. -2
       // is plainly out of range, unlike -1.
       g.WidF = true;
       g.S_Wid(30000);
       g.S_Wid(30001);
       g.S_Wid(5);
       g.S_Wid(-2);
     },
     "lw30000\nlw0\nlw5\nlw0\n"},
    {"cc value outside 0..8 becomes 0",
     [](TJGdata& g) {
       // 9 becomes 0 and writes cc0, so the real 0 after it is a repeat. 8 is the upper limit and
       // goes out as it is, then -1 becomes 0 again.
       g.S_Mbs(9);
       g.S_Mbs(0);
       g.S_Mbs(8);
       g.S_Mbs(-1);
     },
     "cc0\ncc8\ncc0\n"},
};

TEST(AttributeCommands, ColourTypeWidthAndCcGoOutOnChangeWithinTheirRanges) {
  for (const auto& c : kLineAttrCases) ExpectQueues(c);
}

const QueueCase kFontCases[] = {
    {"font line: cn, quote, dollar, font",
     [](TJGdata& g) {
       g.S_Font(u"ＭＳ 明朝");
       g.S_Font(u"ＭＳ 明朝");
     },
     "cn\"$ＭＳ 明朝\n"},
    {"reset font is still forced", [](TJGdata& g) { g.S_Font(u"<ＭＳ ゴシック>"); },
     "cn\"$<ＭＳ ゴシック>\n"},
    {"comparison is case-sensitive",
     [](TJGdata& g) {
       g.S_Font(u"Arial");
       g.S_Font(u"arial");
     },
     "cn\"$Arial\ncn\"$arial\n"},
    {"empty and <> take the host's current font",
     [](TJGdata& g) {
       // Both the empty name and <> turn into CurFont before the comparison, so all three calls
       // mean the same font and leave one line.
       g.CurFont = u"<Courier>";
       g.S_Font(u"");
       g.S_Font(u"<>");
       g.S_Font(u"<Courier>");
     },
     "cn\"$<Courier>\n"},
};

TEST(AttributeCommands, FontGoesOutOnChangeEmptyAsTheHostsFont) {
  for (const auto& c : kFontCases) ExpectQueues(c);
}

const QueueCase kTextKindCases[] = {
    {"numbered kind: sizes neither compared nor written",
     [](TJGdata& g) {
       // The sizes differ between the two calls, but for a numbered kind the number alone decides
       // whether the line is a repeat.
       g.S_Mjs(3, 1, 1, 1, 1, 0);
       g.S_Mjs(3, 5, 6, 7, 8, 0);
     },
     "cn3\n"},
    {"reset kind 1 is forced", [](TJGdata& g) { g.S_Mjs(1, 0, 0, 0, 0, 0); }, "cn1\n"},
    {"free kind with sizes and colour as reals",
     [](TJGdata& g) {
       g.S_Mjs(0, 2, 2, 0, 1, 0);
       g.S_Mjs(0, 2, 2, 0, 1, 0);
     },
     "cn0 2 2 0 1\n"},
    {"free kind rewritten when any size or the colour changes",
     [](TJGdata& g) {
       // Each call after the first changes one value: height to 3, width to 2.5, spacing to 0.25,
       // colour to 4. A comparison that left out any of them would lose a line here.
       g.S_Mjs(0, 2, 2, 0, 1, 0);
       g.S_Mjs(0, 2, 3, 0, 1, 0);
       g.S_Mjs(0, 2.5, 3, 0, 1, 0);
       g.S_Mjs(0, 2.5, 3, 0.25, 1, 0);
       g.S_Mjs(0, 2.5, 3, 0.25, 4, 0);
     },
     "cn0 2 2 0 1\ncn0 2 3 0 1\ncn0 2.5 3 0 1\ncn0 2.5 3 0.25 1\ncn0 2.5 3 0.25 4\n"},
    {"back to the free kind after a numbered one",
     [](TJGdata& g) {
       // The free sizes are the same before and after kind 3, so it is the change of kind that
       // brings the full cn0 line back.
       g.S_Mjs(0, 2, 2, 0, 1, 0);
       g.S_Mjs(3, 2, 2, 0, 1, 0);
       g.S_Mjs(0, 2, 2, 0, 1, 0);
     },
     "cn0 2 2 0 1\ncn3\ncn0 2 2 0 1\n"},
    {"mode 1 converts the colour", [](TJGdata& g) { g.S_Mjs(0, 2, 2, 0, 10, 1); },
     "cn0 2 2 0 101\n"},
    {"kind out of range: the host's free kind replaces the caller's sizes",
     [](TJGdata& g) {
       // The caller's sizes and its colour 10 are all dropped together. The host's colour 4 goes
       // out unconverted although the call asks for mode 1, which would have turned the caller's
       // 10 into 101.
       g.CurMjs = 0;
       g.CurMjsW = 2.5;
       g.CurMjsH = 3;
       g.CurMjsD = 0.5;
       g.CurMjsC = 4;
       g.S_Mjs(11, 9, 9, 9, 10, 1);
     },
     "cn0 2.5 3 0.5 4\n"},
    {"kind out of range: the host's numbered kind",
     [](TJGdata& g) {
       g.CurMjs = 5;
       g.S_Mjs(-1, 9, 9, 9, 9, 0);
     },
     "cn5\n"},
    // Found by fuzzing: a file whose first "cn" line is "cn30" made every out-of-range kind go
    // out as "cn30", and a re-emitted reply read back held other text kinds than the drawing.
    {"kind out of range, and the host's kind out of range too: the host's free kind",
     [](TJGdata& g) {
       g.CurMjsW = 2.5;
       g.CurMjsH = 3;
       g.CurMjsD = 0.5;
       g.CurMjsC = 4;
       // All three hosts' kinds fall back to the same free kind, so the first pass writes cn0 and
       // the other two are repeats. The kind 3 after the loop shows that a valid kind still goes
       // out as itself.
       for (const int32_t host : {30, -1, 11}) {
         g.CurMjs = host;
         g.S_Mjs(host, 9, 9, 9, 9, 0);
       }
       g.S_Mjs(3, 9, 9, 9, 9, 0);
     },
     "cn0 2.5 3 0.5 4\ncn3\n"},
};

TEST(AttributeCommands, TextKindGoesOutOnChangeOutOfRangeAsTheHostsKind) {
  for (const auto& c : kTextKindCases) ExpectQueues(c);
}

const QueueCase kSolidColourCases[] = {
    {"solid colour once",
     [](TJGdata& g) {
       g.S_SCol(255);
       g.S_SCol(255);
     },
     "lc10 255\n"},
    {"a line colour in between forces the solid colour again",
     [](TJGdata& g) {
       // Both commands write an lc line, so colour 3 replaces the solid colour at the host. The
       // value 255 is unchanged but has to be sent again.
       g.S_SCol(255);
       g.S_Col(3, 0);
       g.S_SCol(255);
     },
     "lc10 255\nlc3\nlc10 255\n"},
    {"solid colour makes colour 10 current",
     [](TJGdata& g) {
       // S_SCol also records colour 10, which makes S_Col(10, 0) a repeat; colour 1 is then a real
       // change.
       g.S_SCol(255);
       g.S_Col(10, 0);
       g.S_Col(1, 0);
     },
     "lc10 255\nlc1\n"},
    {"same value as components",
     [](TJGdata& g) {
       // Red is the lowest byte of the packed value: 255 + 0 * 256 + 0 * 65536 = 255, the value
       // already written.
       g.S_SCol(255);
       g.S_SColRGB(255, 0, 0);
     },
     "lc10 255\n"},
    {"components outside 0..255 become 0",
     [](TJGdata& g) {
       // Each component is checked by itself, so a bad one does not clear the others: 300, 1, 1
       // becomes 0 + 256 + 65536 = 65792, and -1, 0, 255 becomes 255 * 65536 = 16711680.
       g.S_SColRGB(300, 1, 1);
       g.S_SColRGB(-1, 0, 255);
     },
     "lc10 65792\nlc10 16711680\n"},
    {"packed value outside 0..FFFFFF becomes 0",
     [](TJGdata& g) {
       // 16777215 is FFFFFF, the largest value accepted. The next two both become 0, so the second
       // of them is suppressed and one lc10 0 line remains.
       g.S_SCol(16777215);
       g.S_SCol(16777216);
       g.S_SCol(-1);
     },
     "lc10 16777215\nlc10 0\n"},
    {"reset value 0 is forced", [](TJGdata& g) { g.S_SCol(0); }, "lc10 0\n"},
};

TEST(AttributeCommands, SolidColourSharesTheColourState) {
  for (const auto& c : kSolidColourCases) ExpectQueues(c);
}

// Bits 1, 2, 4, 8 and 16 stand for z1 to z5, and the lines go out in that order. 24 is 8 + 16 and
// gives z5 without z4; 31 likewise skips z4. The five-argument forms take the same flags from
// first to last, with the same precedence.
const QueueCase kAttrCases[] = {
    {"bit 16 wins over bit 8", [](TJGdata& g) { g.S_Attr(24); }, "z5\n"},
    {"all bits", [](TJGdata& g) { g.S_Attr(31); }, "z1\nz2\nz3\nz5\n"},
    {"bit 8 alone", [](TJGdata& g) { g.S_Attr(8); }, "z4\n"},
    {"no bits and unknown bits",
     [](TJGdata& g) {
       // 32 lies above the five known bits and is ignored rather than refused.
       g.S_Attr(0);
       g.S_Attr(32);
     },
     ""},
    {"no repeat rule",
     [](TJGdata& g) {
       g.S_Attr(1);
       g.S_Attr(1);
     },
     "z1\nz1\n"},
    {"five flags", [](TJGdata& g) { g.S_Attr(false, true, false, true, true); }, "z2\nz5\n"},
    {"five integers, non-zero is set", [](TJGdata& g) { g.S_Attr(0, 2, 0, -1, 0); }, "z2\nz4\n"},
    {"comment", [](TJGdata& g) { g.S_Comment(u"メモ 1"); }, "h#メモ 1\n"},
    {"area",
     [](TJGdata& g) {
       g.AreaX1 = 0;
       g.AreaY1 = -2.5;
       g.AreaX2 = 1e-5;
       g.AreaY2 = 1189;
       g.S_Area();
       g.S_Area();
     },
     "hn 0 -2.5 1E-5 1189\nhn 0 -2.5 1E-5 1189\n"},
};

TEST(AttributeCommands, AttributeCommentAndAreaLinesGoOutOnEveryCall) {
  for (const auto& c : kAttrCases) ExpectQueues(c);
}

// A NaN or an infinity among the sizes of the free text kind, or in the area, was
// written as "0", and a NaN size defeated the repeat rule, so the "cn0" line came again on every
// call. Such a call queues nothing and records nothing, as the entity commands refuse it.
struct NonFiniteQueueCase {
  const char* name;
  // The double is the bad value, handed in so that each case runs with NaN and with both
  // infinities.
  std::function<void(TJGdata&, double)> act;
  std::string want;
};

const NonFiniteQueueCase kNonFiniteQueueCases[] = {
    {"free kind width", [](TJGdata& g, double v) { g.S_Mjs(0, v, 2, 0, 1, 0); }, ""},
    {"free kind height", [](TJGdata& g, double v) { g.S_Mjs(0, 2, v, 0, 1, 0); }, ""},
    {"free kind spacing", [](TJGdata& g, double v) { g.S_Mjs(0, 2, 2, v, 1, 0); }, ""},
    {"refused twice, then a finite call is still forced",
     [](TJGdata& g, double v) {
       // A refused call must not use up the force flag set by S_Init, or record anything; the
       // finite call then writes its line as the first one.
       g.S_Mjs(0, v, v, v, 1, 0);
       g.S_Mjs(0, v, v, v, 1, 0);
       g.S_Mjs(0, 2, 2, 0, 1, 0);
     },
     "cn0 2 2 0 1\n"},
    {"after a free kind, the same kind with a bad size keeps the recorded one",
     [](TJGdata& g, double v) {
       // The third call equals the first, so it stays silent only if the refused call in between
       // left the recorded height at 2 and did not force a new line.
       g.S_Mjs(0, 2, 2, 0, 1, 0);
       g.S_Mjs(0, 2, v, 0, 1, 0);
       g.S_Mjs(0, 2, 2, 0, 1, 0);
     },
     "cn0 2 2 0 1\n"},
    {"host's free kind with a bad size",
     [](TJGdata& g, double v) {
       // The caller's own sizes are finite here. Kind 11 brings in the host's sizes, so the check
       // has to come after that replacement.
       g.CurMjs = 0;
       g.CurMjsH = v;
       g.S_Mjs(11, 2, 2, 0, 1, 0);
     },
     ""},
    {"numbered kind neither writes nor records sizes",
     [](TJGdata& g, double v) { g.S_Mjs(3, v, v, v, 1, 0); }, "cn3\n"},
    {"area, first corner",
     [](TJGdata& g, double v) {
       // One bad coordinate refuses the whole line; the first and the last are tried to show that
       // the check covers both ends.
       g.AreaX1 = v;
       g.S_Area();
     },
     ""},
    {"area, last corner",
     [](TJGdata& g, double v) {
       g.AreaY2 = v;
       g.S_Area();
     },
     ""},
};

TEST(AttributeCommands, RefuseANonFiniteSizeOrArea) {
  const double inf = std::numeric_limits<double>::infinity();
  for (const auto& c : kNonFiniteQueueCases) {
    // NaN differs even from itself, while an infinity equals itself, so the two behave differently
    // in a repeat comparison and both are needed.
    for (const double v : {std::numeric_limits<double>::quiet_NaN(), inf, -inf}) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(v));
      // The count is not part of the context, so it is read before the calls and compared
      // afterwards instead of being expected to be zero.
      const int64_t before = NonFiniteWritten();
      TJGdata g;
      g.S_Init();
      c.act(g, v);
      EXPECT_EQ(QueueText(g), c.want);
      EXPECT_EQ(NonFiniteWritten(), before);
      // A NaN recorded here would make each later comparison of sizes come out as different.
      EXPECT_TRUE(std::isfinite(Access::w_MjsW(g)) && std::isfinite(Access::w_MjsH(g)) &&
                  std::isfinite(Access::w_MjsD(g)));
    }
  }
}

TEST(AttributeCommands, InitResetsWriterStateButNotQueueOrEntityAttribute) {
  TJGdata g;
  // Queued before S_Init, to show that the reset leaves waiting lines alone.
  g.SendMem(u"kept");
  // A state as the reader might leave it: every flag off, other values in force.
  for (bool* f :
       {&Access::w_FlgLGrp(g), &Access::w_FlgLay(g), &Access::w_FlgCol(g), &Access::w_FlgLtp(g),
        &Access::w_FlgWid(g), &Access::w_FlgMjs(g), &Access::w_FlgMbs(g), &Access::w_FlgFont(g),
        &Access::w_FlgPCol(g), &Access::w_FlgSCol(g)}) {
    *f = false;
  }
  // 7 is none of the reset values, so a field that S_Init misses keeps a value that can be told
  // apart.
  for (int32_t* v :
       {&Access::w_LGrp(g), &Access::w_Lay(g), &Access::w_Col(g), &Access::w_Ltp(g),
        &Access::w_Wid(g), &Access::w_Mjs(g), &Access::w_MjsC(g), &Access::w_Mbs(g),
        &Access::w_PtCol(g), &Access::w_SlCol(g), &Access::w_IPNo(g), &Access::w_Attr(g)}) {
    *v = 7;
  }
  Access::w_MjsW(g) = Access::w_MjsH(g) = Access::w_MjsD(g) = 7.0;
  Access::w_Font(g) = u"x";

  g.S_Init();

  EXPECT_EQ(QueueText(g), "kept\n");
  // These two were set to 7 above and must keep it, since S_Init does not reset them.
  EXPECT_EQ(Access::w_IPNo(g), 7);
  EXPECT_EQ(Access::w_Attr(g), 7);
  EXPECT_EQ(Access::w_Font(g), u"<ＭＳ ゴシック>");
  EXPECT_EQ(Access::w_MjsW(g), 2.0);
  EXPECT_EQ(Access::w_MjsH(g), 2.0);
  EXPECT_EQ(Access::w_MjsD(g), 0.0);
  // The reset values are not enough to suppress a line: every first command writes.
  g.WidF = true;
  // The arguments from here on repeat the reset values, so a line appears only because S_Init
  // turned its force flag back on.
  g.S_LGrp(0);
  g.S_Lay(0);
  g.S_Col(1, 0);
  g.S_Ltp(1, 0);
  g.S_Wid(0);
  g.S_Mjs(1, 2, 2, 0, 1, 0);
  g.S_Mbs(0);
  g.S_Font(u"<ＭＳ ゴシック>");
  g.S_PCol(1, 0);
  // Reading the queue does not empty it: the kept line and the nine new ones are all there.
  EXPECT_EQ(QueueText(g), "kept\nlg0\nly0\nlc1\nlt1\nlw0\ncn1\ncc0\ncn\"$<ＭＳ ゴシック>\npn1\n");
  // After those lines the reset values are what the host has: repeating them writes nothing.
  g.S_LGrp(0);
  g.S_Lay(0);
  g.S_Col(1, 0);
  g.S_Ltp(1, 0);
  g.S_Wid(0);
  g.S_Mjs(1, 2, 2, 0, 1, 0);
  g.S_Mbs(0);
  g.S_Font(u"<ＭＳ ゴシック>");
  g.S_PCol(1, 0);
  // One kept line plus nine forced ones make 10, so the second round added none.
  EXPECT_EQ(g.t_MemN, 10);
}

}  // namespace
