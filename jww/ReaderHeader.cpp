// Reading the exchange file: the header lines (axis angle, scales, paper size, area, text kinds,
// colours, paper dimensions) and the indicated points.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Context.h"
#include "Reader.h"

using JwwRead::At;

bool TJGdata::Reader::ReadHeaderKey() {
  if (f0 == u"hk") {
    if (n < 2) return false;
    jg.Jikukaku = F(1);
  } else if (f0 == u"hs") {
    if (n < 17) return false;
    for (int32_t k = 0; k < 16; ++k) jg.LGrpScale[static_cast<size_t>(k)] = F(k + 1);
  } else if (f0 == u"hzs") {
    if (n < 3) return false;
    jg.ZumenXsize = F(1);
    jg.ZumenYsize = F(2);
  } else if (f0 == u"hn") {
    if (n < 5) return false;
    jg.AreaX1 = F(1);
    jg.AreaY1 = F(2);
    jg.AreaX2 = F(3);
    jg.AreaY2 = F(4);
  } else if (f0 == u"hrgb") {
    if (n < 9) return false;
    ReadRGB();
  } else if (f0.starts_with(u"hp")) {
    if (n < 3) return false;
    ReadIndPoint();
  } else if (f0.starts_with(u"hhp")) {
    ReadNextIPNo();
  } else {
    return ReadMojisyu();
  }
  return true;
}

// Line form: bz; the drawing's dimensions are paper millimetres.
bool TJGdata::Reader::ReadZusunKey() {
  if (f0 != u"bz") return false;
  jg.Zusun = true;
  return true;
}

// Lines "hcw", "hch", "hcd", "hcc" with ten values: width, height, spacing, colour of the text
// kinds 1..10.
bool TJGdata::Reader::ReadMojisyu() {
  if (f0.size() != 3 || f0[1] != u'c' || n < 11) return false;
  const char16_t which = f0[2];
  if (which != u'w' && which != u'h' && which != u'd' && which != u'c') return false;
  for (int32_t k = 1; k <= 10; ++k) {
    TJwwMojisyu& m = jg.Mojisyu[static_cast<size_t>(k)];
    if (which == u'w') m.mw = F(k);
    if (which == u'h') m.mh = F(k);
    if (which == u'd') m.md = F(k);
    if (which == u'c') m.col = I(k);
  }
  return true;
}

// Value k goes to entry k; values beyond the table's last entry are dropped.
void TJGdata::Reader::ReadRGB() {
  const int32_t last = static_cast<int32_t>(jg.RGB.size()) - 1;
  for (int32_t k = 1; k < n && k <= last; ++k) jg.RGB[static_cast<size_t>(k)] = I(k);
}

// Line form: hp<number>[marker] x y, the marker one of "-", "ln", "ci", "ch".
void TJGdata::Reader::ReadIndPoint() {
  static constexpr std::array<std::u16string_view, 4> markers{u"-", u"ln", u"ci", u"ch"};
  size_t end = f0.size();
  int32_t sta = 0;
  for (size_t m = 0; m < markers.size(); ++m) {
    const size_t p = f0.find(markers[m]);
    if (p == std::u16string_view::npos) continue;
    end = p;  // a marker found later in the list overrides an earlier one
    sta = static_cast<int32_t>(m) + 1;
  }
  const int32_t idx = TextToInt(f0.substr(2, end > 2 ? end - 2 : 0));
  if (idx < 1 || idx > 99) return;
  TJwwIndPoint* pt = At(jg.IPoints, idx);
  if (pt == nullptr) return;
  *pt = TJwwIndPoint{true, F(1), F(2), sta};
  ++jg.IPointN;
}

// Line form: hhp<number>[marker]; the number goes to the next entity.
void TJGdata::Reader::ReadNextIPNo() {
  size_t len = f0.size();
  for (const std::u16string_view m : {u"ln", u"ci", u"ch"}) {
    const size_t p = f0.find(m);
    if (p != std::u16string_view::npos && p >= 3) len = p - 3;
  }
  jg.w_IPNo = TextToInt(f0.substr(3, len));
}
