// What a group of keys of the exchange-file reader works with: the fields of the line being read
// (as text, reals, integers or points), the context the line goes into, and the two steps every
// entity line shares: adding the entity, with room for it, and ending it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "Context.h"
#include "Detail.h"
#include "FieldSplitter.h"
#include "Number.h"
#include "TableRoom.h"

namespace JwwRead {

/// A point given by two fields.
struct Pt {
  double x, y;
};

/// s without its first k code units.
inline std::u16string_view From(std::u16string_view s, size_t k) {
  return k >= s.size() ? std::u16string_view{} : s.substr(k);
}

/// table[idx] when idx names an existing entry, else nullptr.
template <class T>
T* At(std::vector<T>& table, int32_t idx) {
  if (idx < 0 || static_cast<size_t>(idx) >= table.size()) return nullptr;
  return &table[static_cast<size_t>(idx)];
}

}  // namespace JwwRead

/// One object reads all lines of one file, so the field buffer is reused.
struct TJGdata::ReadFields {
  explicit ReadFields(TJGdata& context) : jg(context) {}
  /// The file is expected to hold this many lines: the tables get room by it.
  void ExpectLines(size_t lines) { room.Expect(lines); }
  /// Takes the next line s: counts it and cuts it into fields (f0, n).
  void Split(std::u16string_view s);

  /// Field k; empty when the line has fewer fields.
  std::u16string_view Fld(int32_t k) const { return split.Field(k); }
  /// Field k as a real (TextToFloat) and as an integer (TextToInt): 0 when it does not read.
  double F(int32_t k) const { return TextToFloat(split.Field(k)); }
  int32_t I(int32_t k) const { return TextToInt(split.Field(k)); }
  /// Fields k and k + 1 as a point.
  JwwRead::Pt P(int32_t k) const { return {F(k), F(k + 1)}; }

  /// Adds one entity to its kind table and the order table (the protocol of AppendEntity),
  /// after room for it.
  template <class Rec>
  Rec& Add(int32_t kind, int32_t& count, TJwwTable<Rec>& table) {
    room.Ensure(jg.EntNo, jg.EntN, 0);
    room.Ensure(table, count, static_cast<size_t>(kind));
    return JwwDetail::AppendEntity(jg, kind, count, table);
  }
  /// The one-shot values belonged to the entity just read; it also ends a polyline or a pending
  /// dimension.
  void EndEntity();

  TJGdata& jg;             ///< the context the file is read into
  std::u16string_view f0;  ///< the key: the line's first field
  int32_t n = 0;           ///< the number of fields (1 for a blank line)

 private:
  JwwRead::FieldSplitter split;
  JwwRead::TableRoom room;
};
