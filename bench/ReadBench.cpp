// read_bench: throughput and peak memory of reading an exchange file, beside baselines that only
// load the lines ("load") or load, split on blanks and convert every field to a number
// ("minimal"), so the reader's own cost shows.
//   read_bench [ENTITIES=1000000] [DIR]      generates both encodings in DIR (once) and runs
//                                            every mode, each in a fresh process
//   read_bench --mode MODE --file FILE       one measurement (MODE: load, minimal, split, read)
// The "read/thp" rows run the reader with glibc's huge pages for large blocks
// (GLIBC_TUNABLES=glibc.malloc.hugetlb=1), to show the share of first-touch page faults.
// Each measurement is one run in a fresh process, as the tool reads one file per process (a
// second run in the same process would reuse a warm heap). CPU time (user + system) is the
// figure to trust on a machine shared with other work.
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>

#include "Context.h"
#include "ExchangeGen.h"
#include "FieldSplitter.h"
#include "Number.h"
#include "TextFile.h"
#include "Utf.h"

namespace {

constexpr int Repeats = 3;

/// A field of /proc/self/status in kB ("VmHWM", "VmRSS"); 0 when it cannot be read.
long StatusKb(std::string_view key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, key.size(), key) == 0 && line.size() > key.size() &&
        line[key.size()] == ':') {
      return std::atol(line.c_str() + key.size() + 1);
    }
  }
  return 0;
}

/// User plus system CPU time of the process so far, in seconds.
double CpuSeconds() {
  struct rusage ru {};
  getrusage(RUSAGE_SELF, &ru);
  const auto sec = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return sec(ru.ru_utime) + sec(ru.ru_stime);
}

/// The "load" baseline: decoding and line splitting only.
double RunLoad(const std::u16string& fn) {
  TextEncoding enc;
  size_t units = 0;
  StreamTextLines(fn, enc, [&](std::u16string_view line) { units += line.size(); });
  return static_cast<double>(units);
}

/// The "minimal" baseline: decode, split on blanks into views, convert every field.
double RunMinimal(const std::u16string& fn) {
  TextEncoding enc;
  double sum = 0.0;
  StreamTextLines(fn, enc, [&](std::u16string_view line) {
    size_t k = 0;
    while (k < line.size()) {
      while (k < line.size() && (line[k] == u' ' || line[k] == u'\t')) ++k;
      const size_t start = k;
      while (k < line.size() && line[k] != u' ' && line[k] != u'\t') ++k;
      if (k > start) sum += TextToFloat(line.substr(start, k - start));
    }
  });
  return sum;
}

/// Decode plus the reader's own splitter, without dispatch.
double RunSplit(const std::u16string& fn) {
  TextEncoding enc;
  JwwRead::FieldSplitter split;
  double fields = 0.0;
  StreamTextLines(fn, enc, [&](std::u16string_view line) { fields += split.Split(line); });
  return fields;
}

/// Heap bytes of a text beyond the record: none while it fits the string itself.
size_t TextHeapBytes(const std::u16string& s) {
  const size_t inPlace = (sizeof(std::u16string) - 2 * sizeof(size_t)) / sizeof(char16_t) - 1;
  return s.capacity() > inPlace ? (s.capacity() + 1) * sizeof(char16_t) : 0;
}

template <class Rec>
size_t RecordBytes(int32_t count) {
  return static_cast<size_t>(count) * sizeof(Rec);
}

/// What the file fills: the records of every table and the order table, and the texts the
/// records hold on the heap.
size_t TableBytes(const TJGdata& g) {
  size_t bytes = RecordBytes<TJwwEntNo>(g.EntN) + RecordBytes<TJwwEntLine>(g.EntLineN) +
                 RecordBytes<TJwwEntCircle>(g.EntCircN) + RecordBytes<TJwwEntArc>(g.EntArcN) +
                 RecordBytes<TJwwEntText>(g.EntTextN) + RecordBytes<TJwwEntPnt>(g.EntPntN) +
                 RecordBytes<TJwwEntMark>(g.EntMarkN) + RecordBytes<TJwwEntDim>(g.EntDimN) +
                 RecordBytes<TJwwEntBlk>(g.EntBlkN) + RecordBytes<TJwwEntSld2>(g.EntSld2N) +
                 RecordBytes<TJwwEntSld3>(g.EntSld3N) + RecordBytes<TJwwEntSld4>(g.EntSld4N) +
                 RecordBytes<TJwwEntSldC>(g.EntSldCN) + RecordBytes<TJwwEntSldC>(g.EntSldEN) +
                 RecordBytes<TJwwEntSldD>(g.EntSldON) + RecordBytes<TJwwEntSldD>(g.EntSldGN);
  for (int32_t k = 0; k < g.EntTextN; ++k) {
    const TJwwEntText& t = g.EntText[static_cast<size_t>(k)];
    bytes += TextHeapBytes(t.fo) + TextHeapBytes(t.st);
  }
  for (int32_t k = 0; k < g.EntDimN; ++k) {
    const TJwwEntText& t = g.EntDim[static_cast<size_t>(k)].txt;
    bytes += TextHeapBytes(t.fo) + TextHeapBytes(t.st);
  }
  for (int32_t k = 0; k < g.EntBlkN; ++k) {
    bytes += TextHeapBytes(g.EntBlk[static_cast<size_t>(k)].nam);
  }
  return bytes;
}

