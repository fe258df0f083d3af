// Program entry: start-up, then the drawing run for a first argument "1" or "2", the legend of
// the line sets for "legend", otherwise the line-set dialog. The drawing and legend runs create
// no window and load no toolkit; a second argument "1" to "20" chooses the drawing run's line set
// for this run only, and a run that draws nothing says why in the host's error line.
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

/// Tells the drafter why a run drew nothing: the host shows the reply's error line; the full text
/// goes to standard error, and to a message box where the host cannot show it.
void Report(const TRunOutcome& out) {
  const std::u16string text = NothingDrawnText(out.why);
  if (!text.empty()) Platform::WriteStandardError(text);
  if (!text.empty() && NeedsMessageBox(out.why, out.replyWritten)) {
    Platform::ShowMessageBox(DialogLayout::Caption, text);
  }
}

/// Tells the drafter what the sets run wrote: the host shows the reply's line; the report goes to
/// standard error, and to a message box where no host reads the reply.
void Report(const TSetsOutcome& out, bool hostWaits) {
  Platform::WriteStandardError(out.report);
  if (!out.replyWritten || !hostWaits) Platform::ShowMessageBox(DialogLayout::Caption, out.report);
}

int Run(int argc, char** argv) {
  const TRunArguments args = ParseRunArguments(ArgumentTexts(argc, argv));
  const std::u16string exePath = Platform::ExePath();
  // Without its own location the program can find neither the exchange nor the settings file.
  if (exePath.empty()) return 0;
  TForm1 form;
  form.StartUp(exePath);
  if (args.pa == 1 || args.pa == 2) {
    Report(form.RunDrawing(args));
    return 0;
  }
  if (args.pa == AlongRunMode) {
    Report(form.RunAlong(args));
    return 0;
  }
  if (args.pa == SetsRunMode) {
    Report(form.RunSets(args), form.TempFileRead);
    return 0;
  }
  if (args.pa == LegendRunMode) {
    Report(form.RunLegend(args));
    return 0;
  }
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
