// The entity output commands of TJGdata: each checks its geometry, drops what the host cannot
// draw, and queues the entity's line or lines; also the polyline table and its brackets.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "Context.h"
#include "EntityRules.h"
#include "Number.h"

namespace {

/// Most values of one entity's line.
constexpr size_t MaxLineReals = 8;

/// Appends each value as a field: a space before it unless the line is still empty. The fields
/// are written side by side first and appended to line at once.
void AppendReals(std::u16string& line, std::initializer_list<double> values) {
  std::array<char16_t, MaxLineReals*(MaxFloatTextUnits + 1)> fields;
  size_t n = 0;
  bool space = !line.empty();
  for (double v : values) {
    if (n + MaxFloatTextUnits + 1 > fields.size()) {
      line.append(fields.data(), n);
      n = 0;
    }
    if (space) fields[n++] = u' ';
    n += WriteFloatText(v, fields.data() + n);
    space = true;
  }
  line.append(fields.data(), n);
}

/// key (may be empty) followed by the values, separated by single spaces, in line.
const std::u16string& RealLine(std::u16string& line, std::u16string_view key,
                               std::initializer_list<double> values) {
  line.append(key);
  AppendReals(line, values);
  return line;
}

/// key and the values, then an integer code as the last field, in line.
const std::u16string& RealLineWithCode(std::u16string& line, std::u16string_view key,
                                       std::initializer_list<double> values, int32_t cod) {
  RealLine(line, key, values);
  line.push_back(u' ');
  AppendIntText(line, cod);
  return line;
}

/// key and four reals, then the text field: a double quote and the text, with no closing quote;
/// in line.
const std::u16string& TextLine(std::u16string& line, std::u16string_view key, double x1, double y1,
                               double x2, double y2, std::u16string_view text) {
  RealLine(line, key, {x1, y1, x2, y2});
  line.append(u" \"");
  line.append(text);
  return line;
}

/// Key of a text line by its code: 1 "cv" .. 9 "c2"; any other code is the plain text "ch".
std::u16string_view TextKey(int32_t no) {
  static constexpr std::u16string_view Keys[] = {u"ch", u"cv", u"cs", u"cr", u"co",
                                                 u"cp", u"ct", u"ck", u"cz", u"c2"};
  return (no >= 1 && no <= 9) ? Keys[no] : Keys[0];
}

}  // namespace

// ---- Lines and polylines -----------------------------------------------------------------------

void TJGdata::S_Line(double x1, double y1, double x2, double y2) {
  if (!JwwDetail::LineDrawable(x1, y1, x2, y2)) return;
  SendMem(RealLine(ScratchLine(), u"", {x1, y1, x2, y2}));
}

void TJGdata::S_PLineStart() { SendMem(u"pl"); }

void TJGdata::S_PLineEnd() { SendMem(u"#"); }

void TJGdata::S_PLine() {
  // The public count may have been set by hand; read only segments that exist.
  const size_t n = t_PLineN <= 0 ? 0 : std::min(static_cast<size_t>(t_PLineN), t_PLine.size());
  if (n == 0) return;
  if (n == 1) {
    S_Line(t_PLine[0].x1, t_PLine[0].y1, t_PLine[0].x2, t_PLine[0].y2);
    return;
  }
  // Brackets stay even when S_Line drops every segment.
  S_PLineStart();
  for (size_t i = 0; i < n; ++i) S_Line(t_PLine[i].x1, t_PLine[i].y1, t_PLine[i].x2, t_PLine[i].y2);
  S_PLineEnd();
}

void TJGdata::S_PLineReset() {
  t_PLineN = 0;
  t_PLine.clear();
}

void TJGdata::S_PLineSet(double px1, double py1, double px2, double py2) {
  if (t_PLineN < 0) t_PLineN = 0;
  ++t_PLineN;
  t_PLine.resize(static_cast<size_t>(t_PLineN));
  t_PLine.back() = TJwwPLine{px1, py1, px2, py2};
}

// ---- Points, marks, circles, arcs --------------------------------------------------------------

void TJGdata::S_Ten(double x, double y) {
  if (!JwwDetail::PointDrawable(x, y)) return;
  SendMem(RealLine(ScratchLine(), u"pt", {x, y}));
}

