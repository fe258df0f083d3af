// along_bench: the run along selected lines on a whole floor, as whole processes, start-up and
// exit included. A generated plan of LINES wall centre lines (chains with corners, T and X
// junctions, dead ends and closed rooms; PlanGen.h) is drawn with a wall set of two rows, 60
// drawing units to either side with corners cut by 10, and three commands run in turn on the
// same file, A B C A B C ...:
//   A  `tesuri along`  the run itself
//   B  `jwc reemit`    reads the file and writes every line back: the yardstick of the time
//   C  `tesuri 2`      reads every line into its tables and, with one picked point, draws
//                      nothing: the reader's peak memory, the yardstick of the memory
// Every figure is the median over the runs, and each ratio the median of the ratios run by run,
// so a machine whose speed drifts still gives a fair ratio. The exchange file is put back before
// every run, outside the timed part.
//   along_bench [LINES=100000] [DIR] [RUNS=15]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Form.h"
#include "LineChains.h"
#include "PlanGen.h"
#include "ProcessTiming.h"

namespace fs = std::filesystem;

namespace {

/// The wall set: rows at +60 and -60 drawing units (120 mm walls at full size), chamfer 10, in
/// the host's current colour, line type and width.
constexpr double WallHalf = 60;
constexpr double WallChamfer = 10;

void CopyOver(const fs::path& from, const fs::path& to) {
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Writes the plan of that many lines in a child process, which also says what the plan holds,
/// so that this process stays small: a child's peak memory cannot read below this process's size.
bool WritePlanInChild(const fs::path& file, int32_t lines) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const TPlan plan = GeneratePlan(lines, 1);
    const TChains chains = JoinLines(plan.lines);
    const auto closed = std::count_if(chains.spans.begin(), chains.spans.end(),
                                      [](const TChainSpan& s) { return s.closed; });
    std::printf("plan: %zu lines, %zu chains (%td closed), picked point %g %g\n", plan.lines.size(),
                chains.spans.size(), closed, plan.pick.x, plan.pick.y);
    std::fflush(stdout);
    _exit(WritePlanExchangeFile(file.string(), plan) ? 0 : 1);
  }
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

/// A folder with a copy of tesuri and its settings file: set 1, the wall set, selected.
bool PrepareFolder(const fs::path& folder) {
  fs::create_directories(folder);
  CopyOver(TESURI_EXE, folder / "tesuri");
  TForm1 form;
  form.DatFile = (folder / "tesuri.dat").u16string();
  form.LinN = 1;
  TLineTable& set = form.LinTbl[1];
  set.Comment = u"壁 120（中心線から 60 ずつ、面取り 10）";
  for (const size_t r : {size_t{1}, size_t{2}}) {
    set.pa[r].DrawF = true;
    set.pa[r].Dist = r == 1 ? WallHalf : -WallHalf;
    set.pa[r].Chamfer = WallChamfer;
  }
  return form.SaveDatFile();
}

size_t CountLines(const std::string& text) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

/// One untimed run of each drawing run, to say what it did: along's reply, and that tesuri 2
/// draws nothing.
bool CheckReplies(const fs::path& plan, const fs::path& folder) {
  const fs::path exchange = folder / "JWC_TEMP.TXT";
  CopyOver(plan, exchange);
  if (TimeProcess({(folder / "tesuri").string(), "along"}).status != 0) return false;
  const std::string along = ReadAll(exchange);
  std::printf("tesuri along: a reply of %zu lines, %.1f MiB (the file: %.1f MiB)\n",
              CountLines(along), static_cast<double>(along.size()) / (1024.0 * 1024.0),
              static_cast<double>(fs::file_size(plan)) / (1024.0 * 1024.0));
  CopyOver(plan, exchange);
  if (TimeProcess({(folder / "tesuri").string(), "2"}).status != 0) return false;
  const std::string two = ReadAll(exchange);
  const bool errorOnly = two.rfind("he", 0) == 0 && CountLines(two) == 1;
  std::printf("tesuri 2: %s\n", errorOnly ? "draws nothing (its reply is the error line alone)"
                                          : "drew something: it is no measure of the reader");
  return errorOnly;
}

void Report(const std::vector<std::vector<TProcessRun>>& r) {
  const char* names[] = {"A tesuri along", "B jwc reemit", "C tesuri 2"};
  for (size_t i = 0; i < r.size(); ++i) {
    std::printf("%-16s cpu %7.3f s  wall %7.3f s  peak %6.1f MiB\n", names[i],
                MedianOf(r[i], &TProcessRun::cpu), MedianOf(r[i], &TProcessRun::wall),
                MedianOf(r[i], &TProcessRun::peakMib));
  }
  std::printf("time   A/B  cpu %5.2f  wall %5.2f\n", PairedRatio(r[0], r[1], &TProcessRun::cpu),
              PairedRatio(r[0], r[1], &TProcessRun::wall));
  std::printf("memory A/C  peak %5.2f   (time A/C: cpu %5.2f  wall %5.2f)\n",
              PairedRatio(r[0], r[2], &TProcessRun::peakMib),
              PairedRatio(r[0], r[2], &TProcessRun::cpu),
              PairedRatio(r[0], r[2], &TProcessRun::wall));
  std::printf(
      "(median of %zu runs each; no child's peak reads below this process's size, "
      "%.1f MiB)\n",
      r[0].size(), OwnResidentMib());
}

}  // namespace

int main(int argc, char** argv) {
  const auto lines = static_cast<int32_t>(argc > 1 ? std::atol(argv[1]) : 100000);
  const fs::path dir =
      argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / "tesuri_along_bench";
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 15;
  const fs::path plan = dir / ("plan_" + std::to_string(lines) + ".txt");
  const fs::path folder = dir / "along_run";
  const fs::path reemitted = dir / "reemit.txt";
  fs::create_directories(dir);
  if (!WritePlanInChild(plan, lines) || !PrepareFolder(folder) || !CheckReplies(plan, folder)) {
    std::fprintf(stderr, "along_bench: cannot prepare the runs in %s\n", dir.string().c_str());
    return 1;
  }
  const fs::path exchange = folder / "JWC_TEMP.TXT";
  const auto putBack = [&] { CopyOver(plan, exchange); };
  const auto r =
      RunInTurn("along_bench",
                {{{(folder / "tesuri").string(), "along"}, putBack},
                 {{TESURI_JWC, "reemit", reemitted.string()}, [&] { CopyOver(plan, reemitted); }},
                 {{(folder / "tesuri").string(), "2"}, putBack}},
                runs);
  if (r.empty()) return 1;
  Report(r);
  return 0;
}
