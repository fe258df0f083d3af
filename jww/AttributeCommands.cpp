// The attribute commands of TJGdata (layer group, layer, colour, line type, width, text kind,
// "cc", font, point colour, solid colour, attribute flags) with their repeat rule, and S_Init,
// which resets what they remember.
#include <cstdint>
#include <string>
#include <string_view>

#include "Context.h"
#include "Detail.h"
#include "EntityRules.h"
#include "Number.h"

namespace {

/// Host colour number of the solid colour given as RGB.
constexpr int32_t SolidColourNo = 10;

/// Appends v in upper-case hexadecimal without leading zeros; a negative v as its 32-bit
/// two's complement (eight digits).
void AppendHexText(std::u16string& out, int32_t v) {
  auto bits = static_cast<uint32_t>(v);
  char16_t digits[8];
  int n = 0;
  do {
    const uint32_t d = bits & 0xFu;
    digits[n++] = static_cast<char16_t>(d < 10 ? u'0' + d : u'A' + (d - 10));
    bits >>= 4;
  } while (bits != 0);
  while (n > 0) out.push_back(digits[--n]);
}

/// key directly followed by v in hexadecimal ("lgA"), in line.
const std::u16string& HexLine(std::u16string& line, std::u16string_view key, int32_t v) {
  line.append(key);
  AppendHexText(line, v);
  return line;
}

/// key directly followed by v in decimal ("lc3", "lc10 255"), in line.
const std::u16string& IntLine(std::u16string& line, std::u16string_view key, int32_t v) {
  line.append(key);
  AppendIntText(line, v);
  return line;
}

}  // namespace

void TJGdata::S_Init() {
  w_FlgLGrp = w_FlgLay = w_FlgCol = w_FlgLtp = w_FlgWid = true;
  w_FlgMjs = w_FlgMbs = w_FlgFont = w_FlgPCol = w_FlgSCol = true;
  w_LGrp = 0;
  w_Lay = 0;
  w_Col = 1;
  w_Ltp = 1;
  w_Wid = 0;
  w_Mjs = 1;
  w_MjsW = 2.0;
  w_MjsH = 2.0;
  w_MjsD = 0.0;
  w_MjsC = 1;
  w_Mbs = 0;
  w_Font = JwwDetail::DefaultFont;
  w_PtCol = 1;
  w_SlCol = 0;
}

// Each command queues its line only when its force flag is set or the value differs from the
// value it last queued; a queued value is recorded and clears the flag.

void TJGdata::S_LGrp(int32_t lgrp) {
  if (!w_FlgLGrp && lgrp == w_LGrp) return;
  SendMem(HexLine(ScratchLine(), u"lg", lgrp));
  w_LGrp = lgrp;
  w_FlgLGrp = false;
  // A layer is only meaningful within its group: after a group line the layer line always follows.
  w_FlgLay = true;
}

void TJGdata::S_Lay(int32_t lay) {
  if (!w_FlgLay && lay == w_Lay) return;
  SendMem(HexLine(ScratchLine(), u"ly", lay));
  w_Lay = lay;
  w_FlgLay = false;
}

void TJGdata::S_Col(int32_t col, int32_t mode) {
  if (mode == JwwDetail::ListMode) col = GetColorNo(col);
  if (!w_FlgCol && col == w_Col) return;
  SendMem(IntLine(ScratchLine(), u"lc", col));
  w_Col = col;
  w_FlgCol = false;
  w_FlgSCol = false;
}

void TJGdata::S_Ltp(int32_t ltp, int32_t mode) {
  if (mode == JwwDetail::ListMode) ltp = GetLtpNo(ltp);
  if (!w_FlgLtp && ltp == w_Ltp) return;
  SendMem(IntLine(ScratchLine(), u"lt", ltp));
  w_Ltp = ltp;
  w_FlgLtp = false;
}

void TJGdata::S_Wid(int32_t wid) {
  // A host that sent no "lw" line takes no line widths.
  if (!WidF) return;
  wid = JwwDetail::PreparedWidth(wid, CurWid);
  if (!w_FlgWid && wid == w_Wid) return;
  SendMem(IntLine(ScratchLine(), u"lw", wid));
  w_Wid = wid;
  w_FlgWid = false;
}

