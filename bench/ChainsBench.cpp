// Speed of joining selected lines into chains and turning them by the picked point: generated
// floor plans, and the layouts that would make a careless join quadratic (a star through one
// point whose centre ends drift apart in steps below the tolerance, lines end to end on one
// vertical). The fitted growth is printed beside the times. Then the rest of the run along
// selected lines on the same plans, in process: the rows of a wall set queued along the turned
// chains, and the queued reply encoded in the legacy code page.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <numbers>
#include <string_view>
#include <utility>
#include <vector>

#include "ChainOrientation.h"
#include "Context.h"
#include "Geometry.h"
#include "LineChains.h"
#include "LineSets.h"
#include "PlanGen.h"
#include "RowQueue.h"

namespace {

/// n lines from near one point outwards; consecutive centre ends lie 0.6 of the tolerance
/// apart, so that all meet only through one another, across as many slabs of x as lines.
std::vector<TSelectedLine> DriftingStar(int32_t n) {
  std::vector<TSelectedLine> lines;
  for (int32_t k = 0; k < n; ++k) {
    const double angle = 2 * std::numbers::pi * k / n;
    const TCrossPoint near{1000 + k * 0.6 * EpsSame, 2000 + k * 0.3 * EpsSame};
    lines.push_back({near, {1000 + 5000 * std::cos(angle), 2000 + 5000 * std::sin(angle)}});
  }
  return lines;
}

/// n lines end to end on the vertical x = 910.
std::vector<TSelectedLine> OneVertical(int32_t n) {
  std::vector<TSelectedLine> lines;
  for (int32_t k = 0; k < n; ++k) lines.push_back({{910, 455.0 * k}, {910, 455.0 * (k + 1)}});
  return lines;
}

void Join(benchmark::State& state, const std::vector<TSelectedLine>& lines) {
  size_t chains = 0;
  for (auto _ : state) {
    const TChains joined = JoinLines(lines);
    chains = joined.spans.size();
    benchmark::DoNotOptimize(joined.points.data());
  }
  state.SetComplexityN(state.range(0));
  state.counters["chains"] = static_cast<double>(chains);
}

void JoinPlan(benchmark::State& state) {
  Join(state, GeneratePlan(static_cast<int32_t>(state.range(0)), 1).lines);
}

// The copy of the chains that OrientChains takes is part of the time.
void OrientPlan(benchmark::State& state) {
  const TPlan plan = GeneratePlan(static_cast<int32_t>(state.range(0)), 1);
  const TChains joined = JoinLines(plan.lines);
  for (auto _ : state) {
    const TChains turned = OrientChains(joined, plan.pick);
    benchmark::DoNotOptimize(turned.points.data());
  }
  state.SetComplexityN(state.range(0));
}

void JoinDriftingStar(benchmark::State& state) {
  Join(state, DriftingStar(static_cast<int32_t>(state.range(0))));
}

void JoinOneVertical(benchmark::State& state) {
  Join(state, OneVertical(static_cast<int32_t>(state.range(0))));
}

/// The wall set of along_bench: rows at +60 and -60 drawing units, chamfer 10.
TLineTable WallSet() {
  TLineTable set;
  for (const size_t r : {size_t{1}, size_t{2}}) {
    set.pa[r].DrawF = true;
    set.pa[r].Dist = r == 1 ? 60 : -60;
    set.pa[r].Chamfer = 10;
  }
  return set;
}

/// The plan's chains, turned by its picked point, as base lines.
TBaseLines PlanBases(int32_t lines) {
  const TPlan plan = GeneratePlan(lines, 1);
  TChainTable turned = OrientChains(JoinLinesToTable(plan.lines), plan.pick);
  TBaseLines bases;
  bases.points = std::move(turned.points);
  bases.spans = std::move(turned.spans);
  return bases;
}

// The rows' geometry and the lines queued, without the reply's writing.
void RowsPlan(benchmark::State& state) {
  const TBaseLines bases = PlanBases(static_cast<int32_t>(state.range(0)));
  const TLineTable set = WallSet();
  size_t queued = 0;
  for (auto _ : state) {
    TJGdata g;
    TDrawingResult done;
    QueueSetRows(g, set, 1.0, bases, false, done);
    queued = static_cast<size_t>(g.t_MemN);
  }
  state.SetComplexityN(state.range(0));
  state.counters["lines"] = static_cast<double>(queued);
}

// The queued reply written out in the legacy code page, to a sink that only counts.
void ReplyPlan(benchmark::State& state) {
  const TBaseLines bases = PlanBases(static_cast<int32_t>(state.range(0)));
  TJGdata g;
  TDrawingResult done;
  QueueSetRows(g, WallSet(), 1.0, bases, false, done);
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    g.EncodeReply(TextEncoding::Ansi, [&bytes](std::string_view piece) {
      bytes += piece.size();
      return true;
    });
  }
  state.SetComplexityN(state.range(0));
  state.counters["bytes"] = static_cast<double>(bytes);
}

}  // namespace

BENCHMARK(JoinPlan)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(OrientPlan)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(JoinDriftingStar)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(JoinOneVertical)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(RowsPlan)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(ReplyPlan)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