void TJGdata::S_Mark(double x, double y, double bai, double ang, int32_t cod) {
  if (!JwwDetail::MarkDrawable(x, y, bai, ang)) return;
  SendMem(RealLineWithCode(ScratchLine(), u"pt", {x, y, JwwDetail::EntMarkScale(bai), ang},
                           JwwDetail::EntMarkCode(cod)));
}

void TJGdata::S_Circle(double x, double y, double r) {
  if (!JwwDetail::CircleDrawable(x, y, r)) return;
  SendMem(RealLine(ScratchLine(), u"ci", {x, y, r}));
}

void TJGdata::S_Arc(double x, double y, double r, double sa, double ea, double h, double ka) {
  if (!JwwDetail::ArcDrawable(x, y, r, sa, ea, h, ka)) return;
  SendMem(RealLine(ScratchLine(), u"ci", {x, y, r, sa, ea, h, ka}));
}

// ---- Texts and dimensions ----------------------------------------------------------------------

void TJGdata::S_Text(int32_t no, double x1, double y1, double x2, double y2,
                     const std::u16string& m) {
  if (!JwwDetail::TextDrawable(x1, y1, x2, y2, m)) return;
  SendMem(TextLine(ScratchLine(), TextKey(no), x1, y1, x2, y2, m));
}

void TJGdata::S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string& m) {
  if (!JwwDetail::DimDrawable(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, m)) return;
  const std::u16string text = JwwDetail::DimText(lx1, ly1, lx2, ly2, m);
  SendMem(u"msg");
  SendMem(RealLine(ScratchLine(), u"", {lx1, ly1, lx2, ly2}));
  SendMem(TextLine(ScratchLine(), u"cs", tx1, ty1, tx2, ty2, text));
}

// ---- Solids ------------------------------------------------------------------------------------

void TJGdata::S_Solid2(double x1, double y1, double x2, double y2) {
  if (!JwwDetail::Solid2Drawable(x1, y1, x2, y2)) return;
  SendMem(RealLine(ScratchLine(), u"sl", {x1, y1, x2, y2}));
}

void TJGdata::S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (!JwwDetail::Solid3Drawable(x1, y1, x2, y2, x3, y3)) return;
  SendMem(RealLine(ScratchLine(), u"sl", {x1, y1, x2, y2, x3, y3}));
}

void TJGdata::S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4) {
  const JwwDetail::Solid4Shape s =
      JwwDetail::ReduceSolid4({{{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}}});
  if (s.count == 3) return S_Solid3(s.p[0].x, s.p[0].y, s.p[1].x, s.p[1].y, s.p[2].x, s.p[2].y);
  if (s.count == 4) SendMem(RealLine(ScratchLine(), u"sl", {x1, y1, x2, y2, x3, y3, x4, y4}));
}

void TJGdata::S_SolidC(double x, double y, double r, double h, double ka, double sa, double da,
                       int32_t cod) {
  if (!JwwDetail::SolidCDrawable({x, y, r, h, ka, sa, da}, cod)) return;
  SendMem(RealLineWithCode(ScratchLine(), u"sc", {x, y, r, h, ka, sa, da}, cod));
}

void TJGdata::S_SolidD(double x, double y, double r, double h, double ka, double sa, double da,
                       int32_t cod) {
  if (!JwwDetail::SolidDDrawable({x, y, r, h, ka, sa, da}, cod)) return;
  SendMem(RealLineWithCode(ScratchLine(), u"se", {x, y, r, h, ka, sa, da}, cod));
}

void TJGdata::S_SolidO(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
  if (!JwwDetail::RingSolidDrawable({x, y, r, h, ka, sa, da}, ri)) return;
  SendMem(RealLine(ScratchLine(), u"so", {x, y, r, h, ka, sa, da, ri}));
}

void TJGdata::S_SolidG(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
  if (!JwwDetail::RingSolidDrawable({x, y, r, h, ka, sa, da}, ri)) return;
  SendMem(RealLine(ScratchLine(), u"sg", {x, y, r, h, ka, sa, da, ri}));
}
