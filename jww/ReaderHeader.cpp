// Reading the exchange file: the header lines (axis angle, scales, paper size, area, text kinds,
// colours, paper dimensions) and the indicated points.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Context.h"
#include "ReadFields.h"
#include "ReadKeys.h"

using JwwRead::At;

bool TJGdata::HeaderKeys::ReadHeaderKey() {
  if (r.f0 == u"hk") {
    if (r.n < 2) return false;
    jg.Jikukaku = r.F(1);
  } else if (r.f0 == u"hs") {
    if (r.n < 17) return false;
    for (int32_t k = 0; k < 16; ++k) jg.LGrpScale[static_cast<size_t>(k)] = r.F(k + 1);
  } else if (r.f0 == u"hzs") {
    if (r.n < 3) return false;
    jg.ZumenXsize = r.F(1);
    jg.ZumenYsize = r.F(2);
  } else if (r.f0 == u"hn") {
    if (r.n < 5) return false;
    jg.AreaX1 = r.F(1);
    jg.AreaY1 = r.F(2);
    jg.AreaX2 = r.F(3);
    jg.AreaY2 = r.F(4);
  } else if (r.f0 == u"hrgb") {
    if (r.n < 9) return false;
    ReadRGB();
  } else if (r.f0.starts_with(u"hp")) {
    if (r.n < 3) return false;
    ReadIndPoint();
  } else if (r.f0.starts_with(u"hhp")) {
    ReadNextIPNo();
  } else {
    return ReadMojisyu();
  }
  return true;
}

// Line form: bz; the drawing's dimensions are paper millimetres.
bool TJGdata::HeaderKeys::ReadZusunKey() {
  if (r.f0 != u"bz") return false;
  jg.Zusun = true;
  return true;
}

// Lines "hcw", "hch", "hcd", "hcc" with ten values: width, height, spacing, colour of the text
// kinds 1..10.
bool TJGdata::HeaderKeys::ReadMojisyu() {
  if (r.f0.size() != 3 || r.f0[1] != u'c' || r.n < 11) return false;
  const char16_t which = r.f0[2];
  if (which != u'w' && which != u'h' && which != u'd' && which != u'c') return false;
  for (int32_t k = 1; k <= 10; ++k) {
    TJwwMojisyu& m = jg.Mojisyu[static_cast<size_t>(k)];
    if (which == u'w') m.mw = r.F(k);
    if (which == u'h') m.mh = r.F(k);
    if (which == u'd') m.md = r.F(k);
    if (which == u'c') m.col = r.I(k);
  }
  return true;
}

// Value k goes to entry k; values beyond the table's last entry are dropped.
void TJGdata::HeaderKeys::ReadRGB() {
  const int32_t last = static_cast<int32_t>(jg.RGB.size()) - 1;
  for (int32_t k = 1; k < r.n && k <= last; ++k) jg.RGB[static_cast<size_t>(k)] = r.I(k);
}

// Line form: hp<number>[marker] x y, the marker one of "-", "ln", "ci", "ch".
void TJGdata::HeaderKeys::ReadIndPoint() {
  static constexpr std::array<std::u16string_view, 4> markers{u"-", u"ln", u"ci", u"ch"};
  size_t end = r.f0.size();
  int32_t sta = 0;
  for (size_t m = 0; m < markers.size(); ++m) {
    const size_t p = r.f0.find(markers[m]);
    if (p == std::u16string_view::npos) continue;
    end = p;  // a marker found later in the list overrides an earlier one
    sta = static_cast<int32_t>(m) + 1;
  }
  const int32_t idx = TextToInt(r.f0.substr(2, end > 2 ? end - 2 : 0));
  if (idx < 1 || idx > 99) return;
  TJwwIndPoint* pt = At(jg.IPoints, idx);
  if (pt == nullptr) return;
  *pt = TJwwIndPoint{true, r.F(1), r.F(2), sta};
  ++jg.IPointN;
}

// Line form: hhp<number>[marker]; the number goes to the next entity.
void TJGdata::HeaderKeys::ReadNextIPNo() {
  size_t len = r.f0.size();
  for (const std::u16string_view m : {u"ln", u"ci", u"ch"}) {
    const size_t p = r.f0.find(m);
    if (p != std::u16string_view::npos && p >= 3) len = p - 3;
  }
  jg.w_IPNo = TextToInt(r.f0.substr(3, len));
}
