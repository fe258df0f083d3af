// Whole-process timing for the benchmarks: a program run as a child process and measured from
// outside (wall clock, the child's own CPU accounting and peak memory), and commands run in turn
// so that ratios are taken pair by pair. POSIX only (fork, exec, wait4).
#pragma once

#include <functional>
#include <string>
#include <vector>

/// One finished run: wall and CPU (user + system) seconds, peak resident memory in MiB.
struct TProcessRun {
  double wall = 0.0;
  double cpu = 0.0;
  double peakMib = 0.0;
  int status = 0;  ///< exit status; -1 when it did not exit normally or could not start
};

/// Runs args (args[0] a path) as a child process with its standard output and standard error
/// thrown away, and measures it. The child's peak memory cannot read below this process's own
/// resident size at the fork.
TProcessRun TimeProcess(const std::vector<std::string>& args);

/// The median of v (the upper one of an even count); 0 for none.
double Median(std::vector<double> v);

/// A command of a comparison and what must be done, untimed, before each of its runs.
struct TTimedCommand {
  std::vector<std::string> args;
  std::function<void()> prepare = [] {};
};

/// Runs the commands in turn (A B C A B C ...), runs times each after one warm-up that is not
/// counted; result[i][k] is command i's k-th run. Empty when a run failed (after saying which).
std::vector<std::vector<TProcessRun>> RunInTurn(const char* what,
                                                const std::vector<TTimedCommand>& commands,
                                                int runs);

/// The median of the per-run ratios a[k].*f / b[k].*f of two commands' runs taken in turn.
double PairedRatio(const std::vector<TProcessRun>& a, const std::vector<TProcessRun>& b,
                   double TProcessRun::*f);

/// The median of one figure over runs.
double MedianOf(const std::vector<TProcessRun>& runs, double TProcessRun::*f);

/// This process's resident memory now, in MiB (Linux; elsewhere its peak so far): the floor below
/// which the peak of a child forked now cannot read.
double OwnResidentMib();
