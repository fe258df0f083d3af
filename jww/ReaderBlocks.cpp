// Reading the exchange file: block inserts, and the brackets of a polyline ("pl" opens one, whose
// number the lines that follow carry; "#" closes it and ends a pending dimension).
#include <cstdint>

#include "Context.h"
#include "ReadFields.h"
#include "ReadKeys.h"

// Line form: BL x y name.
bool TJGdata::BlockKeys::ReadBlockKey() {
  if (r.f0 != u"BL" || r.n < 4) return false;
  TJwwEntBlk& b = r.Add(EntKindBlk, jg.EntBlkN, jg.EntBlk);
  b.px = r.F(1);
  b.py = r.F(2);
  b.nam = r.Fld(3);
  r.EndEntity();
  return true;
}

// Line form: pl; a "pl" while a polyline is open starts the next number.
bool TJGdata::BlockKeys::ReadCurveStartKey() {
  ++jg.w_CrvNo;
  jg.w_CrvFl = true;
  jg.w_DimFl = false;
  return true;
}

// Line form: #.
bool TJGdata::BlockKeys::ReadCurveEndKey() {
  if (r.f0.size() != 1) return false;
  jg.w_CrvFl = false;
  jg.w_DimFl = false;
  return true;
}
