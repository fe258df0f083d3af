// process_bench: whole-process comparisons of Tesuri's drawing run and `jwc reemit` with the
// minimal program (minimal_io) on the same files, start-up and exit included:
//   reemit    `jwc reemit FILE` against `minimal_io rewrite FILE` on a file of ENTITIES
//             entities that re-emission leaves unchanged, so every run reads and writes the same
//   read      `tesuri 2` with that many entities in JWC_TEMP.TXT against `minimal_io read`
//   small     `tesuri 2` on a three-point JWC_TEMP.TXT against `minimal_io copy` of it
//   dump      `jwc dump FILE` (its JSON thrown away) against `tesuri 2` reading the same file:
//             the dump's peak memory beside the reader's
// each in UTF-8 with mark and in CP932 (small and dump: UTF-8 only). The two commands run in turn,
// A B A B ...; every figure is the median over the runs, and the ratio the median of the ratios
// pair by pair, so a machine whose speed drifts still gives a fair ratio. A file that a run
// rewrites is put back before the next run, outside the timed part.
//   process_bench [ENTITIES=1000000] [DIR] [RUNS=7]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ExchangeGen.h"
#include "ProcessTiming.h"

namespace fs = std::filesystem;

namespace {

/// Runs a and b in turn, runs times each after one warm-up, and prints the medians.
void Compare(const char* what, double fileMib, const TTimedCommand& a, const TTimedCommand& b,
             int runs) {
  const auto both = RunInTurn(what, {a, b}, runs);
  if (both.empty()) return;
  const auto line = [&](const char* label, const char* side, const std::vector<TProcessRun>& v) {
    const double peak = MedianOf(v, &TProcessRun::peakMib);
    std::printf("%-30s %s cpu %7.3f s  wall %7.3f s  peak %7.1f MiB", label, side,
                MedianOf(v, &TProcessRun::cpu), MedianOf(v, &TProcessRun::wall), peak);
    if (fileMib >= 1.0) std::printf(" (%4.2f x the file)", peak / fileMib);
    std::printf("\n");
  };
  line(what, "A", both[0]);
  line("", "B", both[1]);
  std::printf("%-30s A/B cpu %5.2f  wall %5.2f  peak %5.2f  (median of %zu pairs)\n", "",
              PairedRatio(both[0], both[1], &TProcessRun::cpu),
              PairedRatio(both[0], both[1], &TProcessRun::wall),
              PairedRatio(both[0], both[1], &TProcessRun::peakMib), both[0].size());
  std::fflush(stdout);
}

void CopyOver(const fs::path& from, const fs::path& to) {
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

double FileMib(const fs::path& p) {
  return static_cast<double>(fs::file_size(p)) / (1024.0 * 1024.0);
}

/// The generated file of that many entities in DIR, written once.
fs::path Generated(const fs::path& dir, long long entities, bool utf8) {
  const fs::path file =
      dir / ("bench_" + std::to_string(entities) + (utf8 ? "_utf8.txt" : "_cp932.txt"));
  ExchangeGenStats stats;
  if (!fs::exists(file) && !GenerateExchangeFile(file.string(), entities, utf8, 1, stats)) {
    std::fprintf(stderr, "process_bench: cannot write %s\n", file.string().c_str());
    std::exit(1);
  }
  return file;
}

/// A copy of the generated file that re-emission leaves byte for byte as it is: the generated
/// file re-emitted twice (the first pass drops the header and merges attribute lines).
fs::path ReemitFixpoint(const fs::path& generated, const std::string& name) {
  const fs::path file = generated.parent_path() / name;
  if (fs::exists(file)) return file;
  CopyOver(generated, file);
  for (int pass = 0; pass < 2; ++pass) {
    if (TimeProcess({TESURI_JWC, "reemit", file.string()}).status != 0) {
      std::fprintf(stderr, "process_bench: jwc reemit failed on %s\n", file.string().c_str());
      std::exit(1);
    }
  }
  return file;
}

void ReemitComparison(const fs::path& generated, bool utf8, int runs) {
  const std::string enc = utf8 ? "utf8" : "cp932";
  const fs::path a = ReemitFixpoint(generated, "reemit_" + enc + "_a.txt");
  const fs::path b = generated.parent_path() / ("reemit_" + enc + "_b.txt");
  CopyOver(a, b);
  Compare(utf8 ? "jwc reemit, UTF-8" : "jwc reemit, CP932", FileMib(a),
          {{TESURI_JWC, "reemit", a.string()}}, {{TESURI_MINIMAL_IO, "rewrite", b.string()}}, runs);
}

/// A folder holding a copy of tesuri and nothing else, so no settings file is found.
fs::path DrawingFolder(const fs::path& dir) {
  const fs::path folder = dir / "drawing_run";
  fs::create_directories(folder);
  fs::remove(folder / "tesuri.dat");
  CopyOver(TESURI_EXE, folder / "tesuri");
  return folder;
}

void ReadComparison(const fs::path& generated, const fs::path& folder, bool utf8, int runs) {
  const fs::path exchange = folder / "JWC_TEMP.TXT";
  Compare(utf8 ? "tesuri 2, 1M entities, UTF-8" : "tesuri 2, 1M entities, CP932",
          FileMib(generated),
          {{(folder / "tesuri").string(), "2"}, [&] { CopyOver(generated, exchange); }},
          {{TESURI_MINIMAL_IO, "read", generated.string()}}, runs);
}

void DumpComparison(const fs::path& generated, const fs::path& folder, int runs) {
  const fs::path exchange = folder / "JWC_TEMP.TXT";
  Compare("jwc dump, against the reader", FileMib(generated),
          {{TESURI_JWC, "dump", generated.string()}},
          {{(folder / "tesuri").string(), "2"}, [&] { CopyOver(generated, exchange); }}, runs);
}

void SmallComparison(const fs::path& dir, const fs::path& folder, int runs) {
  const fs::path small = dir / "small_exchange.txt";
  {
    std::FILE* f = std::fopen(small.string().c_str(), "wb");
    if (f == nullptr) std::exit(1);
    std::fputs("hp1 0 3000\r\nhp2 0 0\r\nhp3 4000 0\r\n", f);
    std::fclose(f);
  }
  const fs::path exchange = folder / "JWC_TEMP.TXT";
  const fs::path copy = dir / "small_copy.txt";
  // A run this short is timed in wall seconds; many pairs even out the scheduler's noise.
  Compare("tesuri 2, three points", FileMib(small),
          {{(folder / "tesuri").string(), "2"}, [&] { CopyOver(small, exchange); }},
          {{TESURI_MINIMAL_IO, "copy", copy.string()}, [&] { CopyOver(small, copy); }},
          std::max(runs * 10, 50));
}

}  // namespace

int main(int argc, char** argv) {
  const long long entities = argc > 1 ? std::atoll(argv[1]) : 1000000;
  const fs::path dir = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / "tesuri_bench";
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 7;
  fs::create_directories(dir);
  std::printf("A: Tesuri, B: minimal_io; CPU = user + system seconds; %lld entities, %d runs\n",
              entities, runs);
  const fs::path folder = DrawingFolder(dir);
  for (const bool utf8 : {true, false}) {
    const fs::path generated = Generated(dir, entities, utf8);
    ReemitComparison(generated, utf8, runs);
    ReadComparison(generated, folder, utf8, runs);
  }
  SmallComparison(dir, folder, runs);
  DumpComparison(Generated(dir, entities, true), folder, runs);
  return 0;
}
