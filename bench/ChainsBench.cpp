// Speed of joining selected lines into chains and turning them by the picked point: generated
// floor plans, and the layouts that would make a careless join quadratic (a star through one
// point whose centre ends drift apart in steps below the tolerance, lines end to end on one
// vertical). The fitted growth is printed beside the times.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "ChainOrientation.h"
#include "Geometry.h"
#include "LineChains.h"
#include "PlanGen.h"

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
