// The fields of one line of the exchange file as the groups of keys read them, and the end of an
// entity line.
#include "ReadFields.h"

#include <string_view>

#include "Context.h"

void TJGdata::ReadFields::Split(std::u16string_view s) {
  room.CountLine();
  n = split.Split(s);
  f0 = split.Field(0);
}

void TJGdata::ReadFields::EndEntity() {
  jg.w_Attr = 0;
  jg.w_IPNo = 0;
  jg.w_CrvFl = false;
  jg.w_DimFl = false;
}
