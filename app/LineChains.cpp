// Selected lines joined into chains: degenerate lines dropped, ends grouped into meeting points,
// repeated lines counted once, then each chain walked from its lowest-numbered line. The working
// tables of every step take their room in one scratch arena, which later steps reuse.
#include "LineChains.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <vector>

#include "Geometry.h"
#include "MeetingPoints.h"
#include "ScratchArena.h"

namespace {

bool Finite(const TSelectedLine& l) {
  return std::isfinite(l.a.x) && std::isfinite(l.a.y) && std::isfinite(l.b.x) &&
         std::isfinite(l.b.y);
}

/// Whether a line can join a chain: finite coordinates and ends that do not meet.
bool Joinable(const TSelectedLine& l) {
  return Finite(l) && !SamePoint(l.a.x, l.a.y, l.b.x, l.b.y);
}

/// of[2j] of a kept line that is no edge: its ends meet through other ends, or it repeats one.
constexpr int32_t NoEdge = -1;

/// A kept line between two meeting points, from its a to its b.
struct Edge {
  int32_t from;
  int32_t to;
};

/// The kept lines as edges between meeting points, and the walk along them. Kept line j (the
/// line lines[kept[j]], or lines[j] when every line is kept) runs from meeting point of[2j] to
/// of[2j + 1].
class LineJoin {
 public:
  LineJoin(std::span<const TSelectedLine> lines, std::span<const int32_t> kept, size_t keptCount,
           TScratchArena& arena)
      : lines_(lines),
        kept_(kept),
        count_(keptCount),
        arena_(arena),
        of_(arena.Take<int32_t>(2 * keptCount)),
        first_(arena.Take<int32_t>(2 * keptCount)) {
    points_ = kept.empty() ? GroupLineEnds(lines, of_, first_, arena)
                           : GroupLineEnds(lines, kept, of_, first_, arena);
  }

  /// Arena room for keptCount kept lines, the room of the kept list excluded.
  static size_t Room(size_t keptCount) {
    const size_t ends = 2 * keptCount;
    const size_t repeats = TScratchArena::Room<int32_t>(ends + 1) + Slots(keptCount);
    const size_t walk = TScratchArena::Room<TCrossPoint>(ends) +
                        TScratchArena::Room<int32_t>(ends + 1) + Slots(2 * keptCount) +
                        TScratchArena::Room<uint8_t>(keptCount);
    return 2 * Slots(ends) + std::max({MeetingPointsRoom(ends), repeats, walk});
  }

  /// Marks the lines whose ends meet through other ends; counts them.
  void DropClosedOnThemselves(int32_t& zeroLength) {
    for (size_t j = 0; j < count_; ++j) {
      if (of_[2 * j] != of_[2 * j + 1]) continue;
      of_[2 * j] = NoEdge;
      ++zeroLength;
    }
  }

  /// Marks the lines that join the same two meeting points as an earlier one; counts them. The
  /// lines are put in buckets by their lower meeting point, in file order, and a bucket's lines
  /// sorted by their other one.
  void DropRepeats(int32_t& duplicates) {
    const size_t mark = arena_.Mark();
    const std::span<int32_t> end = arena_.Take<int32_t>(points_ + 1);
    std::fill(end.begin(), end.end(), 0);
    size_t live = 0;
    for (size_t j = 0; j < count_; ++j) {
      if (!IsEdge(j)) continue;
      ++end[static_cast<size_t>(Low(j)) + 1];
      ++live;
    }
    for (size_t k = 1; k <= points_; ++k) end[k] += end[k - 1];
    const std::span<int32_t> bucket = arena_.Take<int32_t>(live);
    // Filled in file order; afterwards end[k] is where bucket k ends.
    for (size_t j = 0; j < count_; ++j) {
      if (IsEdge(j)) bucket[static_cast<size_t>(end[static_cast<size_t>(Low(j))]++)] = Int(j);
    }
    for (size_t k = 0; k < points_; ++k) {
      const size_t from = k == 0 ? 0 : static_cast<size_t>(end[k - 1]);
      const size_t to = static_cast<size_t>(end[k]);
      if (to - from > 1) DropRepeatsIn(bucket.subspan(from, to - from), duplicates);
    }
    arena_.Release(mark);
  }

