// The ends of selected lines grouped into meeting points: two ends meet when they are equal within
// EpsSame, and meeting is transitive, so a meeting point is a connected group of ends.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "MultiLine.h"  // TCrossPoint

/// Every end's meeting point, the points numbered in the order in which their first end comes.
struct TMeetingPoints {
  /// of[i]: the meeting point of end i, 0 .. first.size() - 1.
  std::vector<int32_t> of;
  /// first[k]: the lowest-numbered end at meeting point k; its coordinates stand for the point.
  std::vector<int32_t> first;
};

/// Groups ends (drawing units, finite) into meeting points: two ends meet when SamePoint holds
/// for them, and ends joined through other ends meet too. O(n log n) in the number of ends however
/// they lie (thousands at one point, on one vertical, or apart by less than EpsSame). No ends give
/// no meeting points.
TMeetingPoints GroupMeetingPoints(std::span<const TCrossPoint> ends);
