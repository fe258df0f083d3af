// Tests of the pictures of exchange files: each entity kind with its colour and geometry, the
// view, the before/after picture, empty and unreadable input, and the `jwc render` command.
#include "Render.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <sstream>

#include "FileTestUtil.h"
#include "Platform.h"
#include "RenderDetail.h"
#include "SvgDom.h"
#include "TestUtil.h"
#include "Utf.h"

namespace {

using jwcrender::DashPattern;
using jwcrender::StrokePx;

// Coordinates are written with SvgNumDigits significant digits.
constexpr double kTol = 1e-9;

/// A parsed picture and the mapping of its drawing group: X = s x + tx, Y = -s y + ty.
struct Picture {
  XmlDoc doc;
  double s = 0.0, tx = 0.0, ty = 0.0;
  // While this is false, s, tx and ty are still 0 and must not be used to convert between pixels
  // and drawing units.
  bool hasDrawing = false;

  // Dereferences doc.root, so the document must have parsed. Searches the whole picture; use
  // ByClass on a node to stay inside one group.
  std::vector<const XmlNode*> Class(std::string_view cls) const { return ByClass(*doc.root, cls); }
};

// Reads the mapping out of the drawing group's transform so that tests can convert lengths and
// positions. A malformed document or transform is recorded as a failure, but a Picture is still
// returned with hasDrawing false.
Picture Parse(const std::string& svg) {
  Picture p;
  p.doc = ParseXml(svg);
  if (!p.doc.ok()) {
    ADD_FAILURE() << "not well-formed: " << p.doc.error;
    return p;
  }
  const auto groups = ByClass(*p.doc.root, "drawing");
  // Having no drawing group is not a failure here, because the empty view has none. Tests that
  // need one assert hasDrawing themselves.
  if (groups.size() != 1) return p;
  // An SVG matrix lists a b c d e f, with X = a x + c y + e and Y = b x + d y + f. The scale is
  // therefore m[0], the flipped scale m[3], and the shift m[4] and m[5].
  const std::vector<double> m = Numbers(groups[0]->Attr("transform"));
  if (m.size() != 6) {
    ADD_FAILURE() << "drawing transform: " << groups[0]->Attr("transform");
    return p;
  }
  EXPECT_GT(m[0], 0.0);
  EXPECT_DOUBLE_EQ(m[3], -m[0]) << "y must point up";
  p.s = m[0];
  p.tx = m[4];
  p.ty = m[5];
  p.hasDrawing = true;
  return p;
}

std::unique_ptr<TJGdata> Load(std::string_view fixture) {
  auto g = std::make_unique<TJGdata>();
  // A failed read is recorded without ending the test, so the caller gets a context in either
  // case.
  EXPECT_TRUE(g->OpenTempFile(FixturePath(fixture))) << fixture;
  return g;
}

// The element itself when it has the attribute, else its first descendant that has it.
std::string StyleOf(const XmlNode& n, const std::string& attr) {
  const auto with = FindAll(n, [&](const XmlNode& x) { return x.Has(attr); });
  // An empty result means that neither the element nor its descendants carry the attribute, which
  // then shows up as a mismatch with the expected value.
  return with.empty() ? std::string() : with[0]->Attr(attr);
}

void ExpectNumbers(const std::vector<double>& got, const std::vector<double>& want) {
  // The sizes are asserted first because the loop indexes got by the length of want. The assertion
  // leaves only this helper, so the caller carries on with its remaining checks.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], kTol) << "number " << i;
}

// ---- Every entity kind of one exchange file --------------------------------------------

struct EntityCase {
  const char* name;
  const char* cls;
  size_t index;                    // which element of that class
  const char* colorAttr;           // "stroke" or "fill"
  const char* color;               // display colour expected
  // The numbers of these attributes are joined in the order given. For the case "text", the
  // transform yields 40, 90, 0, 1, -1 and font-size adds 8, which is height 4 times scale 2.
  std::vector<std::string> attrs;  // attributes whose numbers give the geometry
  // In path data an arc contributes seven numbers: two radii, rotation, large-arc flag, sweep flag
  // and end point. The quarter arc reads as start 70 60, then 10 10 0 0 1 60 70. Whole circles are
  // made of four such quarters, and the half ring returns along its inner radius with sweep 0.
  std::vector<double> numbers;
};

// render_all_kinds.txt: layer group 0 at scale 2; texts of kind 0 with height 4 and colour 4.
const EntityCase kEntityCases[] = {
    {"line", "line", 0, "stroke", "#000000", {"x1", "y1", "x2", "y2"}, {0, 0, 100, 0}},
    {"polyline", "polyline", 0, "stroke", "#0000ff", {"d"}, {0, 10, 50, 10, 50, 40}},
    {"circle", "circle", 0, "stroke", "#00c000", {"cx", "cy", "r"}, {20, 60, 10}},
    // ci 60 60 10 0 90 1 0: a quarter circle counter-clockwise from (70, 60) to (60, 70)
    {"quarter arc", "arc", 0, "stroke", "#c000c0", {"d"}, {70, 60, 10, 10, 0, 0, 1, 60, 70}},
    // ci 90 60 10 0 180 0.5 30: half of an ellipse 10 x 5 tilted 30 degrees, in two pieces
    {"tilted elliptic arc",
     "arc",
     1,
     "stroke",
     "#c000c0",
     {"d"},
     {90 + 10 * std::cos(std::numbers::pi / 6), 65, 10, 5, 30, 0, 1, 87.5,
      60 + 5 * std::cos(std::numbers::pi / 6), 10, 5, 30, 0, 1,
      90 - 10 * std::cos(std::numbers::pi / 6), 55}},
    {"point", "point", 0, "fill", "#ff0080", {"cx", "cy"}, {10, 90}},
    {"mark", "mark", 0, "stroke", "#ff0080", {"transform"}, {30, 90, 45}},
    // translate, rotate, the flip back to upright; height 4 paper mm at scale 2
    {"text", "text", 0, "fill", "#c0c000", {"transform", "font-size"}, {40, 90, 0, 1, -1, 8}},
    {"vertical text", "text", 1, "fill", "#c0c000", {"transform"}, {40, 80, 90, 1, -1}},
    {"dimension line",
     "dim-line",
     0,
     "stroke",
     "#00c0c0",
     {"x1", "y1", "x2", "y2"},
     {0, -20, 100, -20}},
    {"dimension text", "dim-text", 0, "fill", "#c0c000", {"transform"}, {50, -18, 0, 1, -1}},
    {"block insert", "block", 0, "stroke", "#008080", {"transform"}, {180, 0}},
    {"solid of two points",
     "solid2",
     0,
     "stroke",
     "#ff0000",
     {"x1", "y1", "x2", "y2"},
     {0, 100, 20, 100}},
    {"solid of three points",
     "solid3",
     0,
     "fill",
     "#00ff00",
     {"points"},
     {0, 110, 20, 110, 10, 120}},
    {"solid of four points",
     "solid4",
     0,
     "fill",
     "#0000ff",
     {"points"},
     {30, 110, 50, 110, 50, 130, 30, 130}},
    // sc 70 120 10 1 0 0 90: quarter sector from the centre; colour 7, not the RGB in force
    {"circular solid, sector",
     "solidC",
     0,
     "fill",
     "#008080",
     {"d"},
     {70, 120, 80, 120, 10, 10, 0, 0, 1, 70, 130}},
    {"circular solid, whole", "solidE", 0, "fill", "#008080", {"d"}, {110, 120, 10, 10, 0, 0, 1,
                                                                      100, 130, 10, 10, 0, 0, 1,
                                                                      90,  120, 10, 10, 0, 0, 1,
                                                                      100, 110, 10, 10, 0, 0, 1,
                                                                      110, 120}},
    // so 130 120 10 1 0 0 180 5: out along the outer half, back along the inner one
    {"ring solid, half", "solidO", 0, "fill", "#008080", {"d"}, {140, 120, 10, 10, 0, 0, 1,   130,
                                                                 130, 10,  10, 0,  0, 1, 120, 120,
                                                                 125, 120, 5,  5,  0, 0, 0,   130,
                                                                 125, 5,   5,  0,  0, 0, 135, 120}},
    {"ring solid, whole",
     "solidG",
     0,
     "fill",
     "#008080",
     {"d"},
     {170, 120, 10,  10,  0, 0, 1, 160, 130, 10,  10,  0, 0, 1, 150, 120, 10,  10,  0, 0, 1,
      160, 110, 10,  10,  0, 0, 1, 170, 120, 165, 120, 5, 5, 0, 0,   1,   160, 125, 5, 5, 0,
      0,   1,   155, 120, 5, 5, 0, 0,   1,   160, 115, 5, 5, 0, 0,   1,   165, 120}},
};

class AllKinds : public ::testing::Test {
 protected:
  // The fixture is read and drawn once and then shared by the tests of this suite, which only read
  // it. Both objects are held by raw pointers, so TearDownTestSuite has to delete them.
  static void SetUpTestSuite() {
    g_ = Load("render_all_kinds.txt").release();
    pic_ = new Picture(Parse(RenderSvg(*g_)));
  }
  static void TearDownTestSuite() {
    delete pic_;
    delete g_;
  }
  static TJGdata* g_;
  static Picture* pic_;
};
TJGdata* AllKinds::g_ = nullptr;
Picture* AllKinds::pic_ = nullptr;

TEST_F(AllKinds, EachKindHasItsColourAndGeometry) {
  ASSERT_TRUE(pic_->hasDrawing);
  for (const auto& c : kEntityCases) {
    SCOPED_TRACE(c.name);
    const auto found = pic_->Class(c.cls);
    // Guards the index below: some classes, such as "arc" and "text", have several cases told
    // apart only by their position in the picture.
    ASSERT_GT(found.size(), c.index);
    const XmlNode& n = *found[c.index];
    // StyleOf also looks at descendants, so the case holds whether the colour is set on the
    // element itself or on something inside it.
    EXPECT_EQ(StyleOf(n, c.colorAttr), c.color);
    std::vector<double> got;
    for (const auto& a : c.attrs) {
      for (double v : Numbers(n.Attr(a))) got.push_back(v);
    }
    ExpectNumbers(got, c.numbers);
  }
}

TEST_F(AllKinds, SolidsAreFilledAndNotOutlined) {
  for (const char* cls : {"solid3", "solid4", "solidC", "solidE", "solidO", "solidG"}) {
    SCOPED_TRACE(cls);
    const auto found = pic_->Class(cls);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0]->Attr("fill"), "none");
    EXPECT_EQ(found[0]->Attr("stroke"), "none");
  }
  // A ring keeps its hole: the even-odd rule leaves the inner outline unfilled.
  EXPECT_EQ(pic_->Class("solidG")[0]->Attr("fill-rule"), "evenodd");
}

