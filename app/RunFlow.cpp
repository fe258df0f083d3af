// Start-up shared by both run modes, the drawing run and why it drew nothing, and the paths
// derived from the executable's location.
#include <filesystem>
#include <new>
#include <string>

#include "Form.h"

namespace {

/// Name of the exchange file, beside the executable.
constexpr char16_t TempFileName[] = u"JWC_TEMP.TXT";

bool IsSeparator(char16_t c) {
  // '/' separates everywhere; the platform's own separator ('\' on Windows) as well.
  return c == u'/' || c == static_cast<char16_t>(std::filesystem::path::preferred_separator);
}

/// Position just after the last separator of path, or 0.
size_t NameStart(std::u16string_view path) {
  for (size_t k = path.size(); k > 0; --k) {
    if (IsSeparator(path[k - 1])) return k;
  }
  return 0;
}

}  // namespace

std::u16string ExeDirOf(std::u16string_view exePath) {
  return std::u16string(exePath.substr(0, NameStart(exePath)));
}

std::u16string DatFileOf(std::u16string_view exePath) {
  const size_t nameStart = NameStart(exePath);
  const size_t dot = exePath.rfind(u'.');
  const size_t stemEnd =
      (dot != std::u16string_view::npos && dot >= nameStart) ? dot : exePath.size();
  return std::u16string(exePath.substr(0, stemEnd)) + u".dat";
}

std::u16string TForm1::TempFilePath() const { return ExeDir + TempFileName; }

void TForm1::StartUp(const std::u16string& exePath) {
  try {
    ExeDir = ExeDirOf(exePath);
    DatFile = DatFileOf(exePath);
    DatFileRead = OpenDatFile();
    OKflag = false;
    JG = std::make_unique<TJGdata>();
    TempFileRead = JG->OpenTempFile(TempFilePath());
    JG->S_Init();
  } catch (...) {
    // Out of memory: no context, so neither run mode touches the exchange file.
    JG.reset();
  }
}

TDrawingResult TForm1::RunGaibuProc(int32_t pa, int32_t lineSet, bool closeEnds) {
  TDrawingResult result;
  if (!JG || (pa != 1 && pa != 2)) return result;
  try {
    JG->S_LGrp(JG->CurLGrp);
    JG->S_Lay(JG->CurLay);
    // Run mode 1 uses the first two points, run mode 2 up to the first 99.
    QueueMultiLine(pa == 1 ? 1 : 98, lineSet, closeEnds, result);
  } catch (...) {
    // The queue is incomplete: leave the host's file as it was rather than send half a reply.
    return result;
  }
  result.replyWritten = JG->SaveTempFile(TempFilePath());
  return result;
}

TNothingDrawn TForm1::RunDrawing(const TRunArguments& args) {
  // A set named by the argument holds for this run only; one that names no set, or an argument
  // that means nothing, draws no row: the drafter meant something the run cannot tell.
  const int32_t wanted = args.setGiven ? args.lineSet : LinN;
  const int32_t lineSet = args.unknownText.empty() ? wanted : 0;
  const TDrawingResult result = RunGaibuProc(args.pa, lineSet, args.closeEnds);
  TDrawingFacts facts = RunFacts(result);
  facts.setGiven = args.setGiven;
  facts.lineSet = wanted;
  facts.setText = args.setText;
  facts.unknownText = args.unknownText;
  if (wanted >= 1 && wanted <= LineSetCount) {
    facts.setComment = LinTbl[static_cast<size_t>(wanted)].Comment;
  }
  return WhyNothingDrawn(facts);
}

TDrawingFacts TForm1::RunFacts(const TDrawingResult& result) const {
  TDrawingFacts facts;
  facts.exchangeRead = TempFileRead;
  facts.exchangePath = TempFilePath();
  facts.settingsRead = DatFileRead;
  facts.settingsPath = DatFile;
  facts.rowsOn = result.rowsOn;
  facts.points = result.points;
  facts.segments = result.segments;
  facts.replyWritten = result.replyWritten;
  return facts;
}