void TJGdata::S_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode) {
  if (mode == JwwDetail::ListMode) col = GetColorNo(col);
  const JwwDetail::TextKindValue k = JwwDetail::PreparedTextKind({mjs, mw, mh, md, col}, *this);
  // Sizes of the free kind that are not finite would be written as "0" and, never equal to
  // themselves, queue the line again on every call: the call is refused.
  if (k.mjs == 0 && !JwwDetail::AllFinite({k.mw, k.mh, k.md})) return;
  mjs = k.mjs;
  mw = k.mw;
  mh = k.mh;
  md = k.md;
  col = k.col;
  const bool freeKindChanged =
      mjs == 0 && (mw != w_MjsW || mh != w_MjsH || md != w_MjsD || col != w_MjsC);
  if (!w_FlgMjs && mjs == w_Mjs && !freeKindChanged) return;
  if (mjs != 0) {
    SendMem(IntLine(ScratchLine(), u"cn", mjs));
  } else {
    // Form: cn0 width height spacing colour, the colour as a real like the sizes.
    std::u16string& line = ScratchLine();
    line.append(u"cn0");
    for (double v : {mw, mh, md, static_cast<double>(col)}) {
      line.push_back(u' ');
      AppendFloatText(line, v);
    }
    SendMem(line);
    w_MjsW = mw;
    w_MjsH = mh;
    w_MjsD = md;
    w_MjsC = col;
  }
  w_Mjs = mjs;
  w_FlgMjs = false;
}

void TJGdata::S_Mbs(int32_t mbs) {
  mbs = JwwDetail::InRangeOrZero(mbs, JwwDetail::MaxMbs);
  if (!w_FlgMbs && mbs == w_Mbs) return;
  SendMem(IntLine(ScratchLine(), u"cc", mbs));
  w_Mbs = mbs;
  w_FlgMbs = false;
}

void TJGdata::S_Font(const std::u16string& fnt) {
  const std::u16string& font = JwwDetail::PreparedFont(fnt, CurFont);
  if (!w_FlgFont && font == w_Font) return;
  // Form: cn"$font, no closing quote.
  std::u16string& line = ScratchLine();
  line.append(u"cn\"$");
  line.append(font);
  SendMem(line);
  w_Font = font;
  w_FlgFont = false;
}

void TJGdata::S_PCol(int32_t col, int32_t mode) {
  if (mode == JwwDetail::ListMode) col = GetColorNo(col);
  if (!w_FlgPCol && col == w_PtCol) return;
  SendMem(IntLine(ScratchLine(), u"pn", col));
  w_PtCol = col;
  w_FlgPCol = false;
}

void TJGdata::S_SCol(int32_t col) {
  col = JwwDetail::PreparedSolidColour(col);
  // The line selects colour 10 and gives its RGB at once, so it also stands for the colour.
  if (!w_FlgCol && w_Col == SolidColourNo && !w_FlgSCol && col == w_SlCol) return;
  SendMem(IntLine(ScratchLine(), u"lc10 ", col));
  w_SlCol = col;
  w_FlgSCol = false;
  w_Col = SolidColourNo;
  w_FlgCol = false;
}

void TJGdata::S_SColRGB(int32_t r, int32_t g, int32_t b) {
  S_SCol(JwwDetail::PreparedSolidRGB(r, g, b));
}

void TJGdata::S_Attr(int32_t att) {
  S_Attr((att & 1) != 0, (att & 2) != 0, (att & 4) != 0, (att & 8) != 0, (att & 16) != 0);
}

void TJGdata::S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5) {
  if (at1) SendMem(u"z1");
  if (at2) SendMem(u"z2");
  if (at3) SendMem(u"z3");
  // "z4" and "z5" exclude each other in the host; "z5" wins.
  if (at4 && !at5) SendMem(u"z4");
  if (at5) SendMem(u"z5");
}

void TJGdata::S_Attr(int32_t at1, int32_t at2, int32_t at3, int32_t at4, int32_t at5) {
  S_Attr(at1 != 0, at2 != 0, at3 != 0, at4 != 0, at5 != 0);
}
