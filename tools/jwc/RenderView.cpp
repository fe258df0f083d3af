// The view of a picture (fitting, scale bar) and the look of lines: dash patterns, stroke
// widths and solid colours.
#include <algorithm>
#include <cmath>

#include "Geometry.h"
#include "Number.h"
#include "RenderDetail.h"

namespace jwcrender {

void Bounds::Add(Pt p) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  if (empty) {
    minX = maxX = p.x;
    minY = maxY = p.y;
    empty = false;
    return;
  }
  minX = std::min(minX, p.x);
  maxX = std::max(maxX, p.x);
  minY = std::min(minY, p.y);
  maxY = std::max(maxY, p.y);
}

namespace {

// Grows the shorter sides of b about its centre so that both are at least span long.
void GrowTo(Bounds& b, double span) {
  const double w = b.maxX - b.minX, h = b.maxY - b.minY;
  if (w < span) {
    const double mid = (b.minX + b.maxX) / 2.0;
    b.minX = mid - span / 2.0;
    b.maxX = mid + span / 2.0;
  }
  if (h < span) {
    const double mid = (b.minY + b.maxY) / 2.0;
    b.minY = mid - span / 2.0;
    b.maxY = mid + span / 2.0;
  }
}

}  // namespace

View FitView(const Bounds& box) {
  View v;
  if (box.empty) return v;
  Bounds b = box;
  const double maxAbs =
      std::max({std::fabs(b.minX), std::fabs(b.maxX), std::fabs(b.minY), std::fabs(b.maxY)});
  const double span = std::max(b.maxX - b.minX, b.maxY - b.minY);
  // A drawing without extent (one point) gets a view of its own size; a tiny drawing far
  // from the origin one that the written digits can still resolve.
  double minSpan = span <= EpsSame ? PointViewSpan : 0.0;
  minSpan = std::max(minSpan, maxAbs * MinRelativeSpan);
  if (span < minSpan) GrowTo(b, minSpan);
  const double margin = MarginShare * std::max(b.maxX - b.minX, b.maxY - b.minY);
  const double vw = b.maxX - b.minX + 2.0 * margin;
  const double vh = b.maxY - b.minY + 2.0 * margin;
  v.scale = FitPx / std::max(vw, vh);
  v.width = vw * v.scale + 2.0 * PadPx;
  v.height = vh * v.scale + 2.0 * PadPx + BarBandPx;
  v.tx = PadPx - v.scale * (b.minX - margin);
  v.ty = PadPx + v.scale * (b.maxY + margin);
  v.viewUnits = vw;
  v.empty = false;
  return v;
}

double ScaleBarLength(double units, int& mantissa, int& exponent) {
  mantissa = 0;
  exponent = 0;
  const double target = units / 5.0;
  if (!(target > 0.0) || !std::isfinite(target)) return 0.0;
  exponent = static_cast<int>(std::floor(std::log10(target)));
  double lead = target / std::pow(10.0, exponent);
  // log10 may land one decade off at an exact power of ten.
  if (lead >= 10.0) {
    ++exponent;
    lead /= 10.0;
  } else if (lead < 1.0) {
    --exponent;
    lead *= 10.0;
  }
  mantissa = lead >= 5.0 ? 5 : lead >= 2.0 ? 2 : 1;
  return mantissa * std::pow(10.0, exponent);
}

std::u16string ScaleBarLabel(int mantissa, int exponent) {
  const char16_t digit = static_cast<char16_t>(u'0' + mantissa % 10);
  std::u16string s;
  if (exponent >= 0 && exponent <= 6) {
    s += digit;
    s.append(static_cast<size_t>(exponent), u'0');
  } else if (exponent < 0 && exponent >= -6) {
    s = u"0.";
    s.append(static_cast<size_t>(-exponent - 1), u'0');
    s += digit;
  } else {
    s += digit;
    s += u'e';
    s += IntToText(exponent);
  }
  return s;
}

namespace {

// Patterns of line types 2 to 9, in pixels (dash, gap, ...).
const std::vector<double> kBasePatterns[8] = {
    {6, 3}, {2, 3}, {10, 3}, {10, 3, 2, 3}, {14, 3, 2, 3}, {10, 3, 2, 3, 2, 3}, {14, 3, 2, 3, 2, 3},
    {1, 2},
};
// Patterns of line types 11 to 15 (the random lines): short strokes with narrow gaps.
const std::vector<double> kRandomPatterns[5] = {
    {3, 1.5}, {5, 1.5}, {1, 1.5}, {3, 1.5, 1, 1.5}, {5, 1.5, 1, 1.5},
};
// Stretch of the base patterns for the 32 SXF line types 31 to 62, one per group of eight;
// none equals the 1 of types 2 to 9 or the 2 of types 16 to 19, so every type looks its own.
constexpr double kSxfStretch[4] = {1.5, 2.5, 3.5, 4.5};

std::vector<double> Stretched(const std::vector<double>& p, double f) {
  std::vector<double> r = p;
  for (double& d : r) d *= f;
  return r;
}

}  // namespace

std::vector<double> DashPattern(int32_t ltp) {
  if (ltp >= 2 && ltp <= 9) return kBasePatterns[ltp - 2];
  if (ltp >= 11 && ltp <= 15) return kRandomPatterns[ltp - 11];
  // 16 to 19: the double-length types, twice the patterns of 2 to 5.
  if (ltp >= 16 && ltp <= 19) return Stretched(kBasePatterns[ltp - 16], 2.0);
  if (ltp >= 31 && ltp <= 62) {
    const int k = ltp - 31;
    return Stretched(kBasePatterns[k % 8], kSxfStretch[k / 8]);
  }
  return {};
}

double StrokePx(int32_t wid) {
  if (wid <= 0) return BaseStrokePx;
  const double px = BaseStrokePx + std::log2(1.0 + wid / WidthPerDoubling);
  return std::min(px, MaxStrokePx);
}

int32_t SolidRgb(const TJGdata& g, const TJwwEntAttr& att, int32_t color) {
  if (att.Col != 10) return g.GetColorDisp(att.Col);
  return color >= 0 && color <= 0xFFFFFF ? color : 0;
}

}  // namespace jwcrender
