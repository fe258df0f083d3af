// Selected lines joined into chains: degenerate lines dropped, ends grouped into meeting points,
// repeated lines counted once, then each chain walked from its lowest-numbered line.
#include "LineChains.h"

#include <algorithm>
#include <cmath>

#include "Geometry.h"
#include "MeetingPoints.h"
#include "TableAllocator.h"

namespace {

/// A kept line between two meeting points, from its a to its b.
struct Edge {
  int32_t from;
  int32_t to;
};

bool Finite(const TSelectedLine& l) {
  return std::isfinite(l.a.x) && std::isfinite(l.a.y) && std::isfinite(l.b.x) &&
         std::isfinite(l.b.y);
}

/// Whether a line can join a chain: finite coordinates and ends that do not meet.
bool Joinable(const TSelectedLine& l) {
  return Finite(l) && !SamePoint(l.a.x, l.a.y, l.b.x, l.b.y);
}

/// The lines with finite coordinates and ends that do not meet, as edges between meeting points,
/// in file order; counts what it leaves out into out. vertex[k]: meeting point k's coordinates.
std::vector<Edge> KeptEdges(std::span<const TSelectedLine> lines, TChains& out,
                            std::vector<TCrossPoint>& vertex) {
  // Counted first, so that the ends' table gets room for exactly what fills it.
  const auto kept = static_cast<size_t>(std::count_if(lines.begin(), lines.end(), Joinable));
  TLargeTable<TCrossPoint> ends = TableToFill<TCrossPoint>(2 * kept);
  for (const TSelectedLine& l : lines) {
    if (!Finite(l)) {
      ++out.nonFinite;
    } else if (SamePoint(l.a.x, l.a.y, l.b.x, l.b.y)) {
      ++out.zeroLength;
    } else {
      ends.push_back(l.a);
      ends.push_back(l.b);
    }
  }
  const TMeetingPoints meeting = GroupMeetingPoints(ends);
  vertex.clear();
  vertex.reserve(meeting.first.size());
  for (const int32_t e : meeting.first) vertex.push_back(ends[static_cast<size_t>(e)]);
  std::vector<Edge> edges;
  edges.reserve(ends.size() / 2);
  for (size_t i = 0; i < ends.size(); i += 2) {
    const Edge e{meeting.of[i], meeting.of[i + 1]};
    // Ends that meet only through other ends still close the line on itself.
    if (e.from == e.to) {
      ++out.zeroLength;
    } else {
      edges.push_back(e);
    }
  }
  return edges;
}

/// The edges without those that join the same two meeting points as an earlier one; counts them.
std::vector<Edge> WithoutRepeats(const std::vector<Edge>& edges, int32_t& duplicates) {
  struct PairKey {
    int32_t lo;
    int32_t hi;
    int32_t edge;
  };
  std::vector<PairKey> keys;
  keys.reserve(edges.size());
  for (size_t i = 0; i < edges.size(); ++i) {
    const Edge& e = edges[i];
    keys.push_back({std::min(e.from, e.to), std::max(e.from, e.to), static_cast<int32_t>(i)});
  }
  std::sort(keys.begin(), keys.end(), [](const PairKey& a, const PairKey& b) {
    if (a.lo != b.lo) return a.lo < b.lo;
    if (a.hi != b.hi) return a.hi < b.hi;
    return a.edge < b.edge;
  });
  std::vector<char> repeat(edges.size(), 0);
  for (size_t i = 1; i < keys.size(); ++i) {
    if (keys[i].lo == keys[i - 1].lo && keys[i].hi == keys[i - 1].hi) {
      repeat[static_cast<size_t>(keys[i].edge)] = 1;
      ++duplicates;
    }
  }
  std::vector<Edge> kept;
  kept.reserve(edges.size());
  for (size_t i = 0; i < edges.size(); ++i) {
    if (!repeat[i]) kept.push_back(edges[i]);
  }
  return kept;
}

/// The edges at each meeting point (in file order) and the walk along them.
class ChainWalker {
 public:
  ChainWalker(const std::vector<Edge>& edges, size_t points) : edges_(edges), used_(edges.size()) {
    offset_.assign(points + 1, 0);
    for (const Edge& e : edges_) {
      ++offset_[static_cast<size_t>(e.from) + 1];
      ++offset_[static_cast<size_t>(e.to) + 1];
    }
    for (size_t k = 0; k < points; ++k) offset_[k + 1] += offset_[k];
    at_.resize(2 * edges_.size());
    std::vector<int32_t> fill(offset_.begin(), offset_.end() - 1);
    for (size_t i = 0; i < edges_.size(); ++i) {
      at_[static_cast<size_t>(fill[static_cast<size_t>(edges_[i].from)]++)] =
          static_cast<int32_t>(i);
      at_[static_cast<size_t>(fill[static_cast<size_t>(edges_[i].to)]++)] = static_cast<int32_t>(i);
    }
  }

