// Ends grouped by a sweep over slabs of x, exactly as SamePoint decides and in O(n log n)
// whatever the layout of the ends.
//
// The method. The ends are sorted by (x, y, number) and cut into slabs from the left: a slab
// starts at the first end not yet taken and holds every following end whose x is within EpsSame
// of that first x. Because |a - b| computed in floating point grows with b for a fixed a, every
// two ends of one slab are within EpsSame in x, so inside a slab two ends meet exactly when their
// y are within EpsSame: sorted by y, joining each end to the next one whose y is within EpsSame
// finds every group of the slab (a run of ends whose steps in y are all within EpsSame, so one
// meeting point as far as the slab goes). An end of a slab can meet an end of the next slab, never
// one further on: the next slab starts more than EpsSame to the right of this one's start, and the
// one after that more than EpsSame further. When the two slabs come within EpsSame at all, each end
// b of the right slab looks up the window of the left slab's ends whose y is within EpsSame of b's
// (two binary searches over its y order); that window holds parts of at most two groups, since
// groups lie more than EpsSame apart in y. For each group part, b meets one of its ends exactly
// when it meets the one with the largest x (all of them lie to b's left), which a table of range
// maxima gives at once. Sorting costs O(n log n), the table O(m log m) for a slab of m ends, each
// look-up O(log m): thousands of ends at one point or on one vertical make one slab that is swept
// once, and ends apart by less than EpsSame cost a look-up each, never a pass over their
// neighbours.
#include "EndSweep.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <numeric>
#include <span>
#include <utility>
#include <vector>

#include "Geometry.h"

TEndGroups::TEndGroups(size_t n)
    : parent_(TableToFill<int32_t>(n)), size_(TableToFill<int32_t>(n)) {
  parent_.resize(n);
  size_.resize(n, 1);
  std::iota(parent_.begin(), parent_.end(), 0);
}

int32_t TEndGroups::Find(int32_t i) {
  while (parent_[Idx(i)] != i) {
    parent_[Idx(i)] = parent_[Idx(parent_[Idx(i)])];
    i = parent_[Idx(i)];
  }
  return i;
}

void TEndGroups::Join(int32_t a, int32_t b) {
  a = Find(a);
  b = Find(b);
  if (a == b) return;
  if (size_[Idx(a)] < size_[Idx(b)]) std::swap(a, b);
  parent_[Idx(b)] = a;
  size_[Idx(a)] += size_[Idx(b)];
}

namespace {

/// An end as the sweep sees it.
struct SweepEnd {
  double x;
  double y;
  int32_t end;
};

// Orders as function objects, so that the sorts call them inline.
constexpr auto ByXY = [](const SweepEnd& a, const SweepEnd& b) {
  if (a.x != b.x) return a.x < b.x;
  if (a.y != b.y) return a.y < b.y;
  return a.end < b.end;
};
constexpr auto ByY = [](const SweepEnd& a, const SweepEnd& b) {
  if (a.y != b.y) return a.y < b.y;
  return a.end < b.end;
};

/// The largest x over any range of a slab's ends in y order: a sparse table, built in
/// O(m log m) and asked in O(1).
class RangeMaxX {
 public:
  void Build(std::span<const SweepEnd> slab) {
    m_ = slab.size();
    table_.resize(m_ * static_cast<size_t>(std::bit_width(m_)));
    for (size_t i = 0; i < m_; ++i) table_[i] = slab[i].x;
    for (size_t k = 1; (size_t{1} << k) <= m_; ++k) {
      const size_t half = size_t{1} << (k - 1);
      double* row = &table_[k * m_];
      const double* below = &table_[(k - 1) * m_];
      for (size_t i = 0; i + 2 * half <= m_; ++i) row[i] = std::max(below[i], below[i + half]);
    }
  }
  /// The largest x of the ends lo .. hi - 1 (lo < hi).
  double Max(size_t lo, size_t hi) const {
    const size_t k = static_cast<size_t>(std::bit_width(hi - lo)) - 1;
    const double* row = &table_[k * m_];
    return std::max(row[lo], row[hi - (size_t{1} << k)]);
  }

