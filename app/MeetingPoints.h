// The ends of selected lines grouped into meeting points: two ends meet when they are equal within
// EpsSame, and meeting is transitive, so a meeting point is a connected group of ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "MultiLine.h"  // TCrossPoint

class TScratchArena;

/// One selected line, from a to b, in drawing units.
struct TSelectedLine {
  TCrossPoint a;
  TCrossPoint b;
};

/// Every end's meeting point, the points numbered in the order in which their first end comes.
struct TMeetingPoints {
  /// of[i]: the meeting point of end i, 0 .. first.size() - 1.
  std::vector<int32_t> of;
  /// first[k]: the lowest-numbered end at meeting point k; its coordinates stand for the point.
  std::vector<int32_t> first;
};

/// Groups ends (drawing units, finite) into meeting points: two ends meet when SamePoint holds
/// for them, and ends joined through other ends meet too. O(n) for ends that lie apart or on one
/// another, O(n log n) however they lie (thousands at one point, on one vertical, or apart by
/// less than EpsSame). No ends give no meeting points.
TMeetingPoints GroupMeetingPoints(std::span<const TCrossPoint> ends);

/// Arena room (TScratchArena::Room) that GroupLineEnds takes, and gives back, for that many ends.
size_t MeetingPointsRoom(size_t ends);

/// Groups the ends of lines as GroupMeetingPoints does, end 2i being lines[i].a and 2i + 1 its b.
/// of[e] (room for every end) receives end e's meeting point and first[k] (room for every end)
/// the lowest-numbered end at meeting point k; returns the number of meeting points. Working
/// tables come from arena, which has MeetingPointsRoom of the ends left, and go back to it.
/// std::bad_alloc when memory runs out.
size_t GroupLineEnds(std::span<const TSelectedLine> lines, std::span<int32_t> of,
                     std::span<int32_t> first, TScratchArena& arena);
/// As above for the lines lines[kept[j]] only, end 2j being the a of lines[kept[j]] and 2j + 1
/// its b.
size_t GroupLineEnds(std::span<const TSelectedLine> lines, std::span<const int32_t> kept,
                     std::span<int32_t> of, std::span<int32_t> first, TScratchArena& arena);