  /// Takes the coordinates of every meeting point (those of its first end): after this the lines
  /// are not read again.
  void TakeVertices() {
    vertex_ = arena_.Take<TCrossPoint>(points_);
    for (size_t k = 0; k < points_; ++k) {
      const size_t e = Idx(first_[k]);
      const TSelectedLine& l = lines_[kept_.empty() ? e / 2 : Idx(kept_[e / 2])];
      vertex_[k] = (e & 1) != 0 ? l.b : l.a;
    }
  }

  /// Appends every chain to out, in the order of their lowest-numbered line (after TakeVertices).
  template <class Chains>
  void Walk(Chains& out) {
    const size_t mark = arena_.Mark();
    BuildPointEdges();
    used_ = arena_.Take<uint8_t>(count_);
    std::fill(used_.begin(), used_.end(), uint8_t{0});
    const size_t chains = ChainsBound();
    Reserve(out.points, edges_ + chains);
    Reserve(out.spans, chains);
    for (size_t j = 0; j < count_; ++j) {
      if (!IsEdge(j) || used_[j] != 0) continue;
      Chain(Int(j));
      const TChainSpan span{static_cast<int32_t>(out.points.size()),
                            static_cast<int32_t>(path_.size()), path_.front() == path_.back()};
      for (const int32_t k : path_) out.points.push_back(vertex_[Idx(k)]);
      out.spans.push_back(span);
    }
    arena_.Release(mark);
  }

 private:
  static size_t Slots(size_t n) { return TScratchArena::Room<int32_t>(n); }
  static int32_t Int(size_t i) { return static_cast<int32_t>(i); }
  static size_t Idx(int32_t i) { return static_cast<size_t>(i); }
  bool IsEdge(size_t j) const { return of_[2 * j] != NoEdge; }
  Edge EdgeOf(int32_t j) const { return {of_[2 * Idx(j)], of_[2 * Idx(j) + 1]}; }
  int32_t Low(size_t j) const { return std::min(of_[2 * j], of_[2 * j + 1]); }
  int32_t High(int32_t j) const { return std::max(of_[2 * Idx(j)], of_[2 * Idx(j) + 1]); }

  /// Marks all but the first of the lines of one bucket (in file order) that share their other
  /// meeting point.
  void DropRepeatsIn(std::span<int32_t> bucket, int32_t& duplicates) {
    // Most buckets hold two lines, in file order.
    if (bucket.size() == 2) {
      if (High(bucket[0]) != High(bucket[1])) return;
      of_[2 * Idx(bucket[1])] = NoEdge;
      ++duplicates;
      return;
    }
    std::sort(bucket.begin(), bucket.end(), [this](int32_t a, int32_t b) {
      const int32_t ha = High(a);
      const int32_t hb = High(b);
      return ha != hb ? ha < hb : a < b;
    });
    int32_t before = NoEdge;
    for (const int32_t j : bucket) {
      const int32_t high = High(j);
      if (high == before) {
        of_[2 * Idx(j)] = NoEdge;
        ++duplicates;
      }
      before = high;
    }
  }

  /// The lines at each meeting point: at_[start_[k] .. start_[k + 1] - 1], in no particular order.
  void BuildPointEdges() {
    start_ = arena_.Take<int32_t>(points_ + 1);
    std::fill(start_.begin(), start_.end(), 0);
    edges_ = 0;
    for (size_t j = 0; j < count_; ++j) {
      if (!IsEdge(j)) continue;
      ++start_[Idx(of_[2 * j])];
      ++start_[Idx(of_[2 * j + 1])];
      ++edges_;
    }
    for (size_t k = 1; k <= points_; ++k) start_[k] += start_[k - 1];
    at_ = arena_.Take<int32_t>(2 * edges_);
    // Counting down from the ends leaves start_[k] at the start of point k's lines.
    for (size_t j = 0; j < count_; ++j) {
      if (!IsEdge(j)) continue;
      at_[Idx(--start_[Idx(of_[2 * j])])] = Int(j);
      at_[Idx(--start_[Idx(of_[2 * j + 1])])] = Int(j);
    }
  }

  int32_t Degree(int32_t k) const { return start_[Idx(k) + 1] - start_[Idx(k)]; }

