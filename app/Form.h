// TForm1: the main form's data and the run flow of Tesuri: the twenty line sets and their settings
// file (LineSets.cpp), the chamfered multi-line construction (MultiLine.cpp), start-up and the
// drawing run (RunFlow.cpp), the legend run (LegendRun.cpp). Toolkit-free: the dialog's widgets
// live in app/ui/ and only mirror this data through the dialog model (DialogModel.h).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Arguments.h"
#include "Context.h"
#include "LineSets.h"
#include "MultiLine.h"
#include "NothingDrawn.h"
#include "Platform.h"
#include "RowQueue.h"
#include "SetBatchFiles.h"

/// What a run that answers the host came to: what it did, why nothing was drawn (reason None
/// when something was), and whether the reply reached the exchange file.
struct TRunOutcome {
  TDrawingResult result;
  TNothingDrawn why;
  bool replyWritten = false;
};

/// What the run that writes the per-set batch files came to.
struct TSetsOutcome {
  bool error = false;         ///< nothing was written, or a file could not be written or removed
  std::u16string line;        ///< the one line the host shows: an error or, else, a notice
  std::u16string report;      ///< the whole report, lines separated by LF
  bool replyWritten = false;  ///< the reply reached the exchange file
};

/// The main form's data and run flow.
class TForm1 {
 public:
  std::u16string ExeDir;   ///< folder of the executable, with its trailing separator
  std::u16string DatFile;  ///< the executable's full path with ".dat" as its extension
  bool OKflag = false;     ///< the dialog was left with OK
  int32_t Fmx = 50;        ///< window left, screen pixels
  int32_t Fmy = 50;        ///< window top, screen pixels
  int32_t LinN = 1;        ///< selected line set, 1..20
  std::array<TLineTable, LineSetCount + 1> LinTbl{};  ///< sets 1..20 (entry 0 unused)
  std::unique_ptr<TJGdata> JG;                        ///< the drawing context
  bool DatFileRead = false;                           ///< start-up read the settings file
  bool TempFileRead = false;                          ///< start-up read the exchange file

