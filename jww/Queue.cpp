// The output queue of TJGdata: appending lines, the attribute commands with their repeat rule,
// the list-position and display-colour conversions, and writing the queue to the exchange file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "Context.h"
#include "Detail.h"
#include "EntityRules.h"
#include "FilesAndKeys.h"
#include "Number.h"
#include "Platform.h"
#include "TextFile.h"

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

/// key directly followed by v in hexadecimal ("lgA"), in the scratch line.
const std::u16string& HexLine(std::u16string_view key, int32_t v) {
  std::u16string& line = JwwDetail::LineBuffer();
  line.append(key);
  AppendHexText(line, v);
  return line;
}

/// key directly followed by v in decimal ("lc3", "lc10 255"), in the scratch line.
const std::u16string& IntLine(std::u16string_view key, int32_t v) {
  std::u16string& line = JwwDetail::LineBuffer();
  line.append(key);
  AppendIntText(line, v);
  return line;
}

/// a + b, held at the largest 32-bit value instead of overflowing.
int32_t AddCapped(int32_t a, int32_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  return sum > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                   : static_cast<int32_t>(sum);
}

/// Packed r + 256 g + 65536 b.
constexpr int32_t Rgb(int32_t r, int32_t g, int32_t b) { return r + 256 * g + 65536 * b; }

}  // namespace

// ---- Queue -------------------------------------------------------------------------------------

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

void TJGdata::SendMem(std::u16string_view s) {
  // The public count may have been set by hand: the line goes to slot t_MemN, after empty
  // lines up to it, and whatever followed that slot is dropped.
  if (t_MemN < 0) t_MemN = 0;
  if (t_Holding) {
    t_Held.emplace_back(s);
    ++t_MemN;
    return;
  }
  if (t_Stream) {
    StreamLine(s);
    return;
  }
  if (t_Mem.Lines() != static_cast<size_t>(t_MemN)) t_Mem.Resize(static_cast<size_t>(t_MemN));
  t_Mem.Append(s);
  ++t_MemN;
}

void TJGdata::StreamLine(std::u16string_view s) {
  // Lines already written cannot be taken back: a count set back below them spoils the reply.
  const auto slot = static_cast<size_t>(t_MemN);
  if (slot < t_Stream->Lines()) t_StreamWhole = false;
  while (t_Stream->Lines() < slot) t_Stream->Append({});
  t_Stream->Append(s);
  ++t_MemN;
}

void TJGdata::HoldLines() {
  t_Held.clear();
  t_Holding = true;
}

void TJGdata::EndHold(bool keep) {
  t_Holding = false;
  const auto held = static_cast<int32_t>(t_Held.size());
  t_MemN = t_MemN >= held ? t_MemN - held : 0;
  if (keep) {
    for (const std::u16string& line : t_Held) SendMem(line);
  }
  t_Held.clear();
}

void TJGdata::S_Comment(const std::u16string& s) {
  std::u16string line;
  line.reserve(2 + s.size());
  line.append(u"h#");
  line.append(s);
  SendMem(line);
}

void TJGdata::S_Area() {
  // A NaN or an infinity would be written as "0": the line is refused, as an entity would be.
  if (!JwwDetail::AllFinite({AreaX1, AreaY1, AreaX2, AreaY2})) return;
  std::u16string& line = JwwDetail::LineBuffer();
  line.append(u"hn");
  for (double v : {AreaX1, AreaY1, AreaX2, AreaY2}) {
    line.push_back(u' ');
    AppendFloatText(line, v);
  }
  SendMem(line);
}

void TJGdata::StopJwwGaibu() {
  t_MemN = 0;
  t_Mem.Release();
  t_Held.clear();
  t_StreamWhole = false;  // what an open stream wrote is no reply any more
}

// ---- Attribute commands ------------------------------------------------------------------------
// Each command queues its line only when its force flag is set or the value differs from the
// value it last queued; a queued value is recorded and clears the flag.

