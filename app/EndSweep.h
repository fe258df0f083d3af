// Ends grouped by a sweep over slabs of x, exactly as SamePoint decides and in O(n log n) however
// they lie: the part of the grouping into meeting points that cells of the plane cannot settle
// (MeetingPoints.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "MultiLine.h"  // TCrossPoint
#include "TableAllocator.h"

/// Groups of ends joined so far (union by size, paths halved).
class TEndGroups {
 public:
  /// n ends, each a group of its own. std::bad_alloc when memory runs out.
  explicit TEndGroups(size_t n);
  /// The end that stands for the group of end i (0 <= i < n).
  int32_t Find(int32_t i);
  /// Puts the groups of ends a and b together.
  void Join(int32_t a, int32_t b);

 private:
  static size_t Idx(int32_t i) { return static_cast<size_t>(i); }
  TLargeTable<int32_t> parent_;
  TLargeTable<int32_t> size_;
};

/// The ends (drawing units, finite) in groups: two ends are in one group when SamePoint holds
/// for them, and ends joined through other ends are too. O(n log n) in the number of ends however
/// they lie (thousands at one point, on one vertical, or apart by less than EpsSame).
/// std::bad_alloc when memory runs out.
TEndGroups SweepEndGroups(std::span<const TCrossPoint> ends);