TEST_F(AllKinds, TextsKeepTheirCharacters) {
  const auto texts = pic_->Class("text");
  ASSERT_EQ(texts.size(), 2u);
  // The parsed text is compared, so the characters that are special in XML must survive escaping
  // on output and decoding on input unchanged.
  EXPECT_EQ(texts[0]->text, "a<b & 'c' > \"d\"");
  EXPECT_EQ(texts[1]->text, "\xE9\x9D\xA2\xE5\x8F\x96");  // 面取
  ASSERT_EQ(pic_->Class("dim-text").size(), 1u);
  EXPECT_EQ(pic_->Class("dim-text")[0]->text, "100");
  const auto block = pic_->Class("block");
  ASSERT_EQ(block.size(), 1u);
  // Without this attribute an XML viewer may collapse runs of spaces in a text.
  EXPECT_EQ(StyleOf(*block[0], "xml:space"), "preserve");
  const auto name = FindAll(*block[0], [](const XmlNode& x) { return x.name == "text"; });
  ASSERT_EQ(name.size(), 1u);
  EXPECT_EQ(name[0]->text, "door&1\"");
}

TEST_F(AllKinds, LineTypesAreDashPatternsAndWidthsStrokeWidths) {
  const XmlNode& solid = *pic_->Class("line")[0];  // lt1 lw0
  EXPECT_EQ(solid.Attr("stroke-dasharray"), "none");
  // Stroke widths are written in drawing units inside the scaled group, so multiplying by the
  // scale gives pixels again. At a scale of 5, for example, a width of 0.2 would be 1 pixel.
  EXPECT_NEAR(std::stod(solid.Attr("stroke-width")) * pic_->s, StrokePx(0), kTol);
  const XmlNode& dashed = *pic_->Class("polyline")[0];  // lt2 lw50
  const std::vector<double> dash = Numbers(dashed.Attr("stroke-dasharray"));
  const std::vector<double> want = DashPattern(2);
  ASSERT_EQ(dash.size(), want.size());
  // Dash lengths are also written in drawing units while DashPattern gives pixels, hence the same
  // multiplication by the scale.
  for (size_t i = 0; i < dash.size(); ++i) EXPECT_NEAR(dash[i] * pic_->s, want[i], 1e-6);
  EXPECT_NEAR(std::stod(dashed.Attr("stroke-width")) * pic_->s, StrokePx(50), 1e-6);
  EXPECT_GT(StrokePx(50), StrokePx(0));
}

