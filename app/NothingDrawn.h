// Why a drawing, legend or along run drew nothing: the decision from what the run found and did,
// and the Japanese messages that tell the drafter what to do: one line for the host's error line
// of the reply, the full text for standard error and, where no reply reaches the host, a message
// box. Toolkit-free; the run flow puts them where they go.
#pragma once

#include <cstdint>
#include <string>

/// The run whose nothing is told: its messages say what that run needs.
enum class TRunKind {
  Drawing,  ///< along picked points (run modes 1 and 2)
  Legend,   ///< the legend of the line sets
  Along,    ///< along the lines the drafter selected
  Sets,     ///< the per-set batch files (it writes, it draws nothing)
};

/// Why a drawing run drew nothing; None when it drew.
enum class TNothingDrawnReason {
  None,
  Utf8Batch,        ///< an argument is UTF-8 read as CP932: the batch file was saved as UTF-8
  ArgumentSlip,     ///< the set number (or an option) glued to the run mode: "25", "2,5"
  UnknownSet,       ///< the set argument names no set 1..20
  UnknownArgument,  ///< an argument that is neither the set nor an option
  NoExchangeFile,   ///< JWC_TEMP.TXT was missing (or refused) at start
  NoSettingsFile,   ///< the settings file was missing or unreadable
  NoRowToDraw,      ///< the set (legend: every set) has no row whose draw flag is on
  NoBaseLine,       ///< along selected lines: no straight line was selected
  TooFewPoints,     ///< fewer indicated points than the run needs
  NoSegment,        ///< rows were drawn, but not one segment came out
  ReplyNotWritten,  ///< JWC_TEMP.TXT could not be written
};

/// What a drawing run found and did, as far as the decision needs it.
struct TDrawingFacts {
  bool setGiven = false;        ///< a set argument was there
  int32_t lineSet = 0;          ///< the set drawn (argument or stored), 1..20; 0 none
  std::u16string setText;       ///< the set argument as typed
  std::u16string unknownText;   ///< the first argument that means nothing, as typed; or empty
  std::u16string slipText;      ///< the first argument glued to its run mode, as typed; or empty
  std::u16string utf8Text;      ///< an argument that is UTF-8 read as CP932, as typed; or empty
  std::u16string setComment;    ///< the comment of the set drawn
  bool exchangeRead = false;    ///< JWC_TEMP.TXT was read at start
  std::u16string exchangePath;  ///< full path of JWC_TEMP.TXT
  bool settingsRead = false;    ///< the settings file was read at start
  std::u16string settingsPath;  ///< full path of the settings file
  int32_t rowsOn = 0;           ///< rows of the set whose draw flag is on
  int32_t points = 0;           ///< indicated points taken for the reference line
  int32_t segments = 0;         ///< line segments queued, chamfers included
  bool replyWritten = false;    ///< the reply was written whole
  TRunKind run = TRunKind::Drawing;  ///< the run; a legend's rowsOn counts every set's rows
  int32_t pointsNeeded = 2;          ///< indicated points the run needs (legend, along: 1)
  int32_t baseLines = 0;             ///< along selected lines: the chains of straight lines
};

/// The reason, and what its message names.
struct TNothingDrawn {
  TNothingDrawnReason reason = TNothingDrawnReason::None;
  /// UnknownSet, UnknownArgument, ArgumentSlip, Utf8Batch: the argument as typed, without blanks
  /// at its ends; one longer than 40 code units cut there and marked "…".
  std::u16string setText;
  /// ArgumentSlip: how the glued argument is to be written ("2 5" for "2,5").
  std::u16string unglued;
  /// NoExchangeFile, ReplyNotWritten: the path of JWC_TEMP.TXT; NoSettingsFile: of tesuri.dat.
  std::u16string path;
  int32_t lineSet = 0;     ///< NoRowToDraw: the set
  std::u16string comment;  ///< NoRowToDraw: its comment without blanks at its ends
  int32_t points = 0;      ///< TooFewPoints: the points that came
  /// TooFewPoints: the points the run needs.
  int32_t pointsNeeded = 2;
  /// The run, whose messages say what it needs.
  TRunKind run = TRunKind::Drawing;
};

/// Why the run of facts drew nothing, the first reason that applies in the order of
/// TNothingDrawnReason; None when at least one segment was queued and the reply written.
TNothingDrawn WhyNothingDrawn(const TDrawingFacts& facts);
/// The message for why (empty for None): a first line that says nothing was drawn (a sets run:
/// that no batch file was written), then the reason with its file, set or count, then what to
/// do; lines separated by LF, no LF at the end.
std::u16string NothingDrawnText(const TNothingDrawn& why);
/// Longest one-line message, in code units: what a status line shows whole.
inline constexpr size_t MaxReplyLine = 80;
/// The message for why as one line for the host's error line of the reply (empty for None): the
/// reason and what to do, at most MaxReplyLine code units (a quoted argument or comment is cut),
/// no line break, no path.
std::u16string NothingDrawnLine(const TNothingDrawn& why);
/// True when the host cannot show why in its own window: the reply was not written (the host
/// then reports that the transformation did not run), or there was no exchange file to answer
/// (the batch file was run outside the host, or the host wrote its file in another folder). Such a
/// run tells the drafter in a message box.
bool NeedsMessageBox(const TNothingDrawn& why, bool replyWritten);
