// Unit1: the main form's data and the run flow of Tesuri: the twenty line sets and their
// settings file, the chamfered multi-line construction, and the drawing run.
// Toolkit-free: the dialog's widgets live in app/ui/ and only mirror this data.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
/// Lines of one set's block in the settings file: the comment and seven fields of ten rows.
inline constexpr int32_t DatBlockLines = 71;
/// Highest indicated-point number the host sends.
inline constexpr int32_t MaxIndPoint = 99;

/// One piece of a drawn row, in output order: offset segment `seg` (1..n-1), or, with
/// `chamfer` set, the chamfer that joins the end of segment `seg` to the next segment.
struct TLinePiece {
  TCrossPoint p1;
  TCrossPoint p2;
  int32_t seg = 0;
  bool chamfer = false;
};

/// The chamfered offset construction over one run of indicated points. The points and the work
/// lists (vertices, lengths, marks) are sized once by SetPoints and reused by every row.
class TMultiLine {
 public:
  /// Takes the run of flagged points IPoints[1], IPoints[2], ... up to the first unflagged one,
  /// at most count + 1 of them and at most 99; count <= 0 takes at most one point.
  void SetPoints(const std::vector<TJwwIndPoint>& ipoints, int32_t count);
  /// Number of points taken; a row needs at least 2 to draw anything.
  int32_t PointCount() const { return n_; }
  /// The polyline is closed: at least 2 points and the last one SamePoint-equal to the first.
  bool Closed() const { return closed_; }
  /// Builds the offset polyline at distance d (drawing units, positive to the left), cuts its
  /// corners by c (drawing units) and hands every segment and chamfer to out, in output order.
  /// Does nothing with fewer than 2 points.
  void MakeRow(double d, double c, const std::function<void(const TLinePiece&)>& out);

 private:
  struct Seg {
    TCrossPoint a;
    TCrossPoint b;
  };
  Seg RawOffset(const TCrossPoint& from, const TCrossPoint& to, double d) const;
  void BuildVertices(double d);
  void MarkCorner(int32_t j, int32_t k, double c);
  void MarkCorners(double c);
  void EmitPieces(double c, const std::function<void(const TLinePiece&)>& out) const;

  int32_t n_ = 0;
  bool closed_ = false;
  std::vector<TCrossPoint> P_;  // P_[1..n]: the points in use
  std::vector<TCrossPoint> V_;  // V_[1..n]: vertices of the offset polyline
  std::vector<double> L_;       // L_[1..n-1]: segment lengths less the cuts
  std::vector<int32_t> M_;      // M_[1..n-1]: bit 1 cut the start, bit 2 cut the end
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

  /// Start-up shared by both run modes: paths from exePath, settings loaded, a new drawing
  /// context that has read ExeDir + "JWC_TEMP.TXT" (when there is one), writer reset.
  /// Without a context afterwards only when memory ran out.
  void StartUp(const std::u16string& exePath);
  /// Defaults, then whatever DatFile holds; never fails.
  void OpenDatFile();
  /// Writes Fmx, Fmy, LinN and all sets to DatFile through a temporary file; true on success.
  /// On failure the previous file stays as it was.
  bool SaveDatFile();
  /// Queues the chamfered offset lines of set LinN through at most count + 1 indicated points.
  /// Queues nothing without a drawing context or with LinN outside 1..20.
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
/// Folder part of a full path, with its trailing separator; empty when the path has none.
std::u16string ExeDirOf(std::u16string_view exePath);
/// The path with ".dat" in place of its file name's extension (appended when it has none).
std::u16string DatFileOf(std::u16string_view exePath);
