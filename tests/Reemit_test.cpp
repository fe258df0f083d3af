// Tests of the whole-drawing re-emission: the commands each kind queues, the override
// conventions, the polyline blocks of S_EntAllp, order-table entries outside their table, and
// the Escape key.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Context.h"
#include "Detail.h"
#include "Platform.h"
#include "TestSeams.h"
#include "TestUtil.h"

namespace {

// Attributes: IPNo, LGrp, Lay, Col, Ltp, Wid, Attr.
const TJwwEntAttr kAt{0, 1, 2, 3, 4, 5, 0};

/// Adds rec as a new entity of its kind through the order-table protocol.
template <class Rec>
Rec& Add(TJGdata& g, int32_t kind, int32_t& count, TJwwTable<Rec>& table, Rec rec) {
  Rec& r = JwwDetail::AppendEntity(g, kind, count, table);
  r = std::move(rec);
  return r;
}

TJwwEntAttr WithCol(TJwwEntAttr at, int32_t col) {
  at.Col = col;
  return at;
}

/// A context whose output starts fresh after S_Init; widths: the host takes line widths.
struct Drawing {
  TJGdata g;
  explicit Drawing(bool widths = true) { g.WidF = widths; }
  std::string All(std::array<int32_t, 8> a) {
    g.StopJwwGaibu();
    g.S_Init();
    g.S_EntAll(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
    return QueueText(g);
  }
  std::string AllP(std::array<int32_t, 8> a) {
    g.StopJwwGaibu();
    g.S_Init();
    g.S_EntAllp(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
    return QueueText(g);
  }
};

constexpr std::array<int32_t, 8> kKeep{-1, -1, -1, -1, -1, -1, -1, -1};

// ---- What each kind queues ---------------------------------------------------------------------

struct KindCase {
  const char* name;
  std::function<void(TJGdata&)> add;
  std::string want;
};

TJwwEntText SampleText(TJwwEntAttr at) {
  TJwwEntText t;
  t.att = at;
  t.no = 1;
  t.cc = 3;
  t.cn = 0;
  t.mw = 2.5;
  t.mh = 3;
  t.md = 0.5;
  t.x2 = 1;
  t.fo = u"Arial";
  t.st = u"a b";
  return t;
}

TJwwEntDim SampleDim() {
  // Layers and attribute bits of the dimension itself; its own colour 9 must not show.
  TJwwEntDim d;
  d.att = {0, 1, 2, 9, 9, 9, 16};
  d.lin = {{0, 0, 0, 3, 4, 5, 0}, 0, 0, 0, 100, 0};
  d.txt.att = WithCol(kAt, 7);
  d.txt.no = 2;
  d.txt.cc = 1;
  d.txt.cn = 2;
  d.txt.x1 = 50;
  d.txt.y1 = 5;
  d.txt.x2 = 1;
  d.txt.fo = u"F";
  d.txt.st = u"100";
  return d;
}

const KindCase kKindCases[] = {
    {"line with attribute bits 1 and 4",
     [](TJGdata& g) {
       TJwwEntAttr at = kAt;
       at.Attr = 5;
       Add(g, EntKindLine, g.EntLineN, g.EntLine, {at, 0, 1, 2, 3, 4});
     },
     "lg1\nly2\nlc3\nlt4\nlw5\nz1\nz3\n1 2 3 4\nlg0\nly0\n"},
    {"circle",
     [](TJGdata& g) {
       Add(g, EntKindCircle, g.EntCircN, g.EntCirc, {kAt, 0, 0, 5});
     },
     "lg1\nly2\nlc3\nlt4\nlw5\nci 0 0 5\nlg0\nly0\n"},
    {"arc",
     [](TJGdata& g) {
       Add(g, EntKindArc, g.EntArcN, g.EntArc, {kAt, 0, 0, 5, 0, 90, 1, 0});
     },
     "lg1\nly2\nlc3\nlt4\nlw5\nci 0 0 5 0 90 1 0\nlg0\nly0\n"},
    {"text of kind 0",
     [](TJGdata& g) { Add(g, EntKindText, g.EntTextN, g.EntText, SampleText(WithCol(kAt, 6))); },
     "lg1\nly2\ncn0 2.5 3 0.5 6\ncc3\ncn\"$Arial\ncv 0 0 1 0 \"a b\nlg0\nly0\n"},
    {"point",
     [](TJGdata& g) {
       Add(g, EntKindPnt, g.EntPntN, g.EntPnt, {kAt, 1, 2});
     },
     "lg1\nly2\npn3\nlw5\npt 1 2\nlg0\nly0\n"},
    {"mark",
     [](TJGdata& g) {
       Add(g, EntKindMark, g.EntMarkN, g.EntMark, {kAt, 1, 2, 2, 45, 3});
     },
     "lg1\nly2\npn3\nlw5\npt 1 2 2 45 3\nlg0\nly0\n"},
    {"dimension: pen from its line, style from its text, layers and bits from itself",
     [](TJGdata& g) { Add(g, EntKindDim, g.EntDimN, g.EntDim, SampleDim()); },
     "lg1\nly2\nlc3\nlt4\nlw5\ncn2\ncc1\ncn\"$F\nz5\nmsg\n0 0 100 0\ncs 50 5 1 0 "
     "\"100\nlg0\nly0\n"},
    {"block insert is not written",
     [](TJGdata& g) {
       Add(g, EntKindBlk, g.EntBlkN, g.EntBlk, {kAt, 1, 2, u"b"});
     },
     "lg0\nly0\n"},
    {"two-point solid of colour 10",
     [](TJGdata& g) {
       Add(g, EntKindSld2, g.EntSld2N, g.EntSld2, {WithCol(kAt, 10), 255, 0, 0, 1, 1});
     },
     "lg1\nly2\nlc10 255\nlw5\nsl 0 0 1 1\nlg0\nly0\n"},
    {"three-point solid",
     [](TJGdata& g) {
       Add(g, EntKindSld3, g.EntSld3N, g.EntSld3, {kAt, 255, 0, 0, 1, 0, 0, 1});
     },
     "lg1\nly2\nlc3\nsl 0 0 1 0 0 1\nlg0\nly0\n"},
    {"four-point solid",
     [](TJGdata& g) {
       Add(g, EntKindSld4, g.EntSld4N, g.EntSld4, {kAt, 0, 0, 0, 1, 0, 1, 1, 0, 1});
     },
     "lg1\nly2\nlc3\nsl 0 0 1 0 1 1 0 1\nlg0\nly0\n"},
    {"circular solid",
     [](TJGdata& g) {
       Add(g, EntKindSldC, g.EntSldCN, g.EntSldC, {kAt, 0, 0, 0, 5, 1, 0, 0, 3.14, 5});
     },
     "lg1\nly2\nlc3\nsc 0 0 5 1 0 0 3.14 5\nlg0\nly0\n"},
    {"elliptic solid with its width",
     [](TJGdata& g) {
       Add(g, EntKindSldE, g.EntSldEN, g.EntSldE, {kAt, 0, 0, 0, 5, 1, 0, 0, 3.14, 100});
     },
     "lg1\nly2\nlc3\nlw5\nse 0 0 5 1 0 0 3.14 100\nlg0\nly0\n"},
    {"ring solid",
     [](TJGdata& g) {
       Add(g, EntKindSldO, g.EntSldON, g.EntSldO, {kAt, 0, 0, 0, 5, 1, 0, 0, 3.14, 2});
     },
     "lg1\nly2\nlc3\nso 0 0 5 1 0 0 3.14 2\nlg0\nly0\n"},
    {"ring solid of the second form",
     [](TJGdata& g) {
       Add(g, EntKindSldG, g.EntSldGN, g.EntSldG, {kAt, 0, 0, 0, 5, 1, 0, 0, 3.14, 2});
     },
     "lg1\nly2\nlc3\nsg 0 0 5 1 0 0 3.14 2\nlg0\nly0\n"},
};

TEST(EntAll, QueuesTheAttributeCommandsOfEachKind) {
  for (const auto& c : kKindCases) {
    SCOPED_TRACE(c.name);
    Drawing d;
    c.add(d.g);
    EXPECT_EQ(d.All(kKeep), c.want);
    // Without polylines S_EntAllp writes exactly the same.
    EXPECT_EQ(d.AllP(kKeep), c.want);
  }
}

TEST(EntAll, RejectedGeometryStillQueuesItsAttributes) {
  Drawing d;
  Add(d.g, EntKindCircle, d.g.EntCircN, d.g.EntCirc, {kAt, 0, 0, 0});
  EXPECT_EQ(d.All(kKeep), "lg1\nly2\nlc3\nlt4\nlw5\nlg0\nly0\n");
}

// Found by fuzzing: the "z" lines of an entity that its output command refused went
// out all the same, and the host (as the reader) gives them to the next entity it reads: a
// re-emitted reply read back held other attribute flags than the drawing. They are taken back.
TEST(EntAll, FlagsOfARefusedEntityDoNotReachTheNextOne) {
  TJwwEntAttr flagged = kAt;
  flagged.Attr = 1 | 4 | 16;
  for (const bool polylines : {false, true}) {
    SCOPED_TRACE(polylines ? "S_EntAllp" : "S_EntAll");
    Drawing d;
    Add(d.g, EntKindCircle, d.g.EntCircN, d.g.EntCirc, {flagged, 0, 0, 0});      // no radius
    Add(d.g, EntKindLine, d.g.EntLineN, d.g.EntLine, {flagged, 0, 5, 5, 5, 5});  // no length
    Add(d.g, EntKindCircle, d.g.EntCircN, d.g.EntCirc, {kAt, 0, 0, 5});
    const std::string want = "lg1\nly2\nlc3\nlt4\nlw5\nci 0 0 5\nlg0\nly0\n";
    EXPECT_EQ(polylines ? d.AllP(kKeep) : d.All(kKeep), want);
  }
  // Within a polyline block: a refused line keeps its flags to itself, the next line has none.
  Drawing d;
  Add(d.g, EntKindLine, d.g.EntLineN, d.g.EntLine, {flagged, 1, 0, 0, 0, 0});
  Add(d.g, EntKindLine, d.g.EntLineN, d.g.EntLine, {kAt, 1, 0, 0, 1, 0});
  EXPECT_EQ(d.AllP(kKeep), "lg1\nly2\nlc3\nlt4\nlw5\npl\n0 0 1 0\n#\nlg0\nly0\n");
}

// A reply stream (jwc reemit) cannot take back lines it has written; taking the flags of a
// refused entity back there dropped the whole reply. Streamed, the reply is the queue's bytes.
TEST(EntAll, StreamedReplyDropsTheFlagsOfARefusedEntityToo) {
  TJwwEntAttr flagged = kAt;
  flagged.Attr = 1 | 4 | 16;
  Drawing d;
  Add(d.g, EntKindLine, d.g.EntLineN, d.g.EntLine, {flagged, 1, 0, 0, 1, 0});
  Add(d.g, EntKindCircle, d.g.EntCircN, d.g.EntCirc, {flagged, 0, 0, 0});      // no radius
  Add(d.g, EntKindLine, d.g.EntLineN, d.g.EntLine, {flagged, 1, 5, 5, 5, 5});  // no length
  Add(d.g, EntKindLine, d.g.EntLineN, d.g.EntLine, {kAt, 1, 0, 0, 0, 1});
  Add(d.g, EntKindCircle, d.g.EntCircN, d.g.EntCirc, {flagged, 0, 0, 5});
  for (const bool polylines : {false, true}) {
    SCOPED_TRACE(polylines ? "S_EntAllp" : "S_EntAll");
    (void)(polylines ? d.AllP(kKeep) : d.All(kKeep));
    std::string queued;
    ASSERT_TRUE(d.g.EncodeReply(TextEncoding::Utf8, [&](std::string_view piece) {
      queued.append(piece);
      return true;
    }));
    d.g.StopJwwGaibu();
    d.g.S_Init();
    std::string streamed;
    d.g.BeginReplyStream(TextEncoding::Utf8, [&](std::string_view piece) {
      streamed.append(piece);
      return true;
    });
    if (polylines) {
      d.g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    } else {
      d.g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    }
    EXPECT_TRUE(d.g.EndReplyStream());
    EXPECT_EQ(streamed, queued);
    EXPECT_NE(queued.find("z1"), std::string::npos);  // the kept entities keep their flags
  }
}

TEST(EntAll, StartsWithBzAndEndsOnTheCurrentLayer) {
  Drawing d;
  d.g.Zusun = true;
  d.g.CurLGrp = 10;
  d.g.CurLay = 15;
  EXPECT_EQ(d.All(kKeep), "bz\nlgA\nlyF\n");
}

TEST(EntAll, KeepsOrderTableOrderAcrossKinds) {
  Drawing d;
  Add(d.g, EntKindPnt, d.g.EntPntN, d.g.EntPnt, {kAt, 1, 2});
  Add(d.g, EntKindLine, d.g.EntLineN, d.g.EntLine, {kAt, 0, 0, 0, 1, 0});
  Add(d.g, EntKindPnt, d.g.EntPntN, d.g.EntPnt, {kAt, 3, 4});
  EXPECT_EQ(d.All(kKeep), "lg1\nly2\npn3\nlw5\npt 1 2\nlc3\nlt4\n0 0 1 0\npt 3 4\nlg0\nly0\n");
}

// ---- Overrides -------------------------------------------------------------------------------

/// Line (colour 3, width 5), point (colour 4, width 6), solid (colour 10 with RGB 255, width 7)
/// and a text of kind 2 (colour 6, cc 1), all on layer group 1, layer 2.
void AddOverrideDrawing(TJGdata& g) {
  Add(g, EntKindLine, g.EntLineN, g.EntLine, {kAt, 0, 0, 0, 1, 0});
  Add(g, EntKindPnt, g.EntPntN, g.EntPnt, {{0, 1, 2, 4, 4, 6, 0}, 1, 2});
  Add(g, EntKindSld2, g.EntSld2N, g.EntSld2, {{0, 1, 2, 10, 4, 7, 0}, 255, 0, 0, 1, 1});
  TJwwEntText t = SampleText(WithCol(kAt, 6));
  t.no = 0;
  t.cc = 1;
  t.cn = 2;
  t.fo = u"F";
  t.st = u"t";
  Add(g, EntKindText, g.EntTextN, g.EntText, t);
}

struct OverrideCase {
  const char* name;
  std::array<int32_t, 8> a;
  std::string want;
};

const OverrideCase kOverrideCases[] = {
    {"all kept", kKeep,
     "lg1\nly2\nlc3\nlt4\nlw5\n0 0 1 0\npn4\nlw6\npt 1 2\nlc10 255\nlw7\nsl 0 0 1 1\n"
     "cn2\ncc1\ncn\"$F\nch 0 0 1 0 \"t\nlg0\nly0\n"},
    {"layer group 16 and layer -5 keep their own",
     {16, -5, -1, -1, -1, -1, -1, -1},
     "lg1\nly2\nlc3\nlt4\nlw5\n0 0 1 0\npn4\nlw6\npt 1 2\nlc10 255\nlw7\nsl 0 0 1 1\n"
     "cn2\ncc1\ncn\"$F\nch 0 0 1 0 \"t\nlg0\nly0\n"},
    {"layer group 0 and layer 15 forced",
     {0, 15, -1, -1, -1, -1, -1, -1},
     "lg0\nlyF\nlc3\nlt4\nlw5\n0 0 1 0\npn4\nlw6\npt 1 2\nlc10 255\nlw7\nsl 0 0 1 1\n"
     "cn2\ncc1\ncn\"$F\nch 0 0 1 0 \"t\nly0\n"},
    {"colour 5: lines, points and solids, not texts",
     {-1, -1, 5, -1, -1, -1, -1, -1},
     "lg1\nly2\nlc5\nlt4\nlw5\n0 0 1 0\npn5\nlw6\npt 1 2\nlw7\nsl 0 0 1 1\n"
     "cn2\ncc1\ncn\"$F\nch 0 0 1 0 \"t\nlg0\nly0\n"},
    {"colour 10 sends the forced solid RGB",
     {-1, -1, 10, -1, -1, -1, -1, 65280},
     "lg1\nly2\nlc10\nlt4\nlw5\n0 0 1 0\npn10\nlw6\npt 1 2\nlc10 65280\nlw7\nsl 0 0 1 1\n"
     "cn2\ncc1\ncn\"$F\nch 0 0 1 0 \"t\nlg0\nly0\n"},
    {"solid RGB alone is ignored",
     {-1, -1, -1, -1, -1, -1, -1, 65280},
     "lg1\nly2\nlc3\nlt4\nlw5\n0 0 1 0\npn4\nlw6\npt 1 2\nlc10 255\nlw7\nsl 0 0 1 1\n"
     "cn2\ncc1\ncn\"$F\nch 0 0 1 0 \"t\nlg0\nly0\n"},
    {"line type 2",
     {-1, -1, -1, 2, -1, -1, -1, -1},
     "lg1\nly2\nlc3\nlt2\nlw5\n0 0 1 0\npn4\nlw6\npt 1 2\nlc10 255\nlw7\nsl 0 0 1 1\n"
     "cn2\ncc1\ncn\"$F\nch 0 0 1 0 \"t\nlg0\nly0\n"},
    {"width 9 for every kind that has one",
     {-1, -1, -1, -1, 9, -1, -1, -1},
     "lg1\nly2\nlc3\nlt4\nlw9\n0 0 1 0\npn4\npt 1 2\nlc10 255\nsl 0 0 1 1\n"
     "cn2\ncc1\ncn\"$F\nch 0 0 1 0 \"t\nlg0\nly0\n"},
    {"text colour 8 turns the text into kind 0 with its own sizes",
     {-1, -1, -1, -1, -1, 8, -1, -1},
     "lg1\nly2\nlc3\nlt4\nlw5\n0 0 1 0\npn4\nlw6\npt 1 2\nlc10 255\nlw7\nsl 0 0 1 1\n"
     "cn0 2.5 3 0.5 8\ncc1\ncn\"$F\nch 0 0 1 0 \"t\nlg0\nly0\n"},
    {"cc 4",
     {-1, -1, -1, -1, -1, -1, 4, -1},
     "lg1\nly2\nlc3\nlt4\nlw5\n0 0 1 0\npn4\nlw6\npt 1 2\nlc10 255\nlw7\nsl 0 0 1 1\n"
     "cn2\ncc4\ncn\"$F\nch 0 0 1 0 \"t\nlg0\nly0\n"},
};

TEST(EntAll, AppliesOverridesOrKeepsOwnValues) {
  for (const auto& c : kOverrideCases) {
    SCOPED_TRACE(c.name);
    Drawing d;
    AddOverrideDrawing(d.g);
    EXPECT_EQ(d.All(c.a), c.want);
  }
}

TEST(EntAll, DimensionTakesTextColourAndCcOverrides) {
  Drawing d;
  Add(d.g, EntKindDim, d.g.EntDimN, d.g.EntDim, SampleDim());
  EXPECT_EQ(d.All({-1, -1, 6, 2, 1, 8, 4, -1}),
            "lg1\nly2\nlc6\nlt2\nlw1\ncn0 0 0 0 8\ncc4\ncn\"$F\nz5\nmsg\n0 0 100 0\n"
            "cs 50 5 1 0 \"100\nlg0\nly0\n");
}

TEST(EntAll, SolidWithOwnColour10ButForcedColourGetsPlainColour) {
  Drawing d;
  Add(d.g, EntKindSld3, d.g.EntSld3N, d.g.EntSld3, {WithCol(kAt, 10), 255, 0, 0, 1, 0, 0, 1});
  EXPECT_EQ(d.All({-1, -1, 5, -1, -1, -1, -1, 65280}), "lg1\nly2\nlc5\nsl 0 0 1 0 0 1\nlg0\nly0\n");
}

// ---- Polyline blocks -----------------------------------------------------------------------

/// Same attribute on every line, so only the first one queues attribute lines.
const TJwwEntAttr kPlain{0, 0, 0, 1, 1, 0, 0};
/// In a sequence of curve numbers: a circle instead of a line.
constexpr int32_t kCircle = INT_MIN;

/// Line k of the sequence runs from (k, 0) to (k, 1) and carries curve number crv[k].
void AddCurveLines(TJGdata& g, const std::vector<int32_t>& crv) {
  for (size_t k = 0; k < crv.size(); ++k) {
    const double x = static_cast<double>(k);
    if (crv[k] == kCircle) {
      Add(g, EntKindCircle, g.EntCircN, g.EntCirc, {kPlain, x, 0, 5});
    } else {
      Add(g, EntKindLine, g.EntLineN, g.EntLine, {kPlain, crv[k], x, 0, x, 1});
    }
  }
}

struct CurveCase {
  const char* name;
  std::vector<int32_t> crv;
  std::string want;
};

const CurveCase kCurveCases[] = {
    {"interleaved curves",
     {1, 2, 1, 2},
     "lg0\nly0\nlc1\nlt1\npl\n0 0 0 1\n2 0 2 1\n#\npl\n1 0 1 1\n3 0 3 1\n#\n"},
    {"single-line curve", {1}, "lg0\nly0\nlc1\nlt1\npl\n0 0 0 1\n#\n"},
    {"gaps in curve numbers", {5, 2}, "lg0\nly0\nlc1\nlt1\npl\n1 0 1 1\n#\npl\n0 0 0 1\n#\n"},
    {"unused number between dense curves",
     {3, 1, 3, 1, 1},
     "lg0\nly0\nlc1\nlt1\npl\n1 0 1 1\n3 0 3 1\n4 0 4 1\n#\npl\n0 0 0 1\n2 0 2 1\n#\n"},
    {"single lines and other kinds first, in order",
     {1, 0, kCircle, -3, 1},
     "lg0\nly0\nlc1\nlt1\n1 0 1 1\nci 2 0 5\n3 0 3 1\npl\n0 0 0 1\n4 0 4 1\n#\n"},
    {"no curves at all", {0, 0}, "lg0\nly0\nlc1\nlt1\n0 0 0 1\n1 0 1 1\n"},
};

TEST(EntAllp, WritesOneBlockPerCurveNumberAfterEverythingElse) {
  for (const auto& c : kCurveCases) {
    SCOPED_TRACE(c.name);
    Drawing d(false);
    AddCurveLines(d.g, c.crv);
    EXPECT_EQ(d.AllP(kKeep), c.want);
  }
}

TEST(EntAllp, EachLineOfABlockQueuesTheAttributesItNeeds) {
  // Curve of three lines; the second is on layer 4 and carries bit 16. "pl" follows the first
  // line's attribute lines; inside the block each line queues only what changes.
  Drawing d(false);
  TJwwEntAttr other = kPlain;
  other.Lay = 4;
  other.Attr = 16;
  Add(d.g, EntKindLine, d.g.EntLineN, d.g.EntLine, {kPlain, 1, 0, 0, 1, 0});
  Add(d.g, EntKindLine, d.g.EntLineN, d.g.EntLine, {other, 1, 1, 0, 1, 1});
  Add(d.g, EntKindLine, d.g.EntLineN, d.g.EntLine, {kPlain, 1, 1, 1, 0, 1});
  EXPECT_EQ(d.AllP(kKeep), "lg0\nly0\nlc1\nlt1\npl\n0 0 1 0\nly4\nz5\n1 0 1 1\nly0\n1 1 0 1\n#\n");
}

TEST(EntAllp, ZeroLengthLineKeepsItsBlockBrackets) {
  Drawing d(false);
  Add(d.g, EntKindLine, d.g.EntLineN, d.g.EntLine, {kPlain, 1, 0, 0, 0, 0});
  EXPECT_EQ(d.AllP(kKeep), "lg0\nly0\nlc1\nlt1\npl\n#\n");
}

TEST(EntAllp, ManyCurvesComeOutInNumberOrder) {
  // 300 curves of two lines each, the second line of every curve in reverse curve order:
  // block c must pair line c - 1 with line 600 - c.
  Drawing d(false);
  std::vector<int32_t> crv;
  for (int32_t c = 1; c <= 300; ++c) crv.push_back(c);
  for (int32_t c = 300; c >= 1; --c) crv.push_back(c);
  AddCurveLines(d.g, crv);
  std::string want = "lg0\nly0\nlc1\nlt1\n";
  for (int32_t c = 1; c <= 300; ++c) {
    const std::string a = std::to_string(c - 1);
    const std::string b = std::to_string(600 - c);
    want += "pl\n" + a + " 0 " + a + " 1\n" + b + " 0 " + b + " 1\n#\n";
  }
  EXPECT_EQ(d.AllP(kKeep), want);
}

// ---- Order-table entries that name no stored entity ----------------------------------------
// SetEntNo is public and stores any pair: an index outside its kind's table must be skipped like
// an unknown kind, never read as an entity (or past the end of the table).

struct BadEntryCase {
  const char* name;
  std::function<void(TJGdata&)> spoil;
};

const BadEntryCase kBadEntries[] = {
    {"line index past the count, inside the storage",
     [](TJGdata& g) {
       // A leftover line beyond the count, with a curve number.
       g.EntLine[5] = {kPlain, 1, 9, 0, 9, 1};
       g.SetEntNo(EntKindLine, 5);
     }},
    {"line index past the storage", [](TJGdata& g) { g.SetEntNo(EntKindLine, 5000); }},
    {"negative line index", [](TJGdata& g) { g.SetEntNo(EntKindLine, -1); }},
    {"circle index with no circle stored", [](TJGdata& g) { g.SetEntNo(EntKindCircle, 0); }},
    {"text index past the count", [](TJGdata& g) { g.SetEntNo(EntKindText, 1); }},
    {"solid index past the count", [](TJGdata& g) { g.SetEntNo(EntKindSldG, 3); }},
    {"unknown kind 99", [](TJGdata& g) { g.SetEntNo(99, -5); }},
    {"kind 0", [](TJGdata& g) { g.SetEntNo(0, 0); }},
    {"block insert", [](TJGdata& g) { g.SetEntNo(EntKindBlk, 0); }},
};

/// Curve 1 of two lines with a text between them; bad entries go before, between and after.
void AddDrawingAround(TJGdata& g, const std::function<void(TJGdata&)>& spoil) {
  Add(g, EntKindLine, g.EntLineN, g.EntLine, {kPlain, 0, 7, 0, 7, 1});
  spoil(g);
  Add(g, EntKindLine, g.EntLineN, g.EntLine, {kPlain, 1, 0, 0, 0, 1});
  spoil(g);
  Add(g, EntKindText, g.EntTextN, g.EntText, SampleText(kPlain));
  spoil(g);
  Add(g, EntKindLine, g.EntLineN, g.EntLine, {kPlain, 1, 1, 0, 1, 1});
  spoil(g);
}

TEST(EntAll, SkipsOrderEntriesOutsideTheirTable) {
  Drawing clean(false);
  AddDrawingAround(clean.g, [](TJGdata&) {});
  const std::string want = clean.All(kKeep);
  const std::string wantP = clean.AllP(kKeep);
  ASSERT_EQ(wantP,
            "lg0\nly0\nlc1\nlt1\n7 0 7 1\ncn0 2.5 3 0.5 1\ncc3\ncn\"$Arial\ncv 0 0 1 0 \"a b\n"
            "pl\n0 0 0 1\n1 0 1 1\n#\n");
  for (const auto& c : kBadEntries) {
    SCOPED_TRACE(c.name);
    Drawing d(false);
    AddDrawingAround(d.g, c.spoil);
    ASSERT_EQ(d.g.EntN, 8);
    EXPECT_EQ(d.All(kKeep), want);
    // S_EntAllp neither defers such an entry nor lets it break the curve's block.
    EXPECT_EQ(d.AllP(kKeep), wantP);
  }
}

TEST(EntAll, CountsSetByHandBeyondTheTablesAreNotTrusted) {
  Drawing clean(false);
  AddDrawingAround(clean.g, [](TJGdata&) {});
  const std::string want = clean.All(kKeep);
  Drawing d(false);
  AddDrawingAround(d.g, [](TJGdata& g) { g.SetEntNo(EntKindLine, 1500); });
  // The counts are public: larger than the storage behind them, they must not be believed.
  d.g.EntLineN = 2000;
  d.g.EntN = 5000;
  EXPECT_EQ(d.All(kKeep), want);
  EXPECT_EQ(d.AllP(kKeep), clean.AllP(kKeep));
}

// ---- Escape key ------------------------------------------------------------------------------

/// Answers the Escape-key query: pressed at call number pressAt (1-based), counting the calls.
struct EscapeScript {
  int32_t pressAt;
  int32_t calls = 0;
  explicit EscapeScript(int32_t at) : pressAt(at) {
    Platform::SetEscapeHook([this] { return ++calls == pressAt; });
  }
  ~EscapeScript() { Platform::SetEscapeHook(nullptr); }
  EscapeScript(const EscapeScript&) = delete;
  EscapeScript& operator=(const EscapeScript&) = delete;
};

/// n plain lines on layer group 3; the host's current layer group is 3 too.
void AddLinesOnGroup3(TJGdata& g, int32_t n) {
  TJwwEntAttr at = kPlain;
  at.LGrp = 3;
  for (int32_t k = 0; k < n; ++k) {
    Add(g, EntKindLine, g.EntLineN, g.EntLine, {at, 0, 0, 0, 1, static_cast<double>(k)});
  }
  g.CurLGrp = 3;
  g.Zusun = true;
}

struct EscapeCase {
  const char* name;
  bool polylines;
  std::vector<int32_t> curves;  ///< curve numbers of 3 further lines; empty for none
  int32_t pressAt;
  int32_t wantCalls;
  std::string want;  ///< "*" : everything, not stopped
};

const EscapeCase kEscapeCases[] = {
    // Pressed before anything: the force flags are still set, so the final lines go out.
    {"S_EntAll, at entity 0", false, {}, 1, 1, "lg3\nly0\n"},
    // Pressed at entity 100: 100 lines were queued and discarded, the writer state already
    // holds layer group 3 and layer 0, so nothing more is queued.
    {"S_EntAll, at entity 100", false, {}, 2, 2, ""},
    {"S_EntAll, never", false, {}, 0, 3, "*"},
    {"S_EntAllp, at entity 0", true, {1, 2, 3}, 1, 1, "lg3\nly0\n"},
    {"S_EntAllp, at entity 200", true, {1, 2, 3}, 3, 3, ""},
    // Curve 1 (layer group 0) went out and was discarded: the writer is back on group 3.
    {"S_EntAllp, at curve 2 of the second pass", true, {1, 2, 3}, 5, 5, "lg3\nly0\n"},
    {"S_EntAllp, never: once per curve number 1..5", true, {2, 5}, 0, 3 + 5, "*"},
};

TEST(EntAll, EscapeDiscardsTheQueueAndStillEndsOnTheCurrentLayer) {
  for (const auto& c : kEscapeCases) {
    SCOPED_TRACE(c.name);
    Drawing d(false);
    AddLinesOnGroup3(d.g, 250);
    for (int32_t crv : c.curves) {
      Add(d.g, EntKindLine, d.g.EntLineN, d.g.EntLine, {kPlain, crv, 5, 5, 6, 6});
    }
    d.g.S_Init();
    d.g.SendMem(u"h#queued before");
    EscapeScript esc(c.pressAt);
    if (c.polylines) {
      d.g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    } else {
      d.g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    }
    EXPECT_EQ(esc.calls, c.wantCalls);
    const std::string got = QueueText(d.g);
    if (c.want == "*") {
      EXPECT_EQ(got.rfind("h#queued before\nbz\nlg3\nly0\nlc1\nlt1\n0 0 1 0\n", 0), 0u) << got;
      EXPECT_NE(got.find("0 0 1 249\n"), std::string::npos);
    } else {
      EXPECT_EQ(got, c.want);
    }
    EXPECT_EQ(d.g.EntAllStopped(), c.want != "*");
    // The next run, which no Escape stops, says so again.
    d.g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    EXPECT_FALSE(d.g.EntAllStopped());
  }
}

}  // namespace
