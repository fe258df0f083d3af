// Ends grouped into meeting points exactly as SamePoint decides: first by cells of the plane in
// one pass, then, for the few ends the cells cannot settle, by the sweep of EndSweep.cpp.
//
// The method. The plane is cut into square cells a little over 9 EpsSame wide, placed so that
// whole numbers (and every multiple of the cell side) lie at a cell's middle; a coordinate of
// magnitude 2^20 or more is a cell of its own, since two such coordinates that differ lie more than
// EpsSame apart. An end lies near its cell's border when its coordinate is within a quarter cell of
// it, which is more than EpsSame with every rounding of the cell's sums: an end that meets another
// end in a different cell lies near its border, or the other end does. A cell whose ends are all
// equal and none near its border is therefore a meeting point of its own: every end that meets
// one of them lies in the cell. Every other cell is mixed, and the ends of all mixed cells, which
// can meet only one another, are swept. Found through a hash of the cell, each end costs O(1), and
// the drawings' ends, which lie on one another or far apart, never reach the sweep; the sweep
// keeps ends that lie closer than a cell at O(n log n).
#include "MeetingPoints.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "EndSweep.h"
#include "Geometry.h"
#include "ScratchArena.h"

namespace {

/// Cells per drawing unit: 2^30, so that scaling a coordinate loses no digit.
constexpr double CellScale = 1073741824.0;
/// From this magnitude on, neighbouring doubles lie more than EpsSame apart.
constexpr double ExactFrom = 1048576.0;
/// Part of a cell on either side of its border within which an end lies near the border.
constexpr double BorderPart = 0.25;
// Two ends within EpsSame, whose scaled coordinates are each rounded by at most an eighth of a
// cell (they stay below 2^50), lie less than the gap between two ends of different cells that are
// both away from the border.
static_assert(EpsSame * CellScale * 1.001 + 0.25 < 1 - 2 * BorderPart);
static_assert(ExactFrom * CellScale <= 0x1p50);
static_assert(ExactFrom * std::numeric_limits<double>::epsilon() / 2 > EpsSame);

/// A coordinate's cell along one axis, and whether it lies near the cell's border.
struct AxisCell {
  int64_t key;
  bool nearBorder;
};

AxisCell CellOf(double v) {
  // Above 2^20 the key is the coordinate's bit pattern, beyond every scaled key in magnitude.
  if (!(std::fabs(v) < ExactFrom)) return {std::bit_cast<int64_t>(v), false};
  const double w = v * CellScale + 0.5;
  // floor(w), exactly: w lies within 2^51 of 0, where the conversion cuts toward zero exactly.
  auto cell = static_cast<int64_t>(w);
  if (static_cast<double>(cell) > w) --cell;
  const double part = w - static_cast<double>(cell);
  return {cell, part < BorderPart || part > 1 - BorderPart};
}

/// A cell: its first end and what is known of it.
struct Cell {
  int32_t end;
  int32_t state;  ///< Simple, Mixed, or the number of the cell's meeting point
};
constexpr int32_t Simple = -1;  // only equal ends, none near the border, not numbered yet
constexpr int32_t Mixed = -2;   // ends that differ, or one near the border: swept
/// of[e] of an end that waits for the sweep.
constexpr int32_t Waiting = -1;

size_t SlotCount(size_t ends) { return std::bit_ceil(std::max<size_t>(ends + ends / 4, 16)); }

/// The cells met so far, found through a hash of their keys (open addressing, linear probing);
/// endAt(e) gives the coordinates of end e.
template <class EndAt>
class CellTable {
 public:
  CellTable(size_t ends, const EndAt& endAt, TScratchArena& arena)
      : endAt_(endAt),
        slots_(arena.Take<int32_t>(SlotCount(ends))),
        cells_(arena.Take<Cell>(ends)) {
    std::fill(slots_.begin(), slots_.end(), -1);
  }

  /// The number of the cell of end e, made when new. The cell becomes mixed when e differs from
  /// its first end or lies near its border.
  int32_t Place(size_t e) {
    const TCrossPoint& p = endAt_(e);
    const AxisCell cx = CellOf(p.x);
    const AxisCell cy = CellOf(p.y);
    const size_t mask = slots_.size() - 1;
    for (size_t h = Hash(cx.key, cy.key) & mask;; h = (h + 1) & mask) {
      const int32_t c = slots_[h];
      if (c < 0) return Add(h, e, cx.nearBorder || cy.nearBorder);
      Cell& cell = cells_[static_cast<size_t>(c)];
      const TCrossPoint& q = endAt_(static_cast<size_t>(cell.end));
      // An equal end lies in the cell, and near its border exactly when the first one does.
      if (q.x == p.x && q.y == p.y) return c;
      if (CellOf(q.x).key == cx.key && CellOf(q.y).key == cy.key) {
        cell.state = Mixed;
        return c;
      }
    }
  }
  int32_t& State(int32_t c) { return cells_[static_cast<size_t>(c)].state; }

 private:
  static size_t Hash(int64_t kx, int64_t ky) {
    uint64_t h = static_cast<uint64_t>(kx) * 0x9E3779B97F4A7C15u + static_cast<uint64_t>(ky);
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93u;
    return static_cast<size_t>(h ^ (h >> 32));
  }
  int32_t Add(size_t slot, size_t e, bool nearBorder) {
    const auto c = static_cast<int32_t>(count_++);
    slots_[slot] = c;
    cells_[static_cast<size_t>(c)] = {static_cast<int32_t>(e), nearBorder ? Mixed : Simple};
    return c;
  }