void TJGdata::S_LGrp(int32_t lgrp) {
  if (!w_FlgLGrp && lgrp == w_LGrp) return;
  SendMem(HexLine(u"lg", lgrp));
  w_LGrp = lgrp;
  w_FlgLGrp = false;
  // A layer is only meaningful within its group: after a group line the layer line always follows.
  w_FlgLay = true;
}

void TJGdata::S_Lay(int32_t lay) {
  if (!w_FlgLay && lay == w_Lay) return;
  SendMem(HexLine(u"ly", lay));
  w_Lay = lay;
  w_FlgLay = false;
}

void TJGdata::S_Col(int32_t col, int32_t mode) {
  if (mode == JwwDetail::ListMode) col = GetColorNo(col);
  if (!w_FlgCol && col == w_Col) return;
  SendMem(IntLine(u"lc", col));
  w_Col = col;
  w_FlgCol = false;
  w_FlgSCol = false;
}

void TJGdata::S_Ltp(int32_t ltp, int32_t mode) {
  if (mode == JwwDetail::ListMode) ltp = GetLtpNo(ltp);
  if (!w_FlgLtp && ltp == w_Ltp) return;
  SendMem(IntLine(u"lt", ltp));
  w_Ltp = ltp;
  w_FlgLtp = false;
}

void TJGdata::S_Wid(int32_t wid) {
  // A host that sent no "lw" line takes no line widths.
  if (!WidF) return;
  wid = JwwDetail::PreparedWidth(wid, CurWid);
  if (!w_FlgWid && wid == w_Wid) return;
  SendMem(IntLine(u"lw", wid));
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
    SendMem(IntLine(u"cn", mjs));
  } else {
    // Form: cn0 width height spacing colour, the colour as a real like the sizes.
    std::u16string& line = JwwDetail::LineBuffer();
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
  SendMem(IntLine(u"cc", mbs));
  w_Mbs = mbs;
  w_FlgMbs = false;
}

void TJGdata::S_Font(const std::u16string& fnt) {
  const std::u16string& font = JwwDetail::PreparedFont(fnt, CurFont);
  if (!w_FlgFont && font == w_Font) return;
  // Form: cn"$font, no closing quote.
  std::u16string line;
  line.reserve(4 + font.size());
  line.append(u"cn\"$");
  line.append(font);
  SendMem(line);
  w_Font = font;
  w_FlgFont = false;
}

void TJGdata::S_PCol(int32_t col, int32_t mode) {
  if (mode == JwwDetail::ListMode) col = GetColorNo(col);
  if (!w_FlgPCol && col == w_PtCol) return;
  SendMem(IntLine(u"pn", col));
  w_PtCol = col;
  w_FlgPCol = false;
}

