// Start-up shared by every run mode, the skeleton of the runs that answer the host, the drawing
// run along the picked points, and the paths derived from the executable's location.
#include <filesystem>
#include <new>
#include <string>

#include "Form.h"
#include "RowQueue.h"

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

void TForm1::QueueMultiLine(int32_t count, int32_t lineSet, bool closeEnds,
                            TDrawingResult& result) {
  if (!JG || lineSet < 1 || lineSet > LineSetCount) return;
  TBaseLines picked;
  picked.Add(PickedPoints(JG->IPoints, count));
  TMultiLine ml;
  ml.SetPoints(picked.Base(0));
  result.points = ml.PointCount();
  QueueSetRows(*JG, LinTbl[static_cast<size_t>(lineSet)], LayerScale(*JG), picked, closeEnds,
               result);
}

TDrawingResult TForm1::MakeMultiLine(int32_t count, int32_t lineSet, bool closeEnds) {
  TDrawingResult result;
  try {
    QueueMultiLine(count, lineSet, closeEnds, result);
  } catch (...) {
    // Out of memory while queuing: what was queued stays; nothing more is added.
  }
  return result;
}

TDrawingResult TForm1::RunGaibuProc(int32_t pa, int32_t lineSet, bool closeEnds) {
  if (pa != 1 && pa != 2) return {};
  const auto queue = [&](TJGdata&, TDrawingResult& result) {
    // Run mode 1 uses the first two points, run mode 2 up to the first 99.
    QueueMultiLine(pa == 1 ? 1 : 98, lineSet, closeEnds, result);
  };
  return ReplyRun(queue, nullptr).result;
}

TRunOutcome TForm1::ReplyRun(const std::function<void(TJGdata&, TDrawingResult&)>& queue,
                             const std::function<TDrawingFacts(const TDrawingResult&)>& facts) {
  TRunOutcome out;
  const auto decide = [&facts](const TDrawingResult& result) {
    return facts ? WhyNothingDrawn(facts(result)) : TNothingDrawn{};
  };
  if (!JG) {
    out.why = decide(out.result);
    return out;
  }
  try {
    JG->S_LGrp(JG->CurLGrp);
    JG->S_Lay(JG->CurLay);
    queue(*JG, out.result);
    TDrawingResult assumed = out.result;
    assumed.replyWritten = true;
    out.why = decide(assumed);
    if (out.why.reason != TNothingDrawnReason::None) {
      // The host shows the first error line and ignores the rest; nothing else is sent.
      JG->StopJwwGaibu();
      JG->S_Error(NothingDrawnLine(out.why));
    }
  } catch (...) {
    // The queue is incomplete: leave the host's file as it was rather than send half a reply.
    out.why = decide(out.result);
    return out;
  }
  out.replyWritten = out.result.replyWritten = JG->SaveTempFile(TempFilePath());
  if (!out.replyWritten) out.why = decide(out.result);
  return out;
}

int32_t TForm1::WantedSet(const TRunArguments& args) const {
  return args.setGiven ? args.lineSet : LinN;
}

int32_t TForm1::SetToDraw(const TRunArguments& args) const {
  // A set named by the argument holds for this run only; one that names no set, or an argument
  // that is glued, garbled or means nothing, draws no row: the drafter meant something the run
  // cannot tell.
  const bool understood =
      args.unknownText.empty() && args.slipText.empty() && args.utf8Text.empty();
  return understood ? WantedSet(args) : 0;
}

TRunOutcome TForm1::RunDrawing(const TRunArguments& args) {
  const int32_t lineSet = SetToDraw(args);
  const int32_t count = args.pa == 1 ? 1 : 98;
  const auto queue = [&](TJGdata&, TDrawingResult& result) {
    // Run mode 1 uses the first two points, run mode 2 up to the first 99.
    QueueMultiLine(count, lineSet, args.closeEnds, result);
  };
  const auto facts = [&](const TDrawingResult& result) { return ArgumentFacts(result, args); };
  return ReplyRun(queue, facts);
}

TDrawingFacts TForm1::ArgumentFacts(const TDrawingResult& result, const TRunArguments& args) const {
  TDrawingFacts f = RunFacts(result);
  const int32_t wanted = WantedSet(args);
  f.setGiven = args.setGiven;
  f.lineSet = wanted;
  f.setText = args.setText;
  f.unknownText = args.unknownText;
  f.slipText = args.slipText;
  f.utf8Text = args.utf8Text;
  if (wanted >= 1 && wanted <= LineSetCount) {
    f.setComment = LinTbl[static_cast<size_t>(wanted)].Comment;
  }
  return f;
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