TEST_F(AllKinds, IndicatedPointsAreNumberedCrosses) {
  const auto crosses = pic_->Class("ipoint");
  ASSERT_EQ(crosses.size(), 3u);
  // Positions are in file order, and the labels count from 1, so the cross at index 2 sits at
  // (100, 50) and reads "3".
  const double at[3][2] = {{0, 0}, {100, 0}, {100, 50}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i + 1);
    ExpectNumbers(Numbers(crosses[i]->Attr("transform")), {at[i][0], at[i][1]});
    const auto label = FindAll(*crosses[i], [](const XmlNode& x) { return x.name == "text"; });
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(label[0]->text, std::to_string(i + 1));
  }
}

// ---- Contexts built in the test --------------------------------------------------------

template <class Table, class T>
void Push(TJGdata& g, int32_t kind, Table& table, int32_t& count, const T& rec) {
  // The order entry takes count before it is raised, which is the index the record is about to
  // get. This only holds while count equals the size of the table and EntN the size of EntNo, so
  // all four are updated together here.
  g.EntNo.push_back({kind, count});
  ++g.EntN;
  table.push_back(rec);
  ++count;
}

TJwwEntLine MakeLine(double x1, double y1, double x2, double y2, int32_t crv = 0) {
  // With crv left at 0 the line belongs to no curve and is drawn as an element of its own.
  TJwwEntLine l;
  l.att.Col = 2;
  l.att.Ltp = 1;
  l.CrvNo = crv;
  l.x1 = x1;
  l.y1 = y1;
  l.x2 = x2;
  l.y2 = y2;
  return l;
}

