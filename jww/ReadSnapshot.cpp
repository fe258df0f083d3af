// The read snapshot: everything OpenTempFile may change, taken before it reads and put back when
// the file turns out to break the encoding its mark names after some of its lines were read.
#include "ReadSnapshot.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "Context.h"

namespace {

/// A table's count and length before the read, and its entries past the count.
template <class T>
class TableMark {
 public:
  TableMark(int32_t& count, TJwwTable<T>& table)
      : count_(count), table_(table), oldCount_(count), oldSize_(table.size()) {
    const size_t from = std::min(static_cast<size_t>(std::max(count, 0)), oldSize_);
    tail_.assign(table.begin() + static_cast<std::ptrdiff_t>(from), table.end());
  }
  void Restore() {
    count_ = oldCount_;
    if (oldSize_ == 0) {
      TJwwTable<T>().swap(table_);
      return;
    }
    // The table never shrank, so its capacity holds the old length: moving allocates nothing.
    table_.resize(oldSize_ - tail_.size());
    std::move(tail_.begin(), tail_.end(), std::back_inserter(table_));
  }

 private:
  int32_t& count_;
  TJwwTable<T>& table_;
  int32_t oldCount_;
  size_t oldSize_;
  std::vector<T> tail_;
};

/// The copies of a tuple of references.
template <class... T>
std::tuple<T...> Copies(const std::tuple<T&...>& refs) {
  return refs;
}

}  // namespace

struct TJGdata::ReadSnapshot::Access {
  /// Every field the reader may set, the writer state included.
  static auto Fields(TJGdata& g) {
    return std::tie(g.Jikukaku, g.ZumenFile, g.LGrpScale, g.ZumenXsize, g.ZumenYsize, g.Mojisyu,
                    g.RGB, g.Zusun, g.AreaX1, g.AreaY1, g.AreaX2, g.AreaY2, g.CurLGrp, g.CurLay,
                    g.CurCol, g.CurLtp, g.CurWid, g.CurMjs, g.CurMjsW, g.CurMjsH, g.CurMjsD,
                    g.CurMjsC, g.CurFont, g.IPoints, g.IPointN, g.WidF, g.LGrpStat, g.LGrpName,
                    g.LayStat, g.LayName, g.EntSunLine, g.w_FlgLGrp, g.w_FlgLay, g.w_FlgCol,
                    g.w_FlgLtp, g.w_FlgWid, g.w_FlgMjs, g.w_FlgMbs, g.w_FlgFont, g.w_FlgPCol,
                    g.w_FlgSCol, g.w_IPNo, g.w_LGrp, g.w_Lay, g.w_Col, g.w_Ltp, g.w_Wid, g.w_Mjs,
                    g.w_MjsW, g.w_MjsH, g.w_MjsD, g.w_MjsC, g.w_Mbs, g.w_Font, g.w_Attr, g.w_CrvNo,
                    g.w_CrvFl, g.w_DimFl, g.w_PtCol, g.w_SlCol);
  }
  /// Every table the reader appends to, with its count.
  static auto Tables(TJGdata& g) {
    return std::make_tuple(TableMark(g.EntN, g.EntNo), TableMark(g.EntLineN, g.EntLine),
                           TableMark(g.EntCircN, g.EntCirc), TableMark(g.EntArcN, g.EntArc),
                           TableMark(g.EntTextN, g.EntText), TableMark(g.EntPntN, g.EntPnt),
                           TableMark(g.EntMarkN, g.EntMark), TableMark(g.EntDimN, g.EntDim),
                           TableMark(g.EntBlkN, g.EntBlk), TableMark(g.EntSld2N, g.EntSld2),
                           TableMark(g.EntSld3N, g.EntSld3), TableMark(g.EntSld4N, g.EntSld4),
                           TableMark(g.EntSldCN, g.EntSldC), TableMark(g.EntSldEN, g.EntSldE),
                           TableMark(g.EntSldON, g.EntSldO), TableMark(g.EntSldGN, g.EntSldG));
  }
};

struct TJGdata::ReadSnapshot::Saved {
  explicit Saved(TJGdata& g) : fields(Copies(Access::Fields(g))), tables(Access::Tables(g)) {}

  decltype(Copies(Access::Fields(std::declval<TJGdata&>()))) fields;
  decltype(Access::Tables(std::declval<TJGdata&>())) tables;
};

TJGdata::ReadSnapshot::ReadSnapshot(TJGdata& g) : g_(g), saved_(std::make_unique<Saved>(g)) {}

TJGdata::ReadSnapshot::~ReadSnapshot() = default;

void TJGdata::ReadSnapshot::Restore() {
  // Moved back, not copied: nothing here allocates.
  Access::Fields(g_) = std::move(saved_->fields);
  std::apply([](auto&... table) { (table.Restore(), ...); }, saved_->tables);
}