/// MiB of the tables of the last read, for the peak's ratio to them.
double tablesMib = 0.0;

/// The whole reader.
double RunRead(const std::u16string& fn) {
  TJGdata g;
  g.OpenTempFile(fn);
  tablesMib = static_cast<double>(TableBytes(g)) / (1024.0 * 1024.0);
  return g.EntN;
}

int Measure(std::string_view mode, const std::string& file) {
  double (*run)(const std::u16string&) = mode == "load"      ? RunLoad
                                         : mode == "minimal" ? RunMinimal
                                         : mode == "split"   ? RunSplit
                                         : mode == "read"    ? RunRead
                                                             : nullptr;
  if (run == nullptr) return 2;
  const std::u16string fn = Utf8ToUtf16(file);
  const double mb = static_cast<double>(std::filesystem::file_size(file)) / (1024.0 * 1024.0);
  const long rssBefore = StatusKb("VmRSS");
  const double cpu0 = CpuSeconds();
  const auto t0 = std::chrono::steady_clock::now();
  const double result = run(fn);
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - t0;
  const double cpu = CpuSeconds() - cpu0;
  const double peakMb = static_cast<double>(StatusKb("VmHWM")) / 1024.0;
  std::printf(
      "%-8s %6.1f MiB  wall %6.3f s %6.1f MiB/s  cpu %6.3f s %6.1f MiB/s  peak RSS %6.1f MiB "
      "(%.2fx file, %.1f MiB before)  result %.0f",
      std::string(mode).c_str(), mb, wall.count(), mb / wall.count(), cpu, mb / cpu, peakMb,
      peakMb / mb, static_cast<double>(rssBefore) / 1024.0, result);
  if (tablesMib > 0.0) {
    std::printf("  tables %.1f MiB (%.2fx file), peak %.3fx tables", tablesMib, tablesMib / mb,
                peakMb / tablesMib);
  }
  std::printf("\n");
  return 0;
}

int RunAll(const char* self, long long entities, const std::string& dir) {
  for (const bool utf8 : {true, false}) {
    const std::string file =
        dir + "/bench_" + std::to_string(entities) + (utf8 ? "_utf8.txt" : "_cp932.txt");
    if (!std::filesystem::exists(file)) {
      ExchangeGenStats stats;
      if (!GenerateExchangeFile(file, entities, utf8, 1, stats)) {
        std::fprintf(stderr, "read_bench: cannot write %s\n", file.c_str());
        return 1;
      }
    }
    std::printf("%s (%s, %lld entities), %d fresh processes per mode:\n", file.c_str(),
                utf8 ? "UTF-8 with mark" : "CP932", entities, Repeats);
    std::fflush(stdout);
    // The last row lets glibc back large blocks with transparent huge pages, which shows how
    // much of the reader's time goes to first-touch page faults of its tables.
    const std::array<std::pair<const char*, const char*>, 5> runs = {{
        {"", "load"},
        {"", "minimal"},
        {"", "split"},
        {"", "read"},
        {"GLIBC_TUNABLES=glibc.malloc.hugetlb=1 ", "read"},
    }};
    for (const auto& [env, mode] : runs) {
      const std::string cmd =
          std::string(env) + "\"" + self + "\" --mode " + mode + " --file \"" + file + "\"";
      for (int r = 0; r < Repeats; ++r) {
        if (std::system(cmd.c_str()) != 0) return 1;
      }
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 5 && std::string_view(argv[1]) == "--mode" && std::string_view(argv[3]) == "--file") {
    return Measure(argv[2], argv[4]);
  }
  const long long entities = argc > 1 ? std::atoll(argv[1]) : 1000000;
  const std::string dir = argc > 2 ? argv[2] : std::filesystem::temp_directory_path().string();
  return RunAll(argv[0], entities, dir);
}
