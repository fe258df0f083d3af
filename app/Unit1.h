// Unit1: the main form's data and the run flow of Tesuri: the twenty line sets and their
// settings file, the chamfered multi-line construction, and the drawing run.
// Toolkit-free: the dialog's widgets live in app/ui/ and only mirror this data.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "JwwGaibu.h"

/// One parallel line of a line set.
struct TLineRow {
  bool DrawF = false;    ///< the row is drawn
  double Dist = 0.0;     ///< offset distance; positive to the left of the picking direction
  double Chamfer = 0.0;  ///< length cut from each leg at every corner
  bool ZusunF = false;   ///< Dist and Chamfer are paper millimetres (times the layer-group scale)
  int32_t ColIdx = 0;    ///< colour-list position; 0 = the host's current colour
  int32_t LtpIdx = 0;    ///< line-type-list position; 0 = the host's current line type
  int32_t LineWid = -1;  ///< line width; -1 = the host's current width
};

/// One line set: a comment and rows 1..10 (entry 0 unused).
struct TLineTable {
  std::u16string Comment;
  std::array<TLineRow, 11> pa{};
};

/// A vertex of an offset polyline.
struct TCrossPoint {
  double x = 0.0;
  double y = 0.0;
};

/// Number of line sets and of rows per set.
inline constexpr int32_t LineSetCount = 20;
inline constexpr int32_t LineRowCount = 10;
/// Lines in the settings file: three header lines and one block of 71 lines per set.
inline constexpr int32_t DatLineCount = 1423;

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
  std::unique_ptr<TJGdata> JG;  ///< the drawing context

  /// Start-up shared by both run modes: paths from exePath, settings loaded, exchange file
  /// read and writer reset.
  void StartUp(const std::u16string& exePath);
  /// Defaults, then whatever DatFile holds; never fails.
  void OpenDatFile();
  /// Writes Fmx, Fmy, LinN and all sets to DatFile through a temporary file; true on success.
  /// On failure the previous file stays as it was.
  bool SaveDatFile();
  /// Queues the chamfered offset lines of set LinN through at most count + 1 indicated points.
  void MakeMultiLine(int32_t count);
  /// The drawing run for run mode 1 or 2: layer group and layer, the multi-lines, the reply.
  void RunGaibuProc(int32_t pa);
  /// Path of the exchange file: ExeDir + "JWC_TEMP.TXT".
  std::u16string TempFilePath() const;
};

/// Run mode of a first command-line argument: 1 or 2 for exactly "1" or "2", else 0 (dialog).
int32_t RunModeOf(const char* firstArg);