void AddLine(TJGdata& g, double x1, double y1, double x2, double y2, int32_t crv = 0) {
  Push(g, EntKindLine, g.EntLine, g.EntLineN, MakeLine(x1, y1, x2, y2, crv));
}

TEST(RenderView, FitsTheDrawingWithAMarginYUp) {
  TJGdata g;
  AddLine(g, 0, 0, 200, 100);
  const Picture p = Parse(RenderSvg(g));
  ASSERT_TRUE(p.hasDrawing);
  const double w = std::stod(p.doc.root->Attr("width"));
  const double h = std::stod(p.doc.root->Attr("height"));
  const double x0 = p.tx, y0 = p.ty;                           // (0, 0)
  // Applies the group's mapping by hand: y is negated, so the larger drawing y of 100 ends up at
  // the smaller picture Y.
  const double x1 = 200 * p.s + p.tx, y1 = -100 * p.s + p.ty;  // (200, 100)
  EXPECT_LT(y1, y0) << "the upper end is higher in the picture";
  // Equal gaps left and right, each wider than the padding: the margin.
  EXPECT_NEAR(x0, w - x1, 1e-6);
  EXPECT_GT(x0, jwcrender::PadPx);
  EXPECT_GT(y1, jwcrender::PadPx);
  // The lower end has to clear the band reserved for the scale bar as well as the padding, which
  // is why the gaps above and below are not compared with each other.
  EXPECT_LT(y0, h - jwcrender::BarBandPx - jwcrender::PadPx);
  // The longer side fills the fitted width less the margin on both ends.
  EXPECT_NEAR(x1 - x0, jwcrender::FitPx / (1 + 2 * jwcrender::MarginShare), 1e-6);
}

TEST(RenderView, ScaleBarShowsARoundLengthInDrawingUnits) {
  TJGdata g;
  AddLine(g, 0, 0, 200, 100);  // 220 units wide with the margin: a fifth is 44, the bar 20
  const Picture p = Parse(RenderSvg(g));
  const auto bar = p.Class("scale-bar");
  ASSERT_EQ(bar.size(), 1u);
  const auto path = FindAll(*bar[0], [](const XmlNode& x) { return x.name == "path"; });
  const auto label = FindAll(*bar[0], [](const XmlNode& x) { return x.name == "text"; });
  ASSERT_EQ(path.size(), 1u);
  ASSERT_EQ(label.size(), 1u);
  const std::vector<double> d = Numbers(path[0]->Attr("d"));
  ASSERT_EQ(d.size(), 8u);
  // The eight numbers are four points, and the second and third are the ends of the bar itself.
  // Their x values are d[2] and d[4], and dividing the difference by the scale turns pixels into
  // drawing units.
  EXPECT_NEAR((d[4] - d[2]) / p.s, 20.0, 1e-6);
  EXPECT_EQ(label[0]->text, "20 mm");
}

