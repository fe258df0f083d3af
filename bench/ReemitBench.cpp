// Re-emission speed: S_EntAll against S_EntAllp on a drawing of 200,000 lines in 20,000
// polylines, built in memory so that no file IO is measured. S_EntAllp's curve pass must stay
// linear, so both should take about the same time.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "Context.h"

namespace {

constexpr int32_t kCurves = 20000;
constexpr int32_t kLinesPerCurve = 10;
constexpr int kRuns = 5;

/// Lines of kCurves polylines. Contiguous: each curve's lines follow one another, as the reader
/// stores them. Interleaved: line j of every curve before line j + 1 of any, so every curve
/// spans the whole order table.
void BuildDrawing(TJGdata& g, bool interleaved) {
  const int32_t n = kCurves * kLinesPerCurve;
  for (int32_t k = 0; k < n; ++k) {
    const int32_t curve = interleaved ? k % kCurves : k / kLinesPerCurve;
    const int32_t step = interleaved ? k / kCurves : k % kLinesPerCurve;
    const double x = curve * 10.0 + step;
    g.A_Line(x, step, x + 1, step + 0.5);
    g.EntLine[static_cast<size_t>(g.EntLineN - 1)].CrvNo = curve + 1;
  }
}

/// Wall time of one re-emission into an empty queue, in milliseconds.
double RunMs(TJGdata& g, bool polylines) {
  g.StopJwwGaibu();
  g.S_Init();
  const auto t0 = std::chrono::steady_clock::now();
  if (polylines) {
    g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  } else {
    g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  }
  const auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

void Report(const char* layout, bool interleaved) {
  TJGdata g;
  BuildDrawing(g, interleaved);
  // One round unmeasured, so that both start from a warm heap; then the best of kRuns rounds,
  // the two routines alternating.
  RunMs(g, false);
  RunMs(g, true);
  double all = 1e300;
  double allp = 1e300;
  int32_t allLines = 0;
  int32_t allpLines = 0;
  for (int run = 0; run < kRuns; ++run) {
    all = std::min(all, RunMs(g, false));
    allLines = g.t_MemN;
    allp = std::min(allp, RunMs(g, true));
    allpLines = g.t_MemN;
  }
  std::printf(
      "%-12s %7d lines in %5d curves: S_EntAll %8.1f ms (%d lines queued), "
      "S_EntAllp %8.1f ms (%d lines queued), ratio %.2f\n",
      layout, g.EntLineN, kCurves, all, allLines, allp, allpLines, allp / all);
}

}  // namespace

int main() {
  Report("contiguous", false);
  Report("interleaved", true);
  return 0;
}
