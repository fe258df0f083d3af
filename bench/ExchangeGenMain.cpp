// exchange_gen: writes a large realistic exchange file, for benchmarks and by-hand stress runs.
//   exchange_gen OUT [ENTITIES] [utf8|cp932] [SEED]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ExchangeGen.h"

// Exits with 2 when no output path is given and with 1 when the file cannot be written.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: exchange_gen OUT [ENTITIES=1000000] [utf8|cp932] [SEED=1]\n");
    return 2;
  }
  // Text that is not a number reads as 0, which produces a file with the header only.
  const long long entities = argc > 2 ? std::atoll(argv[2]) : 1000000;
  // Only the exact word "cp932" selects the legacy code page; anything else, "CP932" included,
  // gives UTF-8.
  const bool utf8 = argc <= 3 || std::string_view(argv[3]) != "cp932";
  const auto seed = static_cast<uint32_t>(argc > 4 ? std::atol(argv[4]) : 1);
  ExchangeGenStats stats;
  if (!GenerateExchangeFile(argv[1], entities, utf8, seed, stats)) {
    std::fprintf(stderr, "exchange_gen: cannot write %s\n", argv[1]);
    return 1;
  }
  std::printf("%s: %lld entities, %lld lines, %lld bytes (%s)\n", argv[1],
              static_cast<long long>(stats.entities), static_cast<long long>(stats.lines),
              static_cast<long long>(stats.bytes), utf8 ? "UTF-8 with mark" : "CP932");
  return 0;
}
