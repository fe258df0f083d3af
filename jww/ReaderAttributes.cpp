// Reading the exchange file: the names of layer groups and layers, the attribute lines (layer
// group, layer, colour, line type, width, font, text kind, "cc"), the one-shot attribute bits
// and the point colour.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Context.h"
#include "ReadFields.h"
#include "ReadKeys.h"

using JwwRead::At;
using JwwRead::From;

namespace {

/// Value of the hexadecimal digit at position k of s ("0".."9", "A".."F", "a".."f"); 0 for any
/// other character and when s is shorter.
int32_t HexDigitAt(std::u16string_view s, size_t k) {
  if (k >= s.size()) return 0;
  const char16_t c = s[k];
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return 0;
}

/// Index of layer lay of layer group lgrp in LayStat/LayName; -1 when either is outside 0..15.
int32_t LayIndex(int32_t lgrp, int32_t lay) {
  if (lgrp < 0 || lgrp > 15 || lay < 0 || lay > 15) return -1;
  return 16 * lgrp + lay;
}

/// The first line of an attribute also sets the host's current value.
void TakeFirst(bool& firstLine, int32_t& cur, int32_t v) {
  if (!firstLine) return;
  cur = v;
  firstLine = false;
}

}  // namespace

// ---- Layer names and the layer, colour, line-type and width lines ---------------------------

bool TJGdata::AttributeKeys::ReadLayerKey() {
  if (r.f0.starts_with(u"lgn")) {
    ReadName(At(jg.LGrpName, jg.w_LGrp));
  } else if (r.f0.starts_with(u"lyn")) {
    ReadName(At(jg.LayName, LayIndex(jg.w_LGrp, jg.w_Lay)));
  } else if (r.f0.starts_with(u"lg")) {
    ReadLGrp();
  } else if (r.f0.starts_with(u"ly")) {
    ReadLay();
  } else if (r.f0.starts_with(u"lc")) {
    ReadCol();
  } else if (r.f0.starts_with(u"lt")) {
    ReadLtp();
  } else if (r.f0.starts_with(u"lw")) {
    ReadWid();
  } else {
    return false;
  }
  return true;
}

// Line form: lgn<name> [more words]; the words are joined by single spaces.
void TJGdata::AttributeKeys::ReadName(std::u16string* name) {
  if (name == nullptr) return;
  name->assign(From(r.f0, 3));
  for (int32_t k = 1; k < r.n; ++k) {
    name->push_back(u' ');
    name->append(r.Fld(k));
  }
}

// Line form: lg<hex digit> [state].
void TJGdata::AttributeKeys::ReadLGrp() {
  const int32_t v = HexDigitAt(r.f0, 2);
  TakeFirst(jg.w_FlgLGrp, jg.CurLGrp, v);
  jg.w_LGrp = v;
  if (r.n >= 2) {
    if (int32_t* st = At(jg.LGrpStat, v)) *st = r.I(1);
  }
  jg.w_CrvFl = false;
}

// Line form: ly<hex digit> [state]; the layer of the layer group in force.
void TJGdata::AttributeKeys::ReadLay() {
  const int32_t v = HexDigitAt(r.f0, 2);
  TakeFirst(jg.w_FlgLay, jg.CurLay, v);
  jg.w_Lay = v;
  if (r.n >= 2) {
    if (int32_t* st = At(jg.LayStat, LayIndex(jg.w_LGrp, v))) *st = r.I(1);
  }
  jg.w_CrvFl = false;
}

// Line form: lc<colour> [RGB of the solid colour, when the colour is 10].
void TJGdata::AttributeKeys::ReadCol() {
  const int32_t v = TextToInt(From(r.f0, 2));
  TakeFirst(jg.w_FlgCol, jg.CurCol, v);
  jg.w_Col = v;
  if (v == 10 && r.n >= 2) jg.w_SlCol = r.I(1);
  jg.w_CrvFl = false;
}

void TJGdata::AttributeKeys::ReadLtp() {
  const int32_t v = TextToInt(From(r.f0, 2));
  TakeFirst(jg.w_FlgLtp, jg.CurLtp, v);
  jg.w_Ltp = v;
  jg.w_CrvFl = false;
}

void TJGdata::AttributeKeys::ReadWid() {
  const int32_t v = TextToInt(From(r.f0, 2));
  TakeFirst(jg.w_FlgWid, jg.CurWid, v);
  jg.w_Wid = v;
  jg.WidF = true;
  jg.w_CrvFl = false;
}

// ---- Font, text kind and "cc" --------------------------------------------------------------

bool TJGdata::AttributeKeys::ReadTextAttrKey() {
  if (r.f0.starts_with(u"cn$")) {
    ReadFont();
  } else if (r.f0.starts_with(u"cn")) {
    ReadMjs();
  } else if (r.f0.starts_with(u"cc")) {
    ReadMbs();
  } else {
    return false;
  }
  return true;
}

// Line form: cn$<font name>; a quote before "$" keeps the blanks of the name.
void TJGdata::AttributeKeys::ReadFont() {
  const std::u16string_view v = From(r.f0, 3);
  if (jg.CurFont.empty()) jg.CurFont = v;
  jg.w_Font = v;
  jg.w_CrvFl = false;
}

// Line form: cn<kind> [width height spacing colour, used when the kind is 0].
void TJGdata::AttributeKeys::ReadMjs() {
  const int32_t v = TextToInt(From(r.f0, 2));
  const bool sizes = v == 0 && r.n >= 5;
  if (jg.w_FlgMjs) {
    jg.CurMjs = v;
    if (sizes) {
      jg.CurMjsW = r.F(1);
      jg.CurMjsH = r.F(2);
      jg.CurMjsD = r.F(3);
      jg.CurMjsC = r.I(4);
    }
    jg.w_FlgMjs = false;
  }
  jg.w_Mjs = v;
  if (sizes) {
    jg.w_MjsW = r.F(1);
    jg.w_MjsH = r.F(2);
    jg.w_MjsD = r.F(3);
    jg.w_MjsC = r.I(4);
  }
  jg.w_CrvFl = false;
}

// Line form: cc<digit>; a digit outside 0..8, or none, gives 0.
void TJGdata::AttributeKeys::ReadMbs() {
  const char16_t c = r.f0.size() > 2 ? r.f0[2] : u'\0';
  jg.w_Mbs = c >= u'0' && c <= u'8' ? c - u'0' : 0;
  jg.w_CrvFl = false;
}

// ---- One-shot bits and the point colour ----------------------------------------------------

// Lines "z1".."z5": bits 1, 2, 4, 8 and 16 of the next entity's attribute; a polyline stays open.
bool TJGdata::AttributeKeys::ReadAttrBitKey() {
  if (r.f0.size() != 2 || r.f0[1] < u'1' || r.f0[1] > u'5') return false;
  jg.w_Attr |= 1 << (r.f0[1] - u'1');
  return true;
}

// Line form: pn<colour>; the colour of the points and marks that follow.
bool TJGdata::AttributeKeys::ReadPointColourKey() {
  jg.w_PtCol = TextToInt(From(r.f0, 2));
  jg.w_CrvFl = false;
  return true;
}
