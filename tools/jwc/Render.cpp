// The pictures as documents (one drawing, or the before/after view of a drawing run), their
// overlays (indicated points, reference line, scale bar) and the `jwc render` command.
#include "Render.h"

#include <algorithm>
#include <new>

#include "Input.h"
#include "Number.h"
#include "Output.h"
#include "RenderDetail.h"

namespace jwcrender {

void DrawPointCrosses(const TJGdata& g, const View& v, SvgWriter& w) {
  const double a = v.Units(CrossPx);
  const std::string d = "M " + SvgNum(-a) + " " + SvgNum(-a) + " L " + SvgNum(a) + " " + SvgNum(a) +
                        " M " + SvgNum(-a) + " " + SvgNum(a) + " L " + SvgNum(a) + " " + SvgNum(-a);
  const size_t n = std::min<size_t>(g.IPoints.size(), 100);
  for (size_t i = 1; i < n; ++i) {
    const TJwwIndPoint& p = g.IPoints[i];
    if (!p.flg || !Drawable({p.x, p.y})) continue;
    w.Open("g", {{"class", "ipoint"},
                 {"transform", "translate(" + SvgNum(p.x) + " " + SvgNum(p.y) + ")"}});
    w.Leaf("path", {{"d", d},
                    {"fill", "none"},
                    {"stroke", CrossColor},
                    {"stroke-width", v.Units(1.5 * ThinPx)}});
    w.TextElement("text",
                  {{"transform", "translate(" + SvgNum(a) + " " + SvgNum(a) + ") scale(1 -1)"},
                   {"font-size", v.Units(LabelPx)},
                   {"font-family", FontFamily},
                   {"fill", CrossColor}},
                  IntToText(static_cast<int32_t>(i)));
    w.Close();
  }
}

void DrawReferenceLine(const TJGdata& g, const View& v, SvgWriter& w) {
  std::string d;
  int points = 0;
  const size_t n = std::min<size_t>(g.IPoints.size(), 100);
  for (size_t i = 1; i < n; ++i) {
    const TJwwIndPoint& p = g.IPoints[i];
    if (!p.flg || !Drawable({p.x, p.y})) continue;
    d += (d.empty() ? "M " : " L ") + SvgNum(p.x) + " " + SvgNum(p.y);
    ++points;
  }
  if (points < 2) return;
  w.Leaf("path", {{"class", "reference"},
                  {"d", d},
                  {"fill", "none"},
                  {"stroke", ReferenceColor},
                  {"stroke-width", v.Units(ThinPx)}});
}

}  // namespace jwcrender

namespace {

using namespace jwcrender;

// The background and, for a drawing with nothing in it, a note in its middle.
void OpenPicture(const View& v, SvgWriter& w) {
  w.Leaf("rect", {{"class", "background"},
                  {"width", v.width},
                  {"height", v.height},
                  {"fill", BackgroundColor}});
  if (!v.empty) return;
  w.TextElement("text",
                {{"class", "empty-note"},
                 {"x", v.width / 2},
                 {"y", v.height / 2},
                 {"text-anchor", "middle"},
                 {"font-size", LabelPx},
                 {"font-family", FontFamily},
                 {"fill", ReferenceColor}},
                u"nothing to draw");
}

// The group in drawing units: x right, y up.
void OpenDrawing(const View& v, SvgWriter& w) {
  const std::string s = SvgNum(v.scale);
  w.Open("g", {{"class", "drawing"},
               {"transform",
                "matrix(" + s + " 0 0 -" + s + " " + SvgNum(v.tx) + " " + SvgNum(v.ty) + ")"}});
}

// A bar of a round length in the band under the drawing, with ticks at its ends.
void DrawScaleBar(const View& v, SvgWriter& w) {
  int mantissa = 0, exponent = 0;
  const double units = ScaleBarLength(v.viewUnits, mantissa, exponent);
  if (v.empty || units <= 0.0) return;
  const double x0 = PadPx, y0 = v.height - BarBandPx / 2, x1 = x0 + units * v.scale;
  const std::string d = "M " + SvgNum(x0) + " " + SvgNum(y0 - 5) + " L " + SvgNum(x0) + " " +
                        SvgNum(y0) + " L " + SvgNum(x1) + " " + SvgNum(y0) + " L " + SvgNum(x1) +
                        " " + SvgNum(y0 - 5);
  w.Open("g", {{"class", "scale-bar"}});
  w.Leaf("path", {{"d", d}, {"fill", "none"}, {"stroke", ScaleBarColor}, {"stroke-width", 1.5}});
  w.TextElement("text",
                {{"x", x1 + 6},
                 {"y", y0 + 4},
                 {"font-size", LabelPx},
                 {"font-family", FontFamily},
                 {"fill", ScaleBarColor}},
                ScaleBarLabel(mantissa, exponent) + u" mm");
  w.Close();
}

}  // namespace