struct BarCase {
  const char* name;
  double units;
  double length;
  const char* label;
};
// The length is the largest 1, 2 or 5 times a power of ten that fits in a fifth of the units. 2600
// / 5 = 520 gives 500, and 49.99 / 5 = 9.998 gives 5, not 10. The last two rows need an exponent
// in the label.
const BarCase kBarCases[] = {
    {"one", 5.0, 1.0, "1"},
    {"two hundred", 1000.0, 200.0, "200"},
    {"five hundred", 2600.0, 500.0, "500"},
    {"just below a decade", 49.99, 5.0, "5"},
    {"fraction", 0.03, 0.005, "0.005"},
    {"huge", 1e16, 2e15, "2e15"},
    {"tiny", 5e-9, 1e-9, "1e-9"},
};

TEST(RenderView, ScaleBarLengthIsOneTwoOrFiveTimesAPowerOfTen) {
  for (const auto& c : kBarCases) {
    SCOPED_TRACE(c.name);
    int m = 0, e = 0;
    // The tolerance is relative because the lengths run from 1e-9 to 2e15. ScaleBarLength also
    // fills m and e, from which the next line builds the label, so it has to be called first.
    EXPECT_NEAR(jwcrender::ScaleBarLength(c.units, m, e), c.length, c.length * 1e-12);
    EXPECT_EQ(Utf16ToUtf8(jwcrender::ScaleBarLabel(m, e)), c.label);
  }
  int m = 0, e = 0;
  // A width of zero has no power of ten to start from, so exactly 0 is expected back.
  EXPECT_EQ(jwcrender::ScaleBarLength(0.0, m, e), 0.0);
}

TEST(RenderLook, EveryHostLineTypeHasItsOwnPatternAndOthersAreSolid) {
  std::vector<int32_t> types;
  for (int32_t t = 2; t <= 9; ++t) types.push_back(t);
  for (int32_t t = 11; t <= 19; ++t) types.push_back(t);
  for (int32_t t = 31; t <= 62; ++t) types.push_back(t);
  for (size_t i = 0; i < types.size(); ++i) {
    EXPECT_FALSE(DashPattern(types[i]).empty()) << types[i];
    // Compares each type with those before it, so every pair is checked once: 8 + 9 + 32 = 49
    // types give 1176 pairs.
    for (size_t j = 0; j < i; ++j) {
      EXPECT_NE(DashPattern(types[i]), DashPattern(types[j])) << types[i] << " " << types[j];
    }
  }
  // These values sit just outside the three ranges above, plus one negative number. An empty
  // pattern stands for a solid line.
  for (int32_t t : {1, 0, -1, 10, 20, 30, 63}) EXPECT_TRUE(DashPattern(t).empty()) << t;
}

TEST(RenderLook, WiderLinesAreDrawnWiderUpToALimit) {
  EXPECT_EQ(StrokePx(0), jwcrender::BaseStrokePx);
  // A negative width is treated like width 0 instead of giving a thinner or negative stroke.
  EXPECT_EQ(StrokePx(-5), jwcrender::BaseStrokePx);
  double last = StrokePx(0);
  for (int32_t wid : {1, 2, 5, 10, 25, 50, 100, 200, 500}) {
    // The comparison is strict, so the upper limit must not be reached at any width before 500 in
    // this list.
    EXPECT_GT(StrokePx(wid), last) << wid;
    last = StrokePx(wid);
  }
  EXPECT_EQ(StrokePx(30000), jwcrender::MaxStrokePx);
}

