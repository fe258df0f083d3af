// Tests of the A_ routines: the attribute setters and their clamping, the appenders' refusals on
// both sides of each tolerance, what they store, table growth and the explicit-attribute forms.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "Context.h"
#include "EntityRules.h"
#include "TestUtil.h"

namespace {

using A = TJGdataTestAccess;
using JwwDetail::EpsEntity;

constexpr double kHalf = EpsEntity / 2;
constexpr double kTwice = EpsEntity * 2;

// ---- Setters ---------------------------------------------------------------------------------

struct SetterCase {
  const char* name;
  std::function<void(TJGdata&)> set;
  std::function<int32_t(TJGdata&)> got;
  int32_t want;
};

int32_t WCol(TJGdata& g) { return A::w_Col(g); }
int32_t WLtp(TJGdata& g) { return A::w_Ltp(g); }
int32_t WWid(TJGdata& g) { return A::w_Wid(g); }
int32_t WMbs(TJGdata& g) { return A::w_Mbs(g); }
int32_t WPtCol(TJGdata& g) { return A::w_PtCol(g); }
int32_t WSlCol(TJGdata& g) { return A::w_SlCol(g); }
int32_t WAttr(TJGdata& g) { return A::w_Attr(g); }
int32_t ACol(TJGdata& g) { return g.aCol; }
int32_t ASCol(TJGdata& g) { return g.aSCol; }

const SetterCase kSetterCases[] = {
    {"A_LGrp takes any value", [](TJGdata& g) { g.A_LGrp(99); },
     [](TJGdata& g) { return A::w_LGrp(g); }, 99},
    {"A_Lay takes any value", [](TJGdata& g) { g.A_Lay(-4); },
     [](TJGdata& g) { return A::w_Lay(g); }, -4},
    {"A_Col list position 12 is host colour 103", [](TJGdata& g) { g.A_Col(12, 1); }, WCol, 103},
    {"A_Col display colour of 103 is green", [](TJGdata& g) { g.A_Col(12, 1); }, ACol, 65280},
    {"A_Col host number 12 unchanged", [](TJGdata& g) { g.A_Col(12, 0); }, WCol, 12},
    {"A_Col colour 12 has no display colour", [](TJGdata& g) { g.A_Col(12, 0); }, ACol, 0},
    {"A_Col mode 2 is a host number", [](TJGdata& g) { g.A_Col(12, 2); }, WCol, 12},
    {"A_Col list position 0 is the current colour",
     [](TJGdata& g) {
       g.CurCol = 7;
       g.A_Col(0, 1);
     },
     WCol, 7},
    {"A_Ltp list position 10 is 11", [](TJGdata& g) { g.A_Ltp(10, 1); }, WLtp, 11},
    {"A_Ltp list position 19 is 31", [](TJGdata& g) { g.A_Ltp(19, 1); }, WLtp, 31},
    {"A_Ltp host number 19 unchanged", [](TJGdata& g) { g.A_Ltp(19, 0); }, WLtp, 19},
    {"A_Wid -1 is the current width",
     [](TJGdata& g) {
       g.CurWid = 7;
       g.A_Wid(-1);
     },
     WWid, 7},
    {"A_Wid 30000 kept", [](TJGdata& g) { g.A_Wid(30000); }, WWid, 30000},
    {"A_Wid 30001 becomes 0", [](TJGdata& g) { g.A_Wid(30001); }, WWid, 0},
    {"A_Wid 40000 becomes 0", [](TJGdata& g) { g.A_Wid(40000); }, WWid, 0},
    {"A_Wid -2 becomes 0", [](TJGdata& g) { g.A_Wid(-2); }, WWid, 0},
    {"A_Mbs 8 kept", [](TJGdata& g) { g.A_Mbs(8); }, WMbs, 8},
    {"A_Mbs 9 becomes 0", [](TJGdata& g) { g.A_Mbs(9); }, WMbs, 0},
    {"A_Mbs -1 becomes 0", [](TJGdata& g) { g.A_Mbs(-1); }, WMbs, 0},
    {"A_PCol host number 3", [](TJGdata& g) { g.A_PCol(3, 0); }, WPtCol, 3},
    {"A_PCol display colour of 3", [](TJGdata& g) { g.A_PCol(3, 0); }, ACol, 192 * 256},
    {"A_PCol list position 11 is 102", [](TJGdata& g) { g.A_PCol(11, 1); }, WPtCol, 102},
    {"A_PCol display colour of 102 is red", [](TJGdata& g) { g.A_PCol(11, 1); }, ACol, 255},
    {"A_SCol 16777215 kept", [](TJGdata& g) { g.A_SCol(16777215); }, WSlCol, 16777215},
    {"A_SCol display colour is the value", [](TJGdata& g) { g.A_SCol(16777215); }, ASCol, 16777215},
    {"A_SCol 16777216 becomes 0", [](TJGdata& g) { g.A_SCol(16777216); }, WSlCol, 0},
    {"A_SCol -1 becomes 0", [](TJGdata& g) { g.A_SCol(-1); }, WSlCol, 0},
    {"A_SColRGB 1, 2, 3", [](TJGdata& g) { g.A_SColRGB(1, 2, 3); }, WSlCol, 197121},
    {"A_SColRGB display colour", [](TJGdata& g) { g.A_SColRGB(1, 2, 3); }, ASCol, 197121},
    {"A_SColRGB 300 becomes 0", [](TJGdata& g) { g.A_SColRGB(300, 0, 0); }, WSlCol, 0},
    {"A_SColRGB only the bad part becomes 0", [](TJGdata& g) { g.A_SColRGB(255, -1, 255); }, WSlCol,
     255 + 255 * 65536},
    {"A_Attr 24: 16 wins over 8", [](TJGdata& g) { g.A_Attr(24); }, WAttr, 16},
    {"A_Attr 9", [](TJGdata& g) { g.A_Attr(9); }, WAttr, 9},
    {"A_Attr 32 is no flag", [](TJGdata& g) { g.A_Attr(32); }, WAttr, 0},
    {"A_Attr -1 keeps the flags but 8", [](TJGdata& g) { g.A_Attr(-1); }, WAttr, 23},
};

TEST(AppendSetters, StoreTheClampedValueAndQueueNothing) {
  for (const auto& c : kSetterCases) {
    SCOPED_TRACE(c.name);
    TJGdata g;
    c.set(g);
    EXPECT_EQ(c.got(g), c.want);
    EXPECT_EQ(g.t_MemN, 0);
    // The force flags are the attribute commands' business.
    EXPECT_TRUE(A::w_FlgCol(g) && A::w_FlgLtp(g) && A::w_FlgWid(g) && A::w_FlgMbs(g) &&
                A::w_FlgPCol(g) && A::w_FlgSCol(g) && A::w_FlgLGrp(g) && A::w_FlgLay(g));
  }
}

struct MjsCase {
  const char* name;
  int32_t curMjs;
  int32_t mjs;
  int32_t col;
  int32_t mode;
  int32_t wantMjs;
  double wantW, wantH, wantD;
  int32_t wantC;
  int32_t wantDisp;
};

// The host's kind-0 text is 2.5 x 3.5, spacing 0.25, colour 6; the calls pass 1 x 2, 0.5.
const MjsCase kMjsCases[] = {
    {"numbered kind keeps the sizes passed", 1, 3, 4, 0, 3, 1, 2, 0.5, 4, 192 + 192 * 256},
    {"kind 11 falls back to the host's kind 0 and its sizes", 0, 11, 4, 0, 0, 2.5, 3.5, 0.25, 6,
     255 * 65536},
    {"kind -1 falls back to the host's kind 4, sizes passed", 4, -1, 5, 0, 4, 1, 2, 0.5, 5,
     192 + 192 * 65536},
    {"mode 1 converts the colour", 1, 0, 12, 1, 0, 1, 2, 0.5, 103, 65280},
    {"the host's kind 0 replaces a converted colour", 0, 11, 12, 1, 0, 2.5, 3.5, 0.25, 6,
     255 * 65536},
};

TEST(AppendSetters, MjsFallsBackToTheHostsTextKind) {
  for (const auto& c : kMjsCases) {
    SCOPED_TRACE(c.name);
    TJGdata g;
    g.CurMjs = c.curMjs;
    g.CurMjsW = 2.5;
    g.CurMjsH = 3.5;
    g.CurMjsD = 0.25;
    g.CurMjsC = 6;
    g.A_Mjs(c.mjs, 1, 2, 0.5, c.col, c.mode);
    EXPECT_EQ(A::w_Mjs(g), c.wantMjs);
    EXPECT_EQ(A::w_MjsW(g), c.wantW);
    EXPECT_EQ(A::w_MjsH(g), c.wantH);
    EXPECT_EQ(A::w_MjsD(g), c.wantD);
    EXPECT_EQ(A::w_MjsC(g), c.wantC);
    EXPECT_EQ(g.aCol, c.wantDisp);
    EXPECT_TRUE(A::w_FlgMjs(g));
  }
}

// A_Mjs took a NaN or an infinite size, and every text appended after it stored it.
// The setter now changes nothing then, and a text whose sizes would not be finite is refused.
TEST(AppendSetters, TextKindRefusesNonFiniteSizes) {
  const double inf = std::numeric_limits<double>::infinity();
  for (const double v : {std::numeric_limits<double>::quiet_NaN(), inf, -inf}) {
    SCOPED_TRACE(v);
    TJGdata g;
    g.A_Mjs(0, 1.5, 2.5, 0.25, 6, 0);
    g.A_Mjs(0, v, 2, 0, 1, 0);
    g.A_Mjs(0, 2, v, 0, 1, 0);
    g.A_Mjs(0, 2, 2, v, 1, 0);
    EXPECT_EQ(A::w_Mjs(g), 0);
    EXPECT_EQ(A::w_MjsW(g), 1.5);
    EXPECT_EQ(A::w_MjsH(g), 2.5);
    EXPECT_EQ(A::w_MjsD(g), 0.25);
    EXPECT_EQ(A::w_MjsC(g), 6);
    g.A_Text(0, 0, 0, 1, 0, u"A");
    ASSERT_EQ(g.EntTextN, 1);
    EXPECT_EQ(g.EntText[0].mw, 1.5);
    // Sizes that got in some other way: the text and the dimension are refused.
    A::w_MjsH(g) = v;
    g.A_Text(0, 0, 0, 1, 0, u"B");
    g.A_Dim(0, 0, 10, 0, 0, 0, 1, 0, u"C");
    EXPECT_EQ(g.EntTextN, 1);
    EXPECT_EQ(g.EntDimN, 0);
    EXPECT_EQ(g.EntN, 1);
    // A numbered kind takes the host's sizes, which must be finite too.
    A::w_MjsH(g) = 2;
    g.A_Mjs(3, 0, 0, 0, 1, 0);
    g.Mojisyu[3].mw = v;
    g.A_Text(0, 0, 0, 1, 0, u"D");
    EXPECT_EQ(g.EntTextN, 1);
  }
}

TEST(AppendSetters, FontFallsBackToTheHostsFontForEmptyOrAngleBrackets) {
  TJGdata g;
  g.CurFont = u"ＭＳ 明朝";
  for (const std::u16string& name : {std::u16string(), std::u16string(u"<>")}) {
    A::w_Font(g) = u"x";
    g.A_Font(name);
    EXPECT_EQ(A::w_Font(g), u"ＭＳ 明朝");
  }
  g.A_Font(u"<> ");
  EXPECT_EQ(A::w_Font(g), u"<> ");
}

// ---- Refusals --------------------------------------------------------------------------------

/// Number of stored entities of a kind.
int32_t Count(const TJGdata& g, int32_t kind) {
  switch (kind) {
    case EntKindLine:
      return g.EntLineN;
    case EntKindCircle:
      return g.EntCircN;
    case EntKindArc:
      return g.EntArcN;
    case EntKindText:
      return g.EntTextN;
    case EntKindPnt:
      return g.EntPntN;
    case EntKindMark:
      return g.EntMarkN;
    case EntKindDim:
      return g.EntDimN;
    case EntKindSld2:
      return g.EntSld2N;
    case EntKindSld3:
      return g.EntSld3N;
    case EntKindSld4:
      return g.EntSld4N;
    case EntKindSldC:
      return g.EntSldCN;
    case EntKindSldE:
      return g.EntSldEN;
    case EntKindSldO:
      return g.EntSldON;
    case EntKindSldG:
      return g.EntSldGN;
    default:
      return -1;
  }
}

/// An appender call, with the explicit attribute first when one is given.
using AppendCall = std::function<void(TJGdata&, const TJwwEntAttr*)>;
#define APPEND(fn, ...)                   \
  [](TJGdata& g, const TJwwEntAttr* at) { \
    if (at != nullptr) {                  \
      g.fn(*at, __VA_ARGS__);             \
    } else {                              \
      g.fn(__VA_ARGS__);                  \
    }                                     \
  }

struct AppendCase {
  const char* name;
  AppendCall call;
  int32_t kind;
  bool appended;
};

const AppendCase kAppendCases[] = {
    {"line, ends half the tolerance apart", APPEND(A_Line, 0, 0, kHalf, 0), 1, false},
    {"line, ends the tolerance apart", APPEND(A_Line, 0, 0, EpsEntity, 0), 1, true},
    {"line, ends twice the tolerance apart in y", APPEND(A_Line, 0, 0, kHalf, kTwice), 1, true},
    {"point, always", APPEND(A_Ten, 0, 0), 5, true},
    {"mark, always", APPEND(A_Mark, 0, 0, 0, 0, 99), 6, true},
    {"circle, radius the tolerance", APPEND(A_Circle, 0, 0, EpsEntity), 2, false},
    {"circle, radius twice the tolerance", APPEND(A_Circle, 0, 0, kTwice), 2, true},
    {"circle, negative radius", APPEND(A_Circle, 0, 0, -5), 2, false},
    {"arc, radius half the tolerance", APPEND(A_Arc, 0, 0, kHalf, 0, 90, 1, 0), 3, false},
    {"arc, flat: still appended", APPEND(A_Arc, 0, 0, 5, 0, 90, 0, 0), 3, true},
    {"text, direction within the tolerance", APPEND(A_Text, 0, 0, 0, EpsEntity, -EpsEntity, u"a"),
     4, false},
    {"text, direction twice the tolerance", APPEND(A_Text, 0, 0, 0, 0, -kTwice, u"a"), 4, true},
    {"text, only blanks and control characters", APPEND(A_Text, 0, 0, 0, 1, 0, u" \u3000\t\r"), 4,
     false},
    {"text, empty", APPEND(A_Text, 0, 0, 0, 1, 0, u""), 4, false},
    {"dimension, line ends half the tolerance apart",
     APPEND(A_Dim, 0, 0, 0, kHalf, 0, 0, 1, 0, u"x"), 7, false},
    {"dimension, null text direction", APPEND(A_Dim, 0, 0, 10, 0, 0, 0, kHalf, 0, u"x"), 7, false},
    {"dimension, blank text", APPEND(A_Dim, 0, 0, 10, 0, 0, 0, kTwice, 0, u" "), 7, true},
    {"two-point solid, points coincide", APPEND(A_Solid2, 1, 1, 1 + kHalf, 1), 9, false},
    {"two-point solid", APPEND(A_Solid2, 1, 1, 1 + kTwice, 1), 9, true},
    {"three-point solid, 1 = 2", APPEND(A_Solid3, 0, 0, kHalf, 0, 1, 1), 10, false},
    {"three-point solid, 2 = 3", APPEND(A_Solid3, 0, 0, 1, 1, 1, 1 + kHalf), 10, false},
    {"three-point solid, 3 = 1", APPEND(A_Solid3, 0, 0, 1, 1, 0, 0), 10, false},
    {"three-point solid", APPEND(A_Solid3, 0, 0, 1, 1, 0, kTwice), 10, true},
    {"four-point solid", APPEND(A_Solid4, 0, 0, 1, 0, 1, 1, 0, 1), 11, true},
    {"circular solid, code -1", APPEND(A_SolidC, 0, 0, 5, 1, 0, 0, 1, -1), 12, true},
    {"circular solid, code 0", APPEND(A_SolidC, 0, 0, 5, 1, 0, 0, 1, 0), 12, true},
    {"circular solid, code 5", APPEND(A_SolidC, 0, 0, 5, 1, 0, 0, 1, 5), 12, true},
    {"circular solid, code 100", APPEND(A_SolidC, 0, 0, 5, 1, 0, 0, 1, 100), 12, true},
    {"circular solid, code 3", APPEND(A_SolidC, 0, 0, 5, 1, 0, 0, 1, 3), 12, false},
    {"circular solid, radius the tolerance", APPEND(A_SolidC, 0, 0, EpsEntity, 1, 0, 0, 1, 0), 12,
     false},
    {"circular solid, flatness -half", APPEND(A_SolidC, 0, 0, 5, -kHalf, 0, 0, 1, 0), 12, false},
    {"circular solid, flatness -twice", APPEND(A_SolidC, 0, 0, 5, -kTwice, 0, 0, 1, 0), 12, true},
    {"elliptic solid, code 0", APPEND(A_SolidD, 0, 0, 5, 1, 0, 0, 1, 0), 13, true},
    {"elliptic solid, code 100", APPEND(A_SolidD, 0, 0, 5, 1, 0, 0, 1, 100), 13, true},
    {"elliptic solid, code 5", APPEND(A_SolidD, 0, 0, 5, 1, 0, 0, 1, 5), 13, false},
    {"elliptic solid, code -1", APPEND(A_SolidD, 0, 0, 5, 1, 0, 0, 1, -1), 13, false},
    {"elliptic solid, flat", APPEND(A_SolidD, 0, 0, 5, 0, 0, 0, 1, 0), 13, false},
    {"ring solid, inner radius equal", APPEND(A_SolidO, 0, 0, 5, 1, 0, 0, 1, 5), 14, false},
    {"ring solid, inner radius half the tolerance below",
     APPEND(A_SolidO, 0, 0, 5, 1, 0, 0, 1, 5 - kHalf), 14, false},
    {"ring solid, inner radius 1e-6 below", APPEND(A_SolidO, 0, 0, 5, 1, 0, 0, 1, 5 - 1e-6), 14,
     true},
    {"ring solid, inner radius the tolerance", APPEND(A_SolidO, 0, 0, 5, 1, 0, 0, 1, EpsEntity), 14,
     false},
    {"ring solid, inner radius twice the tolerance", APPEND(A_SolidO, 0, 0, 5, 1, 0, 0, 1, kTwice),
     14, true},
    {"ring solid, flat", APPEND(A_SolidO, 0, 0, 5, kHalf, 0, 0, 1, 2), 14, false},
    {"ring solid, no radius", APPEND(A_SolidO, 0, 0, 0, 1, 0, 0, 1, -1), 14, false},
    {"second ring solid, inner radius equal", APPEND(A_SolidG, 0, 0, 5, 1, 0, 0, 1, 5), 15, false},
    {"second ring solid", APPEND(A_SolidG, 0, 0, 5, 1, 0, 0, 1, 2), 15, true},
};

// An appender took a NaN or an infinity into the tables like any number; it is now refused like
// degenerate geometry.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

const AppendCase kNonFiniteCases[] = {
    {"line, NaN end", APPEND(A_Line, 0, 0, kNaN, 1), 1, false},
    {"line, infinite start", APPEND(A_Line, -kInf, 0, 1, 1), 1, false},
    {"point, NaN", APPEND(A_Ten, kNaN, 0), 5, false},
    {"mark, infinite angle", APPEND(A_Mark, 0, 0, 1, kInf, 1), 6, false},
    {"circle, NaN radius", APPEND(A_Circle, 0, 0, kNaN), 2, false},
    {"circle, infinite radius", APPEND(A_Circle, 0, 0, kInf), 2, false},
    {"arc, NaN flatness", APPEND(A_Arc, 0, 0, 5, 0, 90, kNaN, 0), 3, false},
    {"text, infinite position", APPEND(A_Text, 0, kInf, 0, 1, 0, u"A"), 4, false},
    {"dimension, NaN text vector", APPEND(A_Dim, 0, 0, 10, 0, 0, 0, kNaN, 0, u""), 7, false},
    {"dimension, length beyond the doubles", APPEND(A_Dim, -1e308, 0, 1e308, 0, 0, 0, 1, 0, u""), 7,
     false},
    {"dimension, huge length with own text", APPEND(A_Dim, -1e308, 0, 1e308, 0, 0, 0, 1, 0, u"L"),
     7, true},
    {"two-point solid, NaN", APPEND(A_Solid2, 0, 0, kNaN, 1), 9, false},
    {"triangle, infinite corner", APPEND(A_Solid3, 0, 0, 1, 0, 1, -kInf), 10, false},
    {"quadrilateral, NaN corner", APPEND(A_Solid4, 0, 0, 1, 0, 1, 1, kNaN, 1), 11, false},
    {"quadrilateral falling back to a triangle, NaN", APPEND(A_Solid4, 0, 0, 0, 0, 1, 1, 0, kNaN),
     10, false},
    {"circular solid, NaN angle", APPEND(A_SolidC, 0, 0, 5, 1, 0, kNaN, 90, 0), 12, false},
    {"elliptic solid, infinite centre", APPEND(A_SolidD, kInf, 0, 5, 1, 0, 0, 90, 0), 13, false},
    {"ring solid, NaN inner radius", APPEND(A_SolidO, 0, 0, 5, 1, 0, 0, 90, kNaN), 14, false},
    {"second ring solid, infinite tilt", APPEND(A_SolidG, 0, 0, 5, 1, kInf, 0, 90, 2), 15, false},
};

const TJwwEntAttr kExplicit{4, 5, 6, 7, 8, 9, 16};

void ExpectAppendedOrRefused(const AppendCase& c) {
  for (const TJwwEntAttr* at : {static_cast<const TJwwEntAttr*>(nullptr), &kExplicit}) {
    SCOPED_TRACE(std::string(c.name) + (at != nullptr ? ", explicit attribute" : ""));
    TJGdata g;
    c.call(g, at);
    const int32_t n = c.appended ? 1 : 0;
    EXPECT_EQ(Count(g, c.kind), n);
    EXPECT_EQ(g.EntN, n);
    if (!c.appended) {
      EXPECT_TRUE(g.EntNo.empty());
      continue;
    }
    EXPECT_EQ(g.EntNo[0].yn, c.kind);
    EXPECT_EQ(g.EntNo[0].no, 0);
  }
}

TEST(Append, RefusesAnEntityWithANonFiniteNumber) {
  for (const auto& c : kNonFiniteCases) ExpectAppendedOrRefused(c);
}

TEST(Append, RefusesWhatTheOutputCommandWouldDrop) {
  for (const auto& c : kAppendCases) ExpectAppendedOrRefused(c);
}

// ---- What is stored ----------------------------------------------------------------------------

/// A context whose current attribute is IPNo 2, layer group 3, layer 4, colour 5, line type 6,
/// width 7, bits 9, point colour 8, solid colour 255.
struct Current {
  TJGdata g;
  Current() {
    A::w_IPNo(g) = 2;
    g.A_LGrp(3);
    g.A_Lay(4);
    g.A_Col(5, 0);
    g.A_Ltp(6, 0);
    g.A_Wid(7);
    g.A_Attr(9);
    g.A_PCol(8, 0);
    g.A_SCol(255);
  }
};

void ExpectAttr(const TJwwEntAttr& at, const TJwwEntAttr& want) {
  EXPECT_EQ(at.IPNo, want.IPNo);
  EXPECT_EQ(at.LGrp, want.LGrp);
  EXPECT_EQ(at.Lay, want.Lay);
  EXPECT_EQ(at.Col, want.Col);
  EXPECT_EQ(at.Ltp, want.Ltp);
  EXPECT_EQ(at.Wid, want.Wid);
  EXPECT_EQ(at.Attr, want.Attr);
}

const TJwwEntAttr kCurrent{2, 3, 4, 5, 6, 7, 9};

TEST(Append, LineCarriesTheCurrentAttributeAndNoCurve) {
  Current c;
  c.g.A_Line(1, 2, 3, 4);
  const TJwwEntLine& e = c.g.EntLine[0];
  ExpectAttr(e.att, kCurrent);
  EXPECT_EQ(e.CrvNo, 0);
  EXPECT_EQ(e.x1, 1);
  EXPECT_EQ(e.y1, 2);
  EXPECT_EQ(e.x2, 3);
  EXPECT_EQ(e.y2, 4);
}

TEST(Append, PointsAndMarksTakeThePointColour) {
  Current c;
  c.g.A_Ten(1, 2);
  c.g.A_Mark(1, 2, 3, 45, 4);
  TJwwEntAttr want = kCurrent;
  want.Col = 8;
  ExpectAttr(c.g.EntPnt[0].att, want);
  ExpectAttr(c.g.EntMark[0].att, want);
  EXPECT_EQ(c.g.EntPnt[0].px, 1);
  EXPECT_EQ(c.g.EntPnt[0].py, 2);
  EXPECT_EQ(c.g.EntMark[0].bai, 3);
  EXPECT_EQ(c.g.EntMark[0].ang, 45);
  EXPECT_EQ(c.g.EntMark[0].cod, 4);
}

struct MarkCase {
  const char* name;
  double bai;
  int32_t cod;
  double wantBai;
  int32_t wantCod;
};

const MarkCase kMarkCases[] = {
    {"code 12 becomes -3", 2, 12, 2, -3},
    {"code -8 becomes -3", 2, -8, 2, -3},
    {"code -7 kept", 2, -7, 2, -7},
    {"code 11 kept", 2, 11, 2, 11},
    {"scale 0 becomes 1", 0, 1, 1, 1},
    {"scale -half becomes 1", -kHalf, 1, 1, 1},
    {"scale twice kept", kTwice, 1, kTwice, 1},
    {"negative scale kept", -0.5, 1, -0.5, 1},
};

TEST(Append, MarkReplacesBadCodeAndNullScale) {
  for (const auto& c : kMarkCases) {
    SCOPED_TRACE(c.name);
    TJGdata g;
    g.A_Mark(0, 0, c.bai, 0, c.cod);
    EXPECT_EQ(g.EntMark[0].bai, c.wantBai);
    EXPECT_EQ(g.EntMark[0].cod, c.wantCod);
  }
}

TEST(Append, ArcKeepsItsValuesAndMakesAFlatArcBulge1) {
  TJGdata g;
  g.A_Arc(1, 2, 3, 4, 5, 0.5, 7);
  g.A_Arc(1, 2, 3, 4, 5, 0, 7);
  g.A_Arc(1, 2, 3, 4, 5, -kHalf, 7);
  g.A_Arc(1, 2, 3, 4, 5, -kTwice, 7);
  ASSERT_EQ(g.EntArcN, 4);
  const TJwwEntArc& e = g.EntArc[0];
  EXPECT_EQ(e.cx, 1);
  EXPECT_EQ(e.cy, 2);
  EXPECT_EQ(e.cr, 3);
  EXPECT_EQ(e.sa, 4);
  EXPECT_EQ(e.ea, 5);
  EXPECT_EQ(e.he, 0.5);
  EXPECT_EQ(e.ka, 7);
  EXPECT_EQ(g.EntArc[1].he, 1.0);
  EXPECT_EQ(g.EntArc[2].he, 1.0);
  EXPECT_EQ(g.EntArc[3].he, -kTwice);
}

struct TextCase {
  const char* name;
  int32_t mjs;
  int32_t no;
  int32_t wantNo;
  double wantW, wantH, wantD;
  int32_t wantCol;
};

// Text kind 3 of the host: 4.5 x 5.5, spacing 0.5, colour 7; kind 0 in force: 1.5 x 2.5, 0.25,
// colour 6.
const TextCase kTextCases[] = {
    {"numbered kind takes the host's sizes and colour", 3, 1, 1, 4.5, 5.5, 0.5, 7},
    {"kind 0 takes the sizes in force", 0, 9, 9, 1.5, 2.5, 0.25, 6},
    {"code 10 becomes 0", 3, 10, 0, 4.5, 5.5, 0.5, 7},
    {"code -1 becomes 0", 3, -1, 0, 4.5, 5.5, 0.5, 7},
};

TJGdata& WithTextStyle(TJGdata& g, int32_t mjs) {
  g.Mojisyu[3] = {4.5, 5.5, 0.5, 7};
  g.A_Mjs(mjs, 1.5, 2.5, 0.25, 6, 0);
  g.A_Mbs(4);
  g.A_Font(u"ＭＳ 明朝");
  return g;
}

TEST(Append, TextTakesItsStyleFromTheTextKind) {
  for (const auto& c : kTextCases) {
    SCOPED_TRACE(c.name);
    Current cur;
    WithTextStyle(cur.g, c.mjs).A_Text(c.no, 1, 2, 3, 4, u" a b ");
    const TJwwEntText& e = cur.g.EntText[0];
    EXPECT_EQ(e.no, c.wantNo);
    EXPECT_EQ(e.cn, c.mjs);
    EXPECT_EQ(e.cc, 4);
    EXPECT_EQ(e.mw, c.wantW);
    EXPECT_EQ(e.mh, c.wantH);
    EXPECT_EQ(e.md, c.wantD);
    TJwwEntAttr want = kCurrent;
    want.Col = c.wantCol;
    ExpectAttr(e.att, want);
    EXPECT_EQ(e.x1, 1);
    EXPECT_EQ(e.y1, 2);
    EXPECT_EQ(e.x2, 3);
    EXPECT_EQ(e.y2, 4);
    EXPECT_EQ(e.fo, u"ＭＳ 明朝");
    EXPECT_EQ(e.st, u" a b ");
  }
}

TEST(Append, DimensionWithBlankTextGetsTheLengthOfItsLine) {
  Current cur;
  WithTextStyle(cur.g, 3).A_Dim(0, 0, 3, 4, 1, 2, 1, 0, u" \u3000");
  WithTextStyle(cur.g, 0).A_Dim(0, 0, 3, 4, 1, 2, 1, 0, u" x");
  ASSERT_EQ(cur.g.EntDimN, 2);
  const TJwwEntDim& e = cur.g.EntDim[0];
  ExpectAttr(e.att, kCurrent);
  ExpectAttr(e.lin.att, kCurrent);
  EXPECT_EQ(e.lin.CrvNo, 0);
  EXPECT_EQ(e.lin.x2, 3);
  EXPECT_EQ(e.lin.y2, 4);
  EXPECT_EQ(e.txt.st, u"5");
  EXPECT_EQ(e.txt.no, 2);
  EXPECT_EQ(e.txt.cn, 3);
  EXPECT_EQ(e.txt.cc, 4);
  EXPECT_EQ(e.txt.mw, 4.5);
  EXPECT_EQ(e.txt.att.Col, 7);
  EXPECT_EQ(e.txt.x1, 1);
  EXPECT_EQ(e.txt.y1, 2);
  EXPECT_EQ(e.txt.x2, 1);
  EXPECT_EQ(e.txt.fo, u"ＭＳ 明朝");
  const TJwwEntDim& f = cur.g.EntDim[1];
  EXPECT_EQ(f.txt.st, u" x");
  EXPECT_EQ(f.txt.cn, 0);
  EXPECT_EQ(f.txt.mw, 1.5);
  EXPECT_EQ(f.txt.att.Col, 6);
}

TEST(Append, SolidsTakeTheSolidColourAndTheirValuesInOrder) {
  Current cur;
  TJGdata& g = cur.g;
  g.A_Solid2(1, 2, 3, 4);
  g.A_SolidC(1, 2, 3, 4, 5, 6, 7, 100);
  g.A_SolidO(1, 2, 3, 4, 5, 6, 7, 2);
  ExpectAttr(g.EntSld2[0].att, kCurrent);
  EXPECT_EQ(g.EntSld2[0].Color, 255);
  const TJwwEntSldC& c = g.EntSldC[0];
  EXPECT_EQ(c.Color, 255);
  EXPECT_EQ(c.cx, 1);
  EXPECT_EQ(c.cy, 2);
  EXPECT_EQ(c.cr, 3);
  EXPECT_EQ(c.he, 4);
  EXPECT_EQ(c.ka, 5);
  EXPECT_EQ(c.sa, 6);
  EXPECT_EQ(c.da, 7);
  EXPECT_EQ(c.fl, 100);
  EXPECT_EQ(g.EntSldO[0].ri, 2);
  EXPECT_EQ(g.EntSldO[0].da, 7);
}

struct Solid4Case {
  const char* name;
  double p[8];
  int32_t wantKind;  ///< 0: nothing
  double want[8];    ///< the stored corners (three for a triangle)
};

// Corners of the unit square: A (0, 0), B (1, 0), C (1, 1), D (0, 1).
const Solid4Case kSolid4Cases[] = {
    {"four distinct corners", {0, 0, 1, 0, 1, 1, 0, 1}, 11, {0, 0, 1, 0, 1, 1, 0, 1}},
    {"P1 = P2: triangle P1 P3 P4", {0, 0, 0, 0, 1, 1, 0, 1}, 10, {0, 0, 1, 1, 0, 1}},
    {"P3 = P1: nothing", {0, 0, 1, 0, 0, 0, 0, 1}, 0, {}},
    {"P4 = P1: triangle P1 P2 P3", {0, 0, 1, 0, 1, 1, 0, 0}, 10, {0, 0, 1, 0, 1, 1}},
    {"P3 = P2: triangle P1 P2 P4", {0, 0, 1, 0, 1, 0, 0, 1}, 10, {0, 0, 1, 0, 0, 1}},
    {"P4 = P2: nothing", {0, 0, 1, 0, 1, 1, 1, 0}, 0, {}},
    {"P4 = P3: triangle P1 P2 P3", {0, 0, 1, 0, 1, 1, 1, 1}, 10, {0, 0, 1, 0, 1, 1}},
    {"P1 = P2 and P3 = P4: degenerate triangle", {0, 0, 0, 0, 1, 1, 1, 1}, 0, {}},
};

TEST(Append, FourPointSolidFallsBackToATriangleOrNothing) {
  for (const auto& c : kSolid4Cases) {
    SCOPED_TRACE(c.name);
    TJGdata g;
    const double* p = c.p;
    g.A_Solid4(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
    EXPECT_EQ(g.EntSld4N, c.wantKind == 11 ? 1 : 0);
    EXPECT_EQ(g.EntSld3N, c.wantKind == 10 ? 1 : 0);
    EXPECT_EQ(g.EntN, c.wantKind == 0 ? 0 : 1);
    if (c.wantKind == 11) {
      const TJwwEntSld4& e = g.EntSld4[0];
      const double got[8] = {e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, e.x4, e.y4};
      for (int k = 0; k < 8; ++k) EXPECT_EQ(got[k], c.want[k]) << k;
    } else if (c.wantKind == 10) {
      const TJwwEntSld3& e = g.EntSld3[0];
      const double got[6] = {e.x1, e.y1, e.x2, e.y2, e.x3, e.y3};
      for (int k = 0; k < 6; ++k) EXPECT_EQ(got[k], c.want[k]) << k;
      EXPECT_EQ(g.EntNo[0].yn, EntKindSld3);
    }
  }
}

// ---- Table growth ----------------------------------------------------------------------------

TEST(Append, TablesGrowInBlocksOf1000InStepWithTheOrderTable) {
  TJGdata g;
  for (int32_t k = 0; k < 1000; ++k) g.A_Line(0, 0, 1, k);
  EXPECT_EQ(g.EntLine.size(), 1000u);
  EXPECT_EQ(g.EntNo.size(), 1000u);
  g.A_Line(0, 0, 1, 1000);
  EXPECT_EQ(g.EntLine.size(), 2000u);
  EXPECT_EQ(g.EntNo.size(), 2000u);
  for (int32_t k = 0; k < 500; ++k) g.A_Ten(k, 0);
  EXPECT_EQ(g.EntPnt.size(), 1000u);
  EXPECT_EQ(g.EntN, 1501);
  EXPECT_EQ(g.EntLineN, 1001);
  EXPECT_EQ(g.EntNo[1000].yn, EntKindLine);
  EXPECT_EQ(g.EntNo[1000].no, 1000);
  EXPECT_EQ(g.EntNo[1500].yn, EntKindPnt);
  EXPECT_EQ(g.EntNo[1500].no, 499);
  EXPECT_EQ(g.EntLine[1000].y2, 1000);
  EXPECT_EQ(g.EntLine[1001].y2, 0);  // beyond the count: still zero
}

// ---- Explicit attribute ------------------------------------------------------------------------

TEST(AppendExplicit, ReplacesAllSevenFieldsEvenThePointColour) {
  Current cur;
  cur.g.A_Line(kExplicit, 0, 0, 1, 1);
  cur.g.A_Ten(kExplicit, 0, 0);
  cur.g.A_Solid3(kExplicit, 0, 0, 1, 0, 0, 1);
  ExpectAttr(cur.g.EntLine[0].att, kExplicit);
  ExpectAttr(cur.g.EntPnt[0].att, kExplicit);
  ExpectAttr(cur.g.EntSld3[0].att, kExplicit);
  // The solid's own colour stays the solid colour in force.
  EXPECT_EQ(cur.g.EntSld3[0].Color, 255);
}

TEST(AppendExplicit, TextTakesTheExplicitColourWhateverItsKind) {
  Current cur;
  WithTextStyle(cur.g, 3).A_Text(kExplicit, 0, 0, 0, 1, 0, u"a");
  ExpectAttr(cur.g.EntText[0].att, kExplicit);
  EXPECT_EQ(cur.g.EntText[0].mw, 4.5);
}

TEST(AppendExplicit, DimensionTextOfANumberedKindKeepsTheKindsColour) {
  Current cur;
  WithTextStyle(cur.g, 3).A_Dim(kExplicit, 0, 0, 3, 4, 0, 0, 1, 0, u"");
  WithTextStyle(cur.g, 0).A_Dim(kExplicit, 0, 0, 3, 4, 0, 0, 1, 0, u"");
  const TJwwEntDim& numbered = cur.g.EntDim[0];
  ExpectAttr(numbered.att, kExplicit);
  ExpectAttr(numbered.lin.att, kExplicit);
  TJwwEntAttr want = kExplicit;
  want.Col = 7;
  ExpectAttr(numbered.txt.att, want);
  ExpectAttr(cur.g.EntDim[1].txt.att, kExplicit);
}

TEST(AppendExplicit, FourPointSolidFallingBackToATriangleGivesItTheExplicitAttribute) {
  Current cur;
  cur.g.A_Solid4(kExplicit, 0, 0, 1, 0, 1, 1, 1, 1);
  ASSERT_EQ(cur.g.EntSld3N, 1);
  EXPECT_EQ(cur.g.EntSld4N, 0);
  ExpectAttr(cur.g.EntSld3[0].att, kExplicit);
}

TEST(AppendExplicit, LeavesEarlierEntitiesAloneWhenRefused) {
  Current cur;
  cur.g.A_Line(0, 0, 1, 1);
  cur.g.A_Line(kExplicit, 5, 5, 5, 5);
  ASSERT_EQ(cur.g.EntLineN, 1);
  ExpectAttr(cur.g.EntLine[0].att, kCurrent);
}

}  // namespace
