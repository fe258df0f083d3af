// The lines a drafter selected joined into chains: a chain runs on through every point where
// exactly two lines meet and ends at a free end or where three or more meet; the chains are kept
// in one flat list of vertices, which stays small for 100,000 lines.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "MeetingPoints.h"  // TSelectedLine
#include "MultiLine.h"      // TCrossPoint
#include "TableAllocator.h"

/// Where one chain's vertices lie in TChains::points.
struct TChainSpan {
  int32_t first = 0;    ///< index of its first vertex in TChains::points
  int32_t count = 0;    ///< number of vertices, 2 or more
  bool closed = false;  ///< its two ends are one meeting point; its last vertex repeats the first
};

/// Chains of lines: the vertices of all chains one after the other, each chain's place, and the
/// lines that no chain holds; Table is the kind of table that holds them.
template <template <class> class Table>
struct TChainsIn {
  Table<TCrossPoint> points;  ///< drawing units
  Table<TChainSpan> spans;
  /// Lines left out because their two ends meet (directly, or through other lines' ends).
  int32_t zeroLength = 0;
  /// Lines left out because an earlier line joins the same two meeting points (either way round).
  int32_t duplicates = 0;
  /// Lines left out because a coordinate is not a finite number.
  int32_t nonFinite = 0;
};

/// A std::vector, as a table of one parameter.
template <class T>
using TVectorTable = std::vector<T>;

/// Chains in plain vectors.
using TChains = TChainsIn<TVectorTable>;
/// Chains in tables whose large blocks are whole pages of their own (TableAllocator): what the
/// run along selected lines works on.
using TChainTable = TChainsIn<TLargeTable>;

/// Joins lines (in file order) into chains. Ends meet as GroupMeetingPoints decides, and each
/// meeting point's vertex is the first end there in file order (a before b); the ends of lines
/// with a coordinate that is not finite or with ends that meet directly take no part. A chain runs
/// through points where exactly two kept lines meet and ends at a point where one or three or more
/// meet; at a junction every branch is a chain of its own. A chain whose two ends are one meeting
/// point is closed (a loop, or a loop that leaves a junction and comes back to it) and lists its
/// first vertex again at its end. Order: by the lowest file index of their lines; each chain runs
/// so that its lowest-numbered line goes from its a to its b, and a loop without a junction starts
/// at that line's a. O(n) for lines whose ends lie on one another or apart, O(n log n) however
/// they lie; no lines give no chains.
TChains JoinLines(std::span<const TSelectedLine> lines);
/// The same chains as JoinLines, in tables of whole huge pages. linesRead, when given, is called
/// as soon as the lines are read for the last time, before the chains' tables are made, so that
/// the caller can give the lines' memory back first.
TChainTable JoinLinesToTable(std::span<const TSelectedLine> lines,
                             const std::function<void()>& linesRead = nullptr);
