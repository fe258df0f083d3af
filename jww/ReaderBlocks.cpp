// Reading the exchange file: block inserts, and the brackets of a polyline ("pl" opens one, whose
// number the lines that follow carry; "#" closes it and ends a pending dimension).
#include <cstdint>

#include "Context.h"
#include "Reader.h"

// Line form: BL x y name.
bool TJGdata::Reader::ReadBlockKey() {
  if (f0 != u"BL" || n < 4) return false;
  TJwwEntBlk& b = Add(EntKindBlk, jg.EntBlkN, jg.EntBlk);
  b.px = F(1);
  b.py = F(2);
  b.nam = Fld(3);
  EndEntity();
  return true;
}

// Line form: pl; a "pl" while a polyline is open starts the next number.
bool TJGdata::Reader::ReadCurveStartKey() {
  ++jg.w_CrvNo;
  jg.w_CrvFl = true;
  jg.w_DimFl = false;
  return true;
}

// Line form: #.
bool TJGdata::Reader::ReadCurveEndKey() {
  if (f0.size() != 1) return false;
  jg.w_CrvFl = false;
  jg.w_DimFl = false;
  return true;
}
