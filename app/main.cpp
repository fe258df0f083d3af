// Program entry: start-up, then the drawing run for a first argument "1" or "2", the legend of
// the line sets for "legend", otherwise the line-set dialog. The drawing and legend runs create
// no window and load no toolkit when they draw; a second argument "1" to "20" chooses the
// drawing run's line set for this run only, and a run that draws nothing says why.
#include <string>
#include <vector>

#include "Arguments.h"
#include "DialogLayout.h"
#include "DialogRun.h"
#include "Form.h"
#include "Platform.h"
#include "Utf.h"

namespace {

/// The program's arguments after its name, as text.
std::vector<std::u16string> ArgumentTexts(int argc, char** argv) {
  const std::vector<std::string> utf8 = Platform::Utf8Arguments(argc, argv);
  std::vector<std::u16string> args;
  for (size_t k = 1; k < utf8.size(); ++k) args.push_back(Utf8ToUtf16(utf8[k]));
  return args;
}

/// Run modes 1 and 2: the chamfered lines go back to the host, and a run that drew nothing
/// tells the drafter why once the reply is written (the host waits until the box is closed).
int RunDrawingMode(TForm1& form, const TRunArguments& args) {
  const TNothingDrawn why = form.RunDrawing(args);
  if (why.reason != TNothingDrawnReason::None) {
    Platform::TellUser(DialogLayout::Caption, NothingDrawnText(why));
  }
  return 0;
}

/// The legend run: the legend goes back to the host, and one that drew nothing says why.
int RunLegendMode(TForm1& form, const TRunArguments& args) {
  const TNothingDrawn why = form.RunLegend(args);
  if (why.reason != TNothingDrawnReason::None) {
    Platform::TellUser(DialogLayout::Caption, NothingDrawnText(why));
  }
  return 0;
}

int Run(int argc, char** argv) {
  const TRunArguments args = ParseRunArguments(ArgumentTexts(argc, argv));
  const std::u16string exePath = Platform::ExePath();
  // Without its own location the program can find neither the exchange nor the settings file.
  if (exePath.empty()) return 0;
  TForm1 form;
  form.StartUp(exePath);
  if (args.pa == 1 || args.pa == 2) return RunDrawingMode(form, args);
  if (args.pa == LegendRunMode) return RunLegendMode(form, args);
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
