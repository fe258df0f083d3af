// Helpers shared by the JwwGaibu sources: the growth rule of the dynamic tables and the protocol
// that adds one entity to its kind table and to the entity order table in step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "JwwGaibu.h"

namespace JwwDetail {

/// Tables grow in blocks of this many entries.
inline constexpr int32_t TableBlock = 1000;

/// Makes table at least count entries long, its length rounded up to a multiple of TableBlock;
/// new entries are value-initialised (numbers 0, texts empty). A table that is long enough is
/// left alone. std::vector::resize grows the capacity geometrically, so n entities cost only
/// O(log n) reallocations and O(n) copying in all.
template <class T>
void GrowTable(std::vector<T>& table, int32_t count) {
  if (count <= 0 || table.size() >= static_cast<size_t>(count)) return;
  const size_t blocks = (static_cast<size_t>(count) + TableBlock - 1) / TableBlock;
  table.resize(blocks * TableBlock);
}

/// Releases the storage of a table, leaving it empty.
template <class T>
void ReleaseTable(std::vector<T>& table) {
  std::vector<T>().swap(table);
}

/// Adds one entity of kind `kind` to `table`, whose count field is `count`: records (kind,
/// count) in the order table, counts the entity, grows the table and fills the new record's
/// att from the attribute in force. Returns the new record for its own fields. Both tables are
/// grown before anything is counted, so a failed allocation (std::bad_alloc, left to the public
/// caller) leaves the context as it was.
template <class Rec>
Rec& AppendEntity(TJGdata& g, int32_t kind, int32_t& count, std::vector<Rec>& table) {
  GrowTable(table, count + 1);
  GrowTable(g.EntNo, g.EntN + 1);
  g.SetEntNo(kind, count);
  ++count;
  Rec& rec = table[static_cast<size_t>(count - 1)];
  g.SetEntAttr(rec.att);
  return rec;
}

}  // namespace JwwDetail
