// Program entry: start-up, then the drawing run for a first argument of exactly "1" or "2",
// otherwise the line-set dialog. The drawing run creates no window and loads no toolkit; a second
// argument "1" to "20" chooses its line set for this run only.
#include <cstdint>

#include "DialogRun.h"
#include "Form.h"
#include "Platform.h"

namespace {

/// Run modes 1 and 2: the chamfered lines of the selected set, or of lineSet when it is 1..20,
/// go back to the host. The choice lives in memory only: a drawing run never saves the settings.
int RunDrawingMode(TForm1& form, int32_t pa, int32_t lineSet) {
  if (lineSet != 0) form.LinN = lineSet;
  form.RunGaibuProc(pa);
  return 0;
}

int Run(int argc, char** argv) {
  const int32_t pa = RunModeOf(argc > 1 ? argv[1] : nullptr);
  const std::u16string exePath = Platform::ExePath();
  // Without its own location the program can find neither the exchange nor the settings file.
  if (exePath.empty()) return 0;
  TForm1 form;
  form.StartUp(exePath);
  if (pa == 1 || pa == 2) return RunDrawingMode(form, pa, LineSetOf(argc > 2 ? argv[2] : nullptr));
  return RunDialogMode(form);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (...) {
    // Failures are silent: the exchange file is either untouched or completely rewritten.
    return 0;
  }
}