TEST(RenderEntities, LinesOfOneCurveFormOnePathAndAGapStartsASubpath) {
  TJGdata g;
  AddLine(g, 0, 0, 10, 0, 1);
  AddLine(g, 10, 0, 10, 10, 1);
  AddLine(g, 20, 0, 30, 0, 2);  // curve 2 follows curve 1 directly
  AddLine(g, 40, 0, 50, 0, 2);  // not joined to the line before
  AddLine(g, 0, 20, 5, 20);     // a single line
  const Picture p = Parse(RenderSvg(g));
  const auto curves = p.Class("polyline");
  ASSERT_EQ(curves.size(), 2u);
  // The end of each line is the start of the next, so one "M" and two "L" cover both lines and the
  // shared point is written once.
  EXPECT_EQ(curves[0]->Attr("d"), "M 0 0 L 10 0 L 10 10");
  // The second line starts at 40 0 while the first ended at 30 0. Their common curve number keeps
  // them in one element, and the second "M" keeps the gap from being drawn.
  EXPECT_EQ(curves[1]->Attr("d"), "M 20 0 L 30 0 M 40 0 L 50 0");
  EXPECT_EQ(p.Class("line").size(), 1u);
}

TEST(RenderEntities, MirroredArcRunsClockwise) {
  TJGdata g;
  TJwwEntArc a;
  a.att.Col = 2;
  a.cr = 10;
  a.sa = 0;
  a.ea = 90;
  a.he = -1;  // (x, y) -> (x, -y): the quarter from (10, 0) goes down to (0, -10)
  Push(g, EntKindArc, g.EntArc, g.EntArcN, a);
  const Picture p = Parse(RenderSvg(g));
  ASSERT_EQ(p.Class("arc").size(), 1u);
  // The numbers are the start point, radii 10 10, rotation 0, large-arc 0, sweep 0 and the end
  // point. The sweep flag is what tells this arc from an unmirrored one, which has 1, because y
  // points up inside the drawing group.
  ExpectNumbers(Numbers(p.Class("arc")[0]->Attr("d")), {10, 0, 10, 10, 0, 0, 0, 0, -10});
}

TEST(RenderEntities, SolidColourTenTakesItsOwnRgbAndFallsBackToBlack) {
  TJGdata g;
  TJwwEntSld3 s;
  s.att.Col = 10;
  s.x2 = 10;
  s.y3 = 10;
  s.Color = 0x00FF8040;  // r 0x40, g 0x80, b 0xFF
  Push(g, EntKindSld3, g.EntSld3, g.EntSld3N, s);
  // Push stores a copy of the record, so the same s can be changed and pushed again without
  // touching the solids already in the table.
  s.Color = 0x1000000;  // beyond 24 bits
  Push(g, EntKindSld3, g.EntSld3, g.EntSld3N, s);
  s.Color = -1;
  Push(g, EntKindSld3, g.EntSld3, g.EntSld3N, s);
  const Picture p = Parse(RenderSvg(g));
  const auto solids = p.Class("solid3");
  ASSERT_EQ(solids.size(), 3u);
  EXPECT_EQ(solids[0]->Attr("fill"), "#4080ff");
  EXPECT_EQ(solids[1]->Attr("fill"), "#000000");
  EXPECT_EQ(solids[2]->Attr("fill"), "#000000");
}

TEST(RenderEntities, BadNumbersAndBadOrderEntriesAreLeftOut) {
  TJGdata g;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  AddLine(g, 0, 0, 10, 10);
  AddLine(g, nan, 0, 10, 10);
  AddLine(g, 0, 0, RenderMaxCoord, 0);      // at the limit: drawn
  AddLine(g, 0, 0, 2 * RenderMaxCoord, 0);  // beyond it: left out
  TJwwEntCircle c;
  c.cr = std::numeric_limits<double>::infinity();
  Push(g, EntKindCircle, g.EntCirc, g.EntCircN, c);
  TJwwEntArc a;
  a.cr = 5;
  a.he = 0;  // no second radius
  Push(g, EntKindArc, g.EntArc, g.EntArcN, a);
  g.EntNo.push_back({EntKindLine, 99});  // index beyond the table
  g.EntNo.push_back({EntKindLine, -1});
  g.EntNo.push_back({99, 0});  // unknown kind
  // The three entries above went straight into the order table without Push, so the count has to
  // be raised by hand for them to be visited.
  g.EntN += 3;
  g.EntN += 5;  // a count beyond the order table itself
  const std::string svg = RenderSvg(g);
  const Picture p = Parse(svg);
  // Only the first line and the one that ends exactly at RenderMaxCoord remain. The entries with a
  // bad index or kind must add nothing and must not stop the drawing.
  EXPECT_EQ(p.Class("line").size(), 2u);
  EXPECT_TRUE(p.Class("circle").empty());
  EXPECT_TRUE(p.Class("arc").empty());
  // Searching the raw text catches a bad number in any attribute, including the view size and the
  // transform, which one NaN coordinate could spoil for the whole picture.
  EXPECT_EQ(svg.find("nan"), std::string::npos);
  EXPECT_EQ(svg.find("inf"), std::string::npos);
}

