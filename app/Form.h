// TForm1: the main form's data and the run flow of Tesuri: the twenty line sets and their settings
// file (LineSets.cpp), the chamfered multi-line construction (MultiLine.cpp), start-up and the
// drawing run (RunFlow.cpp). Toolkit-free: the dialog's widgets live in app/ui/ and only mirror
// this data through the dialog model (DialogModel.h).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Context.h"
#include "LineSets.h"
#include "MultiLine.h"
#include "Platform.h"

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

  /// Start-up shared by both run modes: paths from exePath, settings loaded, a new drawing
  /// context that has read ExeDir + "JWC_TEMP.TXT" (when there is one), writer reset.
  /// Without a context afterwards only when memory ran out.
  void StartUp(const std::u16string& exePath);
  /// Defaults, then whatever DatFile holds; never fails.
  void OpenDatFile();
  /// Writes Fmx, Fmy, LinN and all sets to DatFile through a temporary file
  /// (Platform::ReplaceFileAtomically: a link is saved through to its target, a read-only file is
  /// not replaced); true on success. On failure the previous file stays as it was, and why (when
  /// given) receives the reason. A line break in a comment is saved as a blank.
  bool SaveDatFile(Platform::ReplaceFailure* why = nullptr);
  /// Queues the chamfered offset lines of set LinN through at most count + 1 indicated points.
  /// Queues nothing without a drawing context or with LinN outside 1..20; a row whose offset,
  /// chamfer or construction is not a finite number queues nothing, not even its attributes.
  void MakeMultiLine(int32_t count);
  /// The drawing run for run mode 1 or 2: layer group and layer, the multi-lines, the reply
  /// written to the exchange file. Any other pa, or no drawing context, does nothing; a failure
  /// while queuing leaves the exchange file untouched.
  void RunGaibuProc(int32_t pa);
  /// Path of the exchange file: ExeDir + "JWC_TEMP.TXT".
  std::u16string TempFilePath() const;

 private:
  void ResetSettings();
  void ApplyDatLine(int32_t lineNo, std::u16string_view text);
  std::vector<std::u16string> DatLines() const;
  // MakeMultiLine without the catch: may throw when memory runs out.
  void QueueMultiLine(int32_t count);
};

/// Run mode of a first command-line argument: 1 or 2 for exactly "1" or "2", else 0 (dialog);
/// 0 for nullptr.
int32_t RunModeOf(const char* firstArg);
/// Line set that a drawing run takes from its second command-line argument: 1..20 for exactly
/// "1" to "20" as whole text (no sign, blank or leading zero), else 0 (the stored set); 0 for
/// nullptr.
int32_t LineSetOf(const char* secondArg);
/// Folder part of a full path, with its trailing separator; empty when the path has none.
std::u16string ExeDirOf(std::u16string_view exePath);
/// The path with ".dat" in place of its file name's extension (appended when it has none).
std::u16string DatFileOf(std::u16string_view exePath);