 private:
  size_t m_ = 0;
  std::vector<double> table_;
};

/// The sweep over slabs described at the top of this file.
class SlabSweep {
 public:
  explicit SlabSweep(std::span<const TCrossPoint> ends)
      : groups_(ends.size()), sorted_(TableToFill<SweepEnd>(ends.size())) {
    for (size_t i = 0; i < ends.size(); ++i) {
      sorted_.push_back({ends[i].x, ends[i].y, static_cast<int32_t>(i)});
    }
    std::sort(sorted_.begin(), sorted_.end(), ByXY);
  }

  /// The groups; the sweep's own tables go with the sweep.
  TEndGroups Run() && {
    size_t begin = 0;
    while (begin < sorted_.size()) {
      size_t end = begin + 1;
      while (end < sorted_.size() && SameVal(sorted_[end].x, sorted_[begin].x)) ++end;
      TakeSlab(begin, end);
      // Slabs lie more than EpsSame apart unless the right one starts within EpsSame of the
      // left one's largest x.
      if (!prev_.empty() && SameVal(sorted_[begin].x, prevMaxX_)) JoinWithPrevious();
      prevMaxX_ = sorted_[end - 1].x;
      prev_ = cur_;
      begin = end;
    }
    return std::move(groups_);
  }

 private:
  /// Makes sorted_[begin, end) the current slab in y order and joins its groups.
  void TakeSlab(size_t begin, size_t end) {
    cur_ = std::span<const SweepEnd>(sorted_).subspan(begin, end - begin);
    // Ends of one x are in y order already; others are sorted in the buffer that the previous
    // slab does not use.
    if (cur_.front().x != cur_.back().x) {
      lastBuffer_ = 1 - lastBuffer_;
      std::vector<SweepEnd>& buffer = buffers_[lastBuffer_];
      buffer.assign(cur_.begin(), cur_.end());
      std::sort(buffer.begin(), buffer.end(), ByY);
      cur_ = buffer;
    }
    for (size_t i = 1; i < cur_.size(); ++i) {
      if (SameVal(cur_[i - 1].y, cur_[i].y)) groups_.Join(cur_[i - 1].end, cur_[i].end);
    }
  }

  /// Notes where each group of the previous slab ends, in its y order.
  void FindPreviousGroupEnds() {
    prevGroupEnd_.resize(prev_.size());
    prevGroupEnd_.back() = prev_.size();
    for (size_t i = prev_.size() - 1; i-- > 0;) {
      prevGroupEnd_[i] = SameVal(prev_[i].y, prev_[i + 1].y) ? prevGroupEnd_[i + 1] : i + 1;
    }
  }

  /// Joins every end of the current slab to each group of the previous slab that it meets.
  void JoinWithPrevious() {
    FindPreviousGroupEnds();
    prevMax_.Build(prev_);
    for (const SweepEnd& b : cur_) {
      const auto lo = std::partition_point(prev_.begin(), prev_.end(), [&b](const SweepEnd& a) {
        return a.y < b.y && !SameVal(a.y, b.y);
      });
      const auto hi = std::partition_point(
          lo, prev_.end(), [&b](const SweepEnd& a) { return a.y <= b.y || SameVal(a.y, b.y); });
      const size_t last = static_cast<size_t>(hi - prev_.begin());
      for (size_t i = static_cast<size_t>(lo - prev_.begin()); i < last;) {
        const size_t groupEnd = std::min(last, prevGroupEnd_[i]);
        if (SameVal(b.x, prevMax_.Max(i, groupEnd))) groups_.Join(b.end, prev_[i].end);
        i = groupEnd;
      }
    }
  }

  TEndGroups groups_;
  TLargeTable<SweepEnd> sorted_;
  // The previous and the current slab in y order: a part of sorted_, or a sorted copy in one of
  // the two buffers.
  std::span<const SweepEnd> prev_;
  std::span<const SweepEnd> cur_;
  std::vector<SweepEnd> buffers_[2];
  size_t lastBuffer_ = 0;
  std::vector<size_t> prevGroupEnd_;
  double prevMaxX_ = 0.0;
  RangeMaxX prevMax_;
};

}  // namespace

TEndGroups SweepEndGroups(std::span<const TCrossPoint> ends) { return SlabSweep(ends).Run(); }