// ---- Before and after ------------------------------------------------------------------

TEST(RenderBeforeAfter, DrawsTheHostFileInGreyUnderTheReplyInColour) {
  const auto before = Load("render_before.txt");
  const auto after = Load("render_after.txt");
  const Picture p = Parse(RenderBeforeAfterSvg(*before, *after));
  ASSERT_TRUE(p.hasDrawing);
  const auto b = p.Class("before"), a = p.Class("after");
  ASSERT_EQ(b.size(), 1u);
  ASSERT_EQ(a.size(), 1u);
  // Everything of the host's file is grey; its indicated points are joined in order.
  const auto bl = ByClass(*b[0], "line");
  // The search is limited to the "before" group, so the reply's two lines do not count here.
  ASSERT_EQ(bl.size(), 1u);
  EXPECT_EQ(bl[0]->Attr("stroke"), jwcrender::BeforeStroke);
  ASSERT_EQ(ByClass(*b[0], "solid3").size(), 1u);
  EXPECT_EQ(ByClass(*b[0], "solid3")[0]->Attr("fill"), jwcrender::BeforeFill);
  const auto ref = ByClass(*b[0], "reference");
  ASSERT_EQ(ref.size(), 1u);
  EXPECT_EQ(ref[0]->Attr("stroke"), jwcrender::ReferenceColor);
  // Three indicated points give a path of three vertices, in the order in which the file lists
  // them.
  ExpectNumbers(Numbers(ref[0]->Attr("d")), {0, 0, 100, 0, 100, 50});
  // The reply's lines in their colour, drawn after (over) the host's.
  const auto al = ByClass(*a[0], "line");
  ASSERT_EQ(al.size(), 2u);
  EXPECT_EQ(al[0]->Attr("stroke"), "#0000ff");
  EXPECT_NE(al[0]->Attr("stroke-dasharray"), "none");
  ExpectNumbers(Numbers(al[1]->Attr("x1") + " " + al[1]->Attr("y1") + " " + al[1]->Attr("x2") +
                        " " + al[1]->Attr("y2")),
                {100, 5, 100, 50});
  // SVG paints siblings in document order, later ones on top. The "before" group must therefore be
  // the first child and "after" the second, or the grey would cover the reply.
  const auto& kids = b[0]->parent->children;
  EXPECT_EQ(kids[0].get(), b[0]);
  EXPECT_EQ(kids[1].get(), a[0]);
  EXPECT_EQ(p.Class("ipoint").size(), 3u);
}

// ---- Empty and unreadable input, and the command ---------------------------------------

TEST(RenderEmpty, NothingToDrawGivesAnEmptyView) {
  TJGdata g;
  // Both kinds of picture go through the same checks. The same empty context serves as host file
  // and reply.
  for (const std::string& svg : {RenderSvg(g), RenderBeforeAfterSvg(g, g)}) {
    const Picture p = Parse(svg);
    // Stops before the root is dereferenced by Class and by the width check below.
    ASSERT_TRUE(p.doc.ok());
    EXPECT_FALSE(p.hasDrawing);
    EXPECT_EQ(p.Class("empty-note").size(), 1u);
    EXPECT_EQ(p.doc.root->Attr("width"), SvgNum(jwcrender::EmptyWidthPx));
  }
}

class RenderCommand : public ::testing::Test {
 protected:
  // The name becomes part of the file name, so a different name in each test keeps one test from
  // reading another's picture.
  std::u16string OutPath(const char* name) {
    return Utf8ToUtf16(::testing::TempDir() + "render_" + name + ".svg");
  }
  Picture ReadPicture(const std::u16string& path) {
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(path, bytes));
    return Parse(bytes);
  }
  // The request is filled in the order single file, before, after, output, with an empty string
  // for what is not given. GoogleTest builds a new fixture object for each test, so both streams
  // start empty.
  int Run(RenderRequest req) { return RunRender(req, out_, err_); }
  std::ostringstream out_, err_;
};