std::string RenderSvg(const TJGdata& g) {
  Bounds b;
  AddEntityBounds(g, b);
  AddPointBounds(g, b);
  const View v = FitView(b);
  SvgWriter w(v.width, v.height);
  OpenPicture(v, w);
  if (!v.empty) {
    OpenDrawing(v, w);
    w.Open("g", {{"class", "entities"}});
    DrawEntities(g, v, false, w);
    w.Close();
    DrawPointCrosses(g, v, w);
    w.Close();
    DrawScaleBar(v, w);
  }
  return w.Finish();
}

std::string RenderBeforeAfterSvg(const TJGdata& before, const TJGdata& after) {
  Bounds b;
  for (const TJGdata* g : {&before, &after}) {
    AddEntityBounds(*g, b);
    AddPointBounds(*g, b);
  }
  const View v = FitView(b);
  SvgWriter w(v.width, v.height);
  OpenPicture(v, w);
  if (!v.empty) {
    OpenDrawing(v, w);
    w.Open("g", {{"class", "before"}});
    DrawEntities(before, v, true, w);
    DrawReferenceLine(before, v, w);
    w.Close();
    w.Open("g", {{"class", "after"}});
    DrawEntities(after, v, false, w);
    w.Close();
    DrawPointCrosses(before, v, w);
    DrawPointCrosses(after, v, w);
    w.Close();
    DrawScaleBar(v, w);
  }
  return w.Finish();
}

namespace {

// Reads path into g; false, with a message that says why, when the reader could not take it.
bool ReadDrawing(const std::u16string& path, TJGdata& g, std::ostream& err) {
  if (g.OpenTempFile(path)) return true;
  err << "jwc render: " << ShownName(path) << ": " << WhyNotRead(path)
      << "; it is drawn as an empty view\n";
  return false;
}

/// The host reads its reply in its own state: the reply's texts take the sizes and colours of the
/// host's text kinds, and its layer groups the host's scales, unless the reply sets them itself.
/// Without this a reply's texts were drawn at the default kinds' 3 drawing units, too small to
/// see at any drawing scale.
void TakeHostHeader(const TJGdata& host, TJGdata& reply) {
  reply.LGrpScale = host.LGrpScale;
  reply.Mojisyu = host.Mojisyu;
}

void NoteIfEmpty(const std::u16string& path, const TJGdata& g, std::ostream& err) {
  Bounds b;
  AddEntityBounds(g, b);
  AddPointBounds(g, b);
  if (b.empty) err << "jwc render: " << ShownName(path) << ": nothing to draw\n";
}

int Run(const RenderRequest& req, std::ostream& out, std::ostream& err) {
  bool ok = true;
  std::string svg;
  if (!req.file.empty()) {
    TJGdata g;
    if (ReadDrawing(req.file, g, err))
      NoteIfEmpty(req.file, g, err);
    else
      ok = false;
    svg = RenderSvg(g);
  } else {
    TJGdata before, after;
    if (ReadDrawing(req.before, before, err))
      NoteIfEmpty(req.before, before, err);
    else
      ok = false;
    TakeHostHeader(before, after);
    if (ReadDrawing(req.after, after, err))
      NoteIfEmpty(req.after, after, err);
    else
      ok = false;
    svg = RenderBeforeAfterSvg(before, after);
  }
  if (!WriteOutput(req.out, svg, out, err, "jwc render")) ok = false;
  return ok ? 0 : 1;
}

}  // namespace

int RunRender(const RenderRequest& req, std::ostream& out, std::ostream& err) {
  try {
    return Run(req, out, err);
  } catch (const std::bad_alloc&) {
    err << "jwc render: out of memory; no picture written\n";
    return 1;
  } catch (...) {
    err << "jwc render: unexpected failure; no picture written\n";
    return 1;
  }
}
