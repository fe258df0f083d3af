// Reading the exchange file: the text lines and the dimensions ("msg", its line, then a "cs"
// text), each text taking the kind, sizes and font in force.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Context.h"
#include "ReadFields.h"
#include "ReadKeys.h"

namespace {

/// Code of a text key: "ch" 0, "cv" 1, "cs" 2, "cr" 3, "co" 4, "cp" 5, "ct" 6, "ck" 7, "cz" 8,
/// "c2" 9; -1 for anything else.
int32_t TextKeyCode(std::u16string_view key) {
  static constexpr std::u16string_view seconds = u"hvsroptkz2";
  if (key.size() != 2 || key[0] != u'c') return -1;
  const size_t code = seconds.find(key[1]);
  return code == std::u16string_view::npos ? -1 : static_cast<int32_t>(code);
}

}  // namespace

// Line form: <text key> x1 y1 x2 y2 text; "cs" while a dimension is pending is its text.
bool TJGdata::TextKeys::ReadTextKey() {
  const int32_t code = TextKeyCode(r.f0);
  if (code < 0 || r.n < 6) return false;
  if (jg.w_DimFl && code == 2) {
    ReadDim();
  } else {
    ReadText(code);
  }
  return true;
}

// Line form: msg; a dimension is pending, and a polyline ends.
bool TJGdata::TextKeys::ReadDimStartKey() {
  if (r.f0 != u"msg") return false;
  jg.w_DimFl = true;
  jg.w_CrvFl = false;
  return true;
}

// A quote before the text keeps its blanks.
void TJGdata::TextKeys::ReadText(int32_t no) {
  TJwwEntText& t = r.Add(EntKindText, jg.EntTextN, jg.EntText);
  FillText(t, no);
  r.EndEntity();
}

// A "cs" line while a dimension is pending: the dimension line comes from the buffer.
void TJGdata::TextKeys::ReadDim() {
  TJwwEntDim& d = r.Add(EntKindDim, jg.EntDimN, jg.EntDim);
  const TJwwEntLine& sun = jg.EntSunLine;
  d.lin.att = sun.att;
  d.lin.CrvNo = 0;
  d.lin.x1 = sun.x1;
  d.lin.y1 = sun.y1;
  d.lin.x2 = sun.x2;
  d.lin.y2 = sun.y2;
  jg.SetEntAttr(d.txt.att);
  FillText(d.txt, 2);
  r.EndEntity();
}

void TJGdata::TextKeys::FillText(TJwwEntText& t, int32_t no) const {
  t.no = no;
  jg.FillTextKind(t);
  t.x1 = r.F(1);
  t.y1 = r.F(2);
  t.x2 = r.F(3);
  t.y2 = r.F(4);
  t.fo = jg.w_Font;
  t.st = r.Fld(5);
}