  const EndAt& endAt_;
  std::span<int32_t> slots_;  // a cell's number, or -1
  std::span<Cell> cells_;
  size_t count_ = 0;
};

/// Numbers the groups of the waiting ends (of[e] == Waiting) by a sweep and merges them into the
/// numbering of the points found by cells (first[0 .. points - 1]), so that all points stay
/// numbered in the order of their first ends; the number of points.
template <class EndAt>
size_t MergeSweptEnds(size_t n, const EndAt& endAt, std::span<int32_t> of, std::span<int32_t> first,
                      size_t points) {
  std::vector<TCrossPoint> waiting;
  std::vector<int32_t> endOf;
  for (size_t e = 0; e < n; ++e) {
    if (of[e] != Waiting) continue;
    waiting.push_back(endAt(e));
    endOf.push_back(static_cast<int32_t>(e));
  }
  TEndGroups groups = SweepEndGroups(waiting);
  // The sweep's groups in the order of their first ends; local[j]: the group of waiting end j.
  std::vector<int32_t> groupOfRoot(waiting.size(), -1);
  std::vector<int32_t> local(waiting.size());
  std::vector<int32_t> sweptFirst;
  for (size_t j = 0; j < waiting.size(); ++j) {
    int32_t& g = groupOfRoot[static_cast<size_t>(groups.Find(static_cast<int32_t>(j)))];
    if (g < 0) {
      g = static_cast<int32_t>(sweptFirst.size());
      sweptFirst.push_back(endOf[j]);
    }
    local[j] = g;
  }
  // Both lists of first ends rise; merged, they give every point its final number.
  std::vector<int32_t> merged;
  merged.reserve(points + sweptFirst.size());
  std::vector<int32_t> cellNumber(points);
  std::vector<int32_t> sweptNumber(sweptFirst.size());
  size_t i = 0;
  size_t j = 0;
  while (i < points || j < sweptFirst.size()) {
    const bool takeCell = j == sweptFirst.size() || (i < points && first[i] < sweptFirst[j]);
    const auto number = static_cast<int32_t>(merged.size());
    if (takeCell) {
      cellNumber[i] = number;
      merged.push_back(first[i++]);
    } else {
      sweptNumber[j] = number;
      merged.push_back(sweptFirst[j++]);
    }
  }
  std::copy(merged.begin(), merged.end(), first.begin());
  size_t next = 0;
  for (size_t e = 0; e < n; ++e) {
    int32_t& number = of[e];
    number = number == Waiting ? sweptNumber[static_cast<size_t>(local[next++])]
                               : cellNumber[static_cast<size_t>(number)];
  }
  return merged.size();
}

/// The grouping of n ends (endAt(e): end e) into of and first; the number of points.
template <class EndAt>
size_t GroupEnds(size_t n, const EndAt& endAt, std::span<int32_t> of, std::span<int32_t> first,
                 TScratchArena& arena) {
  const size_t mark = arena.Mark();
  CellTable<EndAt> cells(n, endAt, arena);
  for (size_t e = 0; e < n; ++e) of[e] = cells.Place(e);
  // A simple cell is numbered at its first end; the ends of mixed cells wait for the sweep.
  size_t points = 0;
  bool waiting = false;
  for (size_t e = 0; e < n; ++e) {
    int32_t& state = cells.State(of[e]);
    if (state == Mixed) {
      of[e] = Waiting;
      waiting = true;
      continue;
    }
    if (state == Simple) {
      state = static_cast<int32_t>(points);
      first[points++] = static_cast<int32_t>(e);
    }
    of[e] = state;
  }
  arena.Release(mark);
  return waiting ? MergeSweptEnds(n, endAt, of, first, points) : points;
}

}  // namespace

size_t MeetingPointsRoom(size_t ends) {
  return TScratchArena::Room<int32_t>(SlotCount(ends)) + TScratchArena::Room<Cell>(ends);
}

size_t GroupLineEnds(std::span<const TSelectedLine> lines, std::span<int32_t> of,
                     std::span<int32_t> first, TScratchArena& arena) {
  const auto endAt = [lines](size_t e) -> const TCrossPoint& {
    const TSelectedLine& l = lines[e / 2];
    return (e & 1) != 0 ? l.b : l.a;
  };
  return GroupEnds(2 * lines.size(), endAt, of, first, arena);
}

size_t GroupLineEnds(std::span<const TSelectedLine> lines, std::span<const int32_t> kept,
                     std::span<int32_t> of, std::span<int32_t> first, TScratchArena& arena) {
  const auto endAt = [lines, kept](size_t e) -> const TCrossPoint& {
    const TSelectedLine& l = lines[static_cast<size_t>(kept[e / 2])];
    return (e & 1) != 0 ? l.b : l.a;
  };
  return GroupEnds(2 * kept.size(), endAt, of, first, arena);
}

TMeetingPoints GroupMeetingPoints(std::span<const TCrossPoint> ends) {
  TMeetingPoints out;
  if (ends.empty()) return out;
  const size_t n = ends.size();
  TScratchArena arena(2 * TScratchArena::Room<int32_t>(n) + MeetingPointsRoom(n));
  const std::span<int32_t> of = arena.Take<int32_t>(n);
  const std::span<int32_t> first = arena.Take<int32_t>(n);
  const auto endAt = [&ends](size_t e) -> const TCrossPoint& { return ends[e]; };
  const size_t points = GroupEnds(n, endAt, of, first, arena);
  out.of.assign(of.begin(), of.end());
  out.first.assign(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(points));
  return out;
}
