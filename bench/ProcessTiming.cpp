// Whole-process timing: fork, exec and wait4 with the child's own resource accounting, and
// commands run in turn with their figures paired run by run.
#include "ProcessTiming.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

double Seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

/// ru_maxrss is in KiB on Linux.
double Mib(long kib) { return static_cast<double>(kib) / 1024.0; }

}  // namespace

TProcessRun TimeProcess(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  // execv finds the end of the argument list by this null pointer. The other entries point into
  // args, which outlives the child's start.
  argv.push_back(nullptr);
  TProcessRun r;
  std::fflush(nullptr);  // or the child would write out what this process has buffered
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    // _exit skips the exit handlers and stdio flushing the child inherited from this process. 126
    // and 127 reach the caller as ordinary non-zero statuses.
    if (null < 0 || dup2(null, STDOUT_FILENO) < 0 || dup2(null, STDERR_FILENO) < 0) _exit(126);
    execv(argv[0], argv.data());
    _exit(127);
  }
  rusage ru{};
  int status = 0;
  // wait4 reports the usage of this one child, where RUSAGE_CHILDREN would add up all those waited
  // for. After a failed fork the wait is skipped and ru stays zero.
  if (pid < 0 || wait4(pid, &status, 0, &ru) != pid) status = -1;
  r.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  r.cpu = Seconds(ru.ru_utime) + Seconds(ru.ru_stime);
  r.peakMib = Mib(ru.ru_maxrss);
  r.status = status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  // Four values give index 2, the third smallest.
  return v.empty() ? 0.0 : v[v.size() / 2];
}

std::vector<std::vector<TProcessRun>> RunInTurn(const char* what,
                                                const std::vector<TTimedCommand>& commands,
                                                int runs) {
  std::vector<std::vector<TProcessRun>> result(commands.size());
  // Round -1 is the warm-up: runs = 7 makes 8 rounds and keeps 7.
  for (int k = -1; k < runs; ++k) {
    for (size_t i = 0; i < commands.size(); ++i) {
      commands[i].prepare();
      const TProcessRun run = TimeProcess(commands[i].args);
      if (run.status != 0) {
        std::printf("%s: a run of %s failed (exit %d)\n", what, commands[i].args[0].c_str(),
                    run.status);
        // Dropping everything keeps the lists equally long, so index k means the same round in
        // each.
        return {};
      }
      if (k >= 0) result[i].push_back(run);
    }
  }
  return result;
}

double PairedRatio(const std::vector<TProcessRun>& a, const std::vector<TProcessRun>& b,
                   double TProcessRun::*f) {
  std::vector<double> ratios;
  for (size_t k = 0; k < a.size() && k < b.size(); ++k) {
    // The floor keeps a figure of 0 in b from dividing by zero: 0.004 against 0 gives 4000.
    ratios.push_back(a[k].*f / std::max(b[k].*f, 1e-6));
  }
  return Median(ratios);
}

double MedianOf(const std::vector<TProcessRun>& runs, double TProcessRun::*f) {
  std::vector<double> xs;
  for (const TProcessRun& r : runs) xs.push_back(r.*f);
  return Median(xs);
}

double OwnResidentMib() {
  // statm: total and resident size in pages.
  long total = 0;
  long resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    const bool read = std::fscanf(f, "%ld %ld", &total, &resident) == 2;
    std::fclose(f);
    // Pages times KiB per page: 25600 pages of 4096 bytes are 102400 KiB, so 100 MiB.
    if (read) return Mib(resident * (sysconf(_SC_PAGESIZE) / 1024));
  }
  // Reached when statm cannot be opened or parsed.
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return Mib(ru.ru_maxrss);
}