TEST_F(RenderCommand, DrawsAFileIntoTheOutputFile) {
  const std::u16string out = OutPath("all");
  EXPECT_EQ(Run({FixturePath("render_all_kinds.txt"), u"", u"", out}), 0);
  EXPECT_EQ(err_.str(), "");
  EXPECT_EQ(ReadPicture(out).Class("solid4").size(), 1u);
}

TEST_F(RenderCommand, WithoutOutputFileThePictureGoesToTheStream) {
  // With an empty output name, the picture is the content of out_ and can be parsed as it stands.
  EXPECT_EQ(Run({FixturePath("render_before.txt"), u"", u"", u""}), 0);
  EXPECT_EQ(Parse(out_.str()).Class("line").size(), 1u);
}

struct BadInputCase {
  const char* name;
  const char* fixture;
  // An empty drawing was read successfully and so ends with 0, while a file that is missing or
  // cannot be read ends with 1.
  int status;
  const char* message;
};
const BadInputCase kBadInputCases[] = {
    {"empty drawing", "render_empty.txt", 0, "nothing to draw"},
    {"missing file", "render_no_such_file.txt", 1, "no such file"},
    {"rejected by the reader", "render_bad_utf8.txt", 1, "cannot be read"},
};

TEST_F(RenderCommand, EmptyOrUnreadableInputStillGivesAValidEmptyPicture) {
  for (const auto& c : kBadInputCases) {
    SCOPED_TRACE(c.name);
    // The stream is shared by the cases of this loop, so it is cleared to keep one case's message
    // from being found in the next.
    err_.str("");
    const std::u16string out = OutPath(c.name);
    const std::u16string in = FixturePath(c.fixture);
    EXPECT_EQ(Run({in, u"", u"", out}), c.status);
    EXPECT_NE(err_.str().find(Utf16ToUtf8(in) + ": " + c.message), std::string::npos) << err_.str();
    // The picture is read back whatever the status was: even a failed read has to leave a
    // well-formed file behind.
    const Picture p = ReadPicture(out);
    EXPECT_FALSE(p.hasDrawing);
    EXPECT_EQ(p.Class("empty-note").size(), 1u);
  }
}

TEST_F(RenderCommand, MissingReplyStillDrawsTheHostFile) {
  const std::u16string out = OutPath("no_reply");
  // An empty first name with the second and third filled selects the before/after form. The
  // missing reply makes the status 1 although the picture is still written.
  EXPECT_EQ(Run({u"", FixturePath("render_before.txt"), FixturePath("render_no_reply.txt"), out}),
            1);
  EXPECT_NE(err_.str().find("render_no_reply.txt: no such file"), std::string::npos);
  const Picture p = ReadPicture(out);
  ASSERT_EQ(p.Class("before").size(), 1u);
  EXPECT_EQ(ByClass(*p.Class("before")[0], "line").size(), 1u);
  // The "after" group is present but has no children, so the structure of the picture is the same
  // with and without a reply.
  EXPECT_TRUE(p.Class("after")[0]->children.empty());
}

// A legend run's reply holds texts of the host's kind 3 (3.5 mm) on layer group 1 at 1:50 and no
// header of its own: its texts were drawn 3 drawing units high, as if at the default kind and
// scale. They now take the host's kind and scale: 175 drawing units.
TEST_F(RenderCommand, ReplyTextsTakeTheHostsTextKindsAndScales) {
  const std::u16string out = OutPath("legend");
  EXPECT_EQ(Run({u"", FixturePath("legend_host.txt"), FixturePath("legend_expected.txt"), out}), 0);
  const Picture p = ReadPicture(out);
  ASSERT_EQ(p.Class("after").size(), 1u);
  const auto texts = ByClass(*p.Class("after")[0], "text");
  ASSERT_EQ(texts.size(), 3u);
  for (const XmlNode* t : texts) {
    // The size follows from the host's values: 3.5 mm on paper at 1:50 is 3.5 * 50 = 175 drawing
    // units.
    EXPECT_NEAR(std::stod(t->Attr("font-size")), 175.0, kTol);
  }
}

TEST_F(RenderCommand, UnwritableOutputIsReported) {
  // The directory in this path is not created by the test, so opening the output file has to fail
  // while the input itself is readable.
  const std::u16string out = Utf8ToUtf16(::testing::TempDir() + "render_no_such_dir/x.svg");
  EXPECT_EQ(Run({FixturePath("render_before.txt"), u"", u"", out}), 1);
  EXPECT_NE(err_.str().find("cannot write"), std::string::npos);
}

}  // namespace