  /// Start-up shared by both run modes: paths from exePath, settings loaded, a new drawing
  /// context that has read ExeDir + "JWC_TEMP.TXT" (when there is one), writer reset; whether
  /// each file was read goes to DatFileRead and TempFileRead. Without a context afterwards only
  /// when memory ran out.
  void StartUp(const std::u16string& exePath);
  /// Defaults, then whatever DatFile holds (a short file keeps the defaults of the lines it
  /// lacks); never fails. True when a file was read, false when it was missing or unreadable and
  /// the defaults stand.
  bool OpenDatFile();
  /// Writes Fmx, Fmy, LinN and all sets to DatFile through a temporary file
  /// (Platform::ReplaceFileAtomically: a link is saved through to its target, a read-only file is
  /// not replaced); true on success. On failure the previous file stays as it was, and why (when
  /// given) receives the reason. A line break in a comment is saved as a blank.
  bool SaveDatFile(Platform::ReplaceFailure* why = nullptr);
  /// Queues the chamfered offset lines of set lineSet through at most count + 1 indicated points;
  /// what it took and queued. Queues nothing without a drawing context or with lineSet outside
  /// 1..20; a row whose offset, chamfer or construction is not a finite number queues nothing,
  /// not even its attributes. With closeEnds, after the rows, the lines that close the open ends
  /// of the rows drawn (ClosingLines), in the host's current colour, line type and width.
  TDrawingResult MakeMultiLine(int32_t count, int32_t lineSet, bool closeEnds = false);
  /// MakeMultiLine of the selected set LinN.
  void MakeMultiLine(int32_t count) { MakeMultiLine(count, LinN); }
  /// The drawing run for run mode 1 or 2 with set lineSet (a set outside 1..20 draws no row):
  /// layer group and layer, the multi-lines (with closeEnds, closing their open ends), the reply
  /// written to the exchange file; what it did. Any other pa, or no drawing context, does
  /// nothing; a failure while queuing leaves the exchange file untouched.
  TDrawingResult RunGaibuProc(int32_t pa, int32_t lineSet, bool closeEnds = false);
  /// RunGaibuProc with the selected set LinN.
  TDrawingResult RunGaibuProc(int32_t pa) { return RunGaibuProc(pa, LinN); }
  /// The drawing run that args ask for, after StartUp: the set the argument names for this run
  /// only (LinN and the settings file stay as they are), else LinN; a set argument that names
  /// no set, an argument glued to the run mode or one that means nothing draws no row; the
  /// option "ends" closes the open ends. A run that draws nothing answers with the host's error
  /// line alone (ReplyRun).
  TRunOutcome RunDrawing(const TRunArguments& args);
  /// The run along selected lines that args ask for, after StartUp (AlongRun.cpp): the straight
  /// lines of the exchange file joined into chains (JoinLinesToTable), each turned so that the
  /// first picked point lies to the left of it (OrientChains), and the rows of the set drawn along
  /// every chain as along picked points; the set and "ends" as in RunDrawing. What was selected but
  /// is no base line is named in one notice line after the rows. No line, no point or no row draws
  /// nothing and answers with the host's error line.
  TRunOutcome RunAlong(const TRunArguments& args);
  /// The run of tesuri-sets.bat, after StartUp (SetsRun.cpp): the per-set batch files beside the
  /// executable brought up to date with the settings (UpdateSetBatchFiles), and the reply one
  /// line: a notice of what was written, or an error when an argument means nothing, the settings
  /// file is missing, no set has a row to draw or a file could not be written or removed.
  TSetsOutcome RunSets(const TRunArguments& args);
  /// After the settings were saved: when a per-set batch file of Tesuri's own stands beside the
  /// executable, all of them brought up to date with LinTbl, and what that did; nullopt when
  /// there is none (the drafter never asked for them). Never throws.
  std::optional<TSetBatchResult> RefreshSetBatchFiles();
  /// The skeleton of every run that answers the host: the current layer group and layer queued,
  /// then what queue adds (which fills result and may throw when memory runs out); when the facts
  /// made of result say that nothing is drawn, the queue is replaced by one error line "he" with
  /// the reason (NothingDrawnLine); then the reply is written. A failure while queuing leaves the
  /// exchange file untouched; no drawing context writes nothing. facts receives the result with
  /// replyWritten as it stands (assumed true before the write); without facts (nullptr) no error
  /// line is decided and why stays None.
  TRunOutcome ReplyRun(const std::function<void(TJGdata&, TDrawingResult&)>& queue,
                       const std::function<TDrawingFacts(const TDrawingResult&)>& facts);
  /// Path of the exchange file: ExeDir + "JWC_TEMP.TXT".
  std::u16string TempFilePath() const;
  /// The legend run, after StartUp (LegendRun.cpp): layer group and layer, then, from the first
  /// indicated point downward, the text and the sample of every set that has a row to draw, the
  /// reply written to the exchange file (ReplyRun); the settings file stays as it is. An argument
  /// that means nothing, or no indicated point, draws nothing and answers with the error line.
  TRunOutcome RunLegend(const TRunArguments& args);

 private:
  void ResetSettings();
  void ApplyDatLine(int32_t lineNo, std::u16string_view text);
  std::vector<std::u16string> DatLines() const;
  // MakeMultiLine without the catch: may throw when memory runs out; result receives what was
  // taken and queued so far.
  void QueueMultiLine(int32_t count, int32_t lineSet, bool closeEnds, TDrawingResult& result);
  // The rows of set lineSet along the chains of the selected lines, to the side of the first
  // picked point; baseLines receives the number of chains. May throw when memory runs out.
  void QueueAlong(int32_t lineSet, bool closeEnds, TDrawingResult& result, int32_t& baseLines);
  // The set args name for this run only, else LinN.
  int32_t WantedSet(const TRunArguments& args) const;
  // WantedSet, or 0 (no set: no row is drawn) when an argument is glued, garbled or means nothing.
  int32_t SetToDraw(const TRunArguments& args) const;
  // What a run found at start and did, for WhyNothingDrawn: the exchange and settings files and
  // result; the arguments' part is the caller's.
  TDrawingFacts RunFacts(const TDrawingResult& result) const;
  // RunFacts and what the arguments of a drawing run (1, 2, along) say: the set, as named or
  // stored, and every argument that draws nothing.
  TDrawingFacts ArgumentFacts(const TDrawingResult& result, const TRunArguments& args) const;
};

/// Folder part of a full path, with its trailing separator; empty when the path has none.
std::u16string ExeDirOf(std::u16string_view exePath);
/// The path with ".dat" in place of its file name's extension (appended when it has none).
std::u16string DatFileOf(std::u16string_view exePath);
