// The run that writes the per-set batch files beside tesuri.exe (tesuri-sets.bat), and their
// update after every ＯＫ that saves the settings once such files exist: what was written goes to
// the host's notice line, what failed to its error line, the whole report to standard error.
#include <string>

#include "Form.h"
#include "SetBatchMessages.h"

TSetsOutcome TForm1::RunSets(const TRunArguments& args) {
  TSetsOutcome out;
  // An argument that means nothing, or no settings: the reasons a drawing run gives, in a sets
  // run's words.
  TDrawingFacts facts = RunFacts(TDrawingResult{});
  facts.run = TRunKind::Sets;
  facts.unknownText = args.unknownText;
  facts.utf8Text = args.utf8Text;
  facts.exchangeRead = true;  // no host data is needed: a missing file only moves the message
  const TNothingDrawn why = WhyNothingDrawn(facts);
  if (why.reason == TNothingDrawnReason::Utf8Batch ||
      why.reason == TNothingDrawnReason::UnknownArgument ||
      why.reason == TNothingDrawnReason::NoSettingsFile) {
    out.error = true;
    out.line = NothingDrawnLine(why);
    out.report = NothingDrawnText(why);
  } else {
    const TSetBatchResult result = UpdateSetBatchFiles(ExeDir, LinTbl);
    out.report = SetBatchReport(result);
    const std::u16string failed = SetBatchError(result);
    const bool none = result.written.empty() && result.current.empty();
    out.error = !failed.empty() || none;
    out.line = !failed.empty() ? failed : SetBatchNotice(result);
  }
  if (!JG) return out;
  try {
    // The reply is this one line: the host shows an error line as an error and a notice line as a
    // notice, and draws nothing.
    JG->StopJwwGaibu();
    if (out.error) {
      JG->S_Error(out.line);
    } else {
      JG->S_Comment(out.line);
    }
    out.replyWritten = JG->SaveTempFile(TempFilePath());
  } catch (...) {
    out.replyWritten = false;
  }
  return out;
}

std::optional<TSetBatchResult> TForm1::RefreshSetBatchFiles() {
  if (!SetBatchFilesExist(ExeDir)) return std::nullopt;
  return UpdateSetBatchFiles(ExeDir, LinTbl);
}