  /// At least the number of chains, and less than a third of the edges more: every chain that
  /// does not close on itself without a junction ends twice at a point where one or three or more
  /// edges meet, and one that does holds three edges or more.
  size_t ChainsBound() const {
    size_t ends = 0;
    for (size_t k = 0; k < points_; ++k) {
      const int32_t degree = Degree(Int(k));
      if (degree != 2) ends += Idx(degree);
    }
    return ends / 2 + edges_ / 3;
  }

  /// Fills path_ with the meeting points of the chain through line start, start running from its
  /// from to its to.
  void Chain(int32_t start) {
    const Edge s = EdgeOf(start);
    used_[Idx(start)] = 1;
    back_.clear();
    path_.assign(1, s.to);
    if (!Extend(s.to, start, path_)) Extend(s.from, start, back_);
    path_.insert(path_.begin(), s.from);
    path_.insert(path_.begin(), back_.rbegin(), back_.rend());
  }

  /// Walks on from point k, reached through line came, across points where exactly two lines
  /// meet, appending each point reached to path; true when the walk comes round to came again
  /// (a loop without a junction), false at a point where one or three or more lines meet.
  bool Extend(int32_t k, int32_t came, std::vector<int32_t>& path) {
    const int32_t start = came;
    while (Degree(k) == 2) {
      const size_t o = Idx(start_[Idx(k)]);
      const int32_t next = at_[o] == came ? at_[o + 1] : at_[o];
      if (next == start) return true;
      used_[Idx(next)] = 1;
      const Edge e = EdgeOf(next);
      k = e.from == k ? e.to : e.from;
      path.push_back(k);
      came = next;
    }
    return false;
  }

  template <class T>
  static void Reserve(std::vector<T>& table, size_t n) {
    table.reserve(n);
  }
  template <class T>
  static void Reserve(TLargeTable<T>& table, size_t n) {
    table = TableOfHugePages<T>(n);
  }

  std::span<const TSelectedLine> lines_;
  std::span<const int32_t> kept_;
  size_t count_;
  TScratchArena& arena_;
  std::span<int32_t> of_;
  std::span<int32_t> first_;
  std::span<TCrossPoint> vertex_;
  size_t points_ = 0;
  size_t edges_ = 0;
  std::span<int32_t> start_;
  std::span<int32_t> at_;
  std::span<uint8_t> used_;
  std::vector<int32_t> path_;
  std::vector<int32_t> back_;
};

/// The indices of the lines that can join a chain, into kept (room for every line), when some
/// line cannot; counts those that cannot into out. The number of lines kept.
template <class Chains>
size_t KeepLines(std::span<const TSelectedLine> lines, Chains& out, std::span<int32_t> kept) {
  size_t count = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const TSelectedLine& l = lines[i];
    if (!Finite(l)) {
      ++out.nonFinite;
    } else if (SamePoint(l.a.x, l.a.y, l.b.x, l.b.y)) {
      ++out.zeroLength;
    } else {
      kept[count++] = static_cast<int32_t>(i);
    }
  }
  return count;
}

template <class Chains>
Chains Join(std::span<const TSelectedLine> lines, const std::function<void()>& linesRead) {
  Chains out;
  const auto count = static_cast<size_t>(std::count_if(lines.begin(), lines.end(), Joinable));
  if (count == 0) {
    KeepLines(lines, out, {});
    if (linesRead) linesRead();
    return out;
  }
  const bool allKept = count == lines.size();
  const size_t keptRoom = allKept ? 0 : TScratchArena::Room<int32_t>(lines.size());
  TScratchArena arena(keptRoom + LineJoin::Room(count));
  std::span<int32_t> kept;
  if (!allKept) {
    const std::span<int32_t> room = arena.Take<int32_t>(lines.size());
    kept = room.first(KeepLines(lines, out, room));
  }
  LineJoin join(lines, kept, count, arena);
  join.DropClosedOnThemselves(out.zeroLength);
  join.DropRepeats(out.duplicates);
  join.TakeVertices();
  if (linesRead) linesRead();
  join.Walk(out);
  return out;
}

}  // namespace

TChains JoinLines(std::span<const TSelectedLine> lines) { return Join<TChains>(lines, nullptr); }

TChainTable JoinLinesToTable(std::span<const TSelectedLine> lines,
                             const std::function<void()>& linesRead) {
  return Join<TChainTable>(lines, linesRead);
}
