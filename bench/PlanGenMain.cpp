// plan_gen: writes a generated floor plan's wall centre lines as the exchange file of a range
// selection with one picked point, for benchmarks and by-hand runs of the chains.
//   plan_gen OUT [LINES] [SEED]
#include <cstdio>
#include <cstdlib>

#include "PlanGen.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: plan_gen OUT [LINES=100000] [SEED=1]\n");
    return 2;
  }
  const auto lines = static_cast<int32_t>(argc > 2 ? std::atol(argv[2]) : 100000);
  const auto seed = static_cast<uint32_t>(argc > 3 ? std::atol(argv[3]) : 1);
  const TPlan plan = GeneratePlan(lines, seed);
  if (!WritePlanExchangeFile(argv[1], plan)) {
    std::fprintf(stderr, "plan_gen: cannot write %s\n", argv[1]);
    return 1;
  }
  std::printf("%s: %zu lines, picked point %g %g\n", argv[1], plan.lines.size(), plan.pick.x,
              plan.pick.y);
  return 0;
}