void TJGdata::S_SCol(int32_t col) {
  col = JwwDetail::PreparedSolidColour(col);
  // The line selects colour 10 and gives its RGB at once, so it also stands for the colour.
  if (!w_FlgCol && w_Col == SolidColourNo && !w_FlgSCol && col == w_SlCol) return;
  SendMem(IntLine(u"lc10 ", col));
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

// ---- Conversions -------------------------------------------------------------------------------

int32_t TJGdata::GetColorNo(int32_t a) const {
  // List positions: 0 current colour, 1..9 pens and auxiliary colour, 10.. SXF colours 101..
  if (a <= 0) return CurCol;
  if (a <= 9) return a;
  return AddCapped(a, 91);
}

int32_t TJGdata::GetLtpNo(int32_t a) const {
  // List positions: 0 current type, 1..9 line types, 10..18 types 11..19, 19.. SXF types 31..
  if (a <= 0) return CurLtp;
  if (a <= 9) return a;
  if (a <= 18) return a + 1;
  return AddCapped(a, 12);
}

int32_t TJGdata::GetColorDisp(int32_t col) const {
  switch (col) {
    case 1:
      return Rgb(0, 192, 192);
    case 2:
      return Rgb(0, 0, 0);
    case 3:
      return Rgb(0, 192, 0);
    case 4:
      return Rgb(192, 192, 0);
    case 5:
      return Rgb(192, 0, 192);
    case 6:
      return Rgb(0, 0, 255);
    case 7:
      return Rgb(0, 128, 128);
    case 8:
      return Rgb(255, 0, 128);
    case 9:
      return Rgb(255, 128, 255);
    case 101:
      return Rgb(0, 0, 0);
    case 102:
      return Rgb(255, 0, 0);
    case 103:
      return Rgb(0, 255, 0);
    case 104:
      return Rgb(0, 0, 255);
    case 105:
      return Rgb(255, 255, 0);
    case 106:
      return Rgb(255, 0, 255);
    case 107:
      return Rgb(0, 255, 255);
    case 108:
      return Rgb(0, 0, 0);  // SXF white is shown black
    case 109:
      return Rgb(192, 0, 128);
    case 110:
      return Rgb(192, 128, 64);
    case 111:
      return Rgb(255, 128, 0);
    case 112:
      return Rgb(128, 192, 128);
    case 113:
      return Rgb(0, 128, 255);
    case 114:
      return Rgb(128, 64, 255);
    case 115:
      return Rgb(192, 192, 192);
    case 116:
      return Rgb(128, 128, 128);
    default:
      return 0;
  }
}

// ---- File writer -------------------------------------------------------------------------------

bool TJGdata::EncodeReply(TextEncoding enc, const ByteSink& sink) const {
  // The count is public and may exceed the table; slots beyond the stored lines are empty.
  const size_t n = t_MemN <= 0 ? 0 : std::min(static_cast<size_t>(t_MemN), t_Mem.size());
  if (n > 0) return t_Mem.Encode(n, enc, sink);
  PackedLines hq;
  hq.Append(u"hq");
  return hq.Encode(1, enc, sink);
}

void TJGdata::BeginReplyStream(TextEncoding enc, ByteSink sink) {
  auto stream = std::make_unique<LineStream>(enc, std::move(sink));
  const size_t queued = t_MemN <= 0 ? 0 : std::min(static_cast<size_t>(t_MemN), t_Mem.size());
  for (size_t i = 0; i < queued; ++i) stream->Append(t_Mem.Line(i));
  t_Mem.Release();
  t_Stream = std::move(stream);
  t_StreamWhole = true;
}

bool TJGdata::EndReplyStream() {
  if (!t_Stream) return false;
  const std::unique_ptr<LineStream> stream = std::move(t_Stream);
  // As EncodeReply: t_MemN lines, no more than the written ones rounded up to a block of slots.
  const size_t written = stream->Lines();
  const size_t block = PackedLines::kBlockLines;
  const size_t slots = (written + block - 1) / block * block;
  const size_t n = t_MemN <= 0 ? 0 : std::min(static_cast<size_t>(t_MemN), slots);
  bool whole = t_StreamWhole && n >= written;
  try {
    while (whole && stream->Lines() < n) stream->Append({});
    if (whole && written == 0) stream->Append(u"hq");
  } catch (...) {
    whole = false;  // out of memory
  }
  return whole && stream->Finish();
}

bool TJGdata::SaveTempFile(const std::u16string& fn) {
  bool written = false;
  try {
    // Written in pieces straight from the queue, so the reply never exists twice in memory.
    Platform::OutputFile file;
    written = file.Create(fn) &&
              EncodeReply(MojiCode ? TextEncoding::Utf8 : TextEncoding::Ansi,
                          [&file](std::string_view piece) { return file.Write(piece); });
    written = file.Close() && written;
  } catch (...) {
    written = false;
  }
  // The host must find a complete reply or none: never its own input or a partial file. Whatever
  // stands under the name goes, not only a regular file; a folder stays (unlinking it fails).
  if (!written) TryDeleteFile(fn);
  return written;
}