  /// At least the number of chains, and less than a third of the edges more: every chain that
  /// does not close on itself without a junction ends twice at a point where one or three or more
  /// edges meet, and one that does holds three edges or more.
  size_t ChainsBound() const {
    size_t ends = 0;
    for (size_t k = 0; k + 1 < offset_.size(); ++k) {
      const int32_t degree = Degree(static_cast<int32_t>(k));
      if (degree != 2) ends += static_cast<size_t>(degree);
    }
    return ends / 2 + edges_.size() / 3;
  }

  /// Appends every chain to out, in the order of their lowest-numbered edge.
  void Walk(const std::vector<TCrossPoint>& vertex, TChains& out) {
    const size_t chains = ChainsBound();
    out.spans.reserve(chains);
    out.points.reserve(edges_.size() + chains);
    for (size_t e = 0; e < edges_.size(); ++e) {
      if (used_[e]) continue;
      Chain(static_cast<int32_t>(e));
      const TChainSpan span{static_cast<int32_t>(out.points.size()),
                            static_cast<int32_t>(path_.size()), path_.front() == path_.back()};
      for (const int32_t k : path_) out.points.push_back(vertex[static_cast<size_t>(k)]);
      out.spans.push_back(span);
    }
  }

 private:
  int32_t Degree(int32_t k) const {
    return offset_[static_cast<size_t>(k) + 1] - offset_[static_cast<size_t>(k)];
  }

  /// Fills path_ with the meeting points of the chain through edge start, start running from its
  /// from to its to.
  void Chain(int32_t start) {
    const Edge& s = edges_[static_cast<size_t>(start)];
    used_[static_cast<size_t>(start)] = 1;
    back_.clear();
    path_.assign(1, s.to);
    if (!Extend(s.to, start, path_)) Extend(s.from, start, back_);
    path_.insert(path_.begin(), s.from);
    path_.insert(path_.begin(), back_.rbegin(), back_.rend());
  }

  /// Walks on from point k, reached through edge came, across points where exactly two edges
  /// meet, appending each point reached to path; true when the walk comes round to came again
  /// (a loop without a junction), false at a point where one or three or more edges meet.
  bool Extend(int32_t k, int32_t came, std::vector<int32_t>& path) {
    const int32_t start = came;
    while (Degree(k) == 2) {
      const size_t o = static_cast<size_t>(offset_[static_cast<size_t>(k)]);
      const int32_t next = at_[o] == came ? at_[o + 1] : at_[o];
      if (next == start) return true;
      used_[static_cast<size_t>(next)] = 1;
      const Edge& e = edges_[static_cast<size_t>(next)];
      k = e.from == k ? e.to : e.from;
      path.push_back(k);
      came = next;
    }
    return false;
  }

  const std::vector<Edge>& edges_;
  std::vector<char> used_;
  std::vector<int32_t> offset_;  // edges at point k: at_[offset_[k] .. offset_[k + 1] - 1]
  std::vector<int32_t> at_;
  std::vector<int32_t> path_;
  std::vector<int32_t> back_;
};

}  // namespace

TChains JoinLines(std::span<const TSelectedLine> lines) {
  TChains out;
  std::vector<TCrossPoint> vertex;
  const std::vector<Edge> edges = WithoutRepeats(KeptEdges(lines, out, vertex), out.duplicates);
  ChainWalker walker(edges, vertex.size());
  walker.Walk(vertex, out);
  return out;
}
