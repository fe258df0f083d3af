// Why a drawing run or a legend run drew nothing: the decision from what the run found and did,
// and the Japanese message that tells the drafter what to do. Toolkit-free; the run flow shows
// the message.
#pragma once

#include <cstdint>
#include <string>

/// Why a drawing run drew nothing; None when it drew.
enum class TNothingDrawnReason {
  None,
  UnknownSet,       ///< the set argument names no set 1..20
  UnknownArgument,  ///< an argument that is neither the set nor an option
  NoExchangeFile,   ///< JWC_TEMP.TXT was missing (or refused) at start
  NoSettingsFile,   ///< the settings file was missing or unreadable
  NoRowToDraw,      ///< the set (legend: every set) has no row whose draw flag is on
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
  std::u16string setComment;    ///< the comment of the set drawn
  bool exchangeRead = false;    ///< JWC_TEMP.TXT was read at start
  std::u16string exchangePath;  ///< full path of JWC_TEMP.TXT
  bool settingsRead = false;    ///< the settings file was read at start
  std::u16string settingsPath;  ///< full path of the settings file
  int32_t rowsOn = 0;           ///< rows of the set whose draw flag is on
  int32_t points = 0;           ///< indicated points taken for the reference line
  int32_t segments = 0;         ///< line segments queued, chamfers included
  bool replyWritten = false;    ///< the reply was written whole
  bool legend = false;          ///< a legend run: rowsOn counts the rows of every set
  int32_t pointsNeeded = 2;     ///< indicated points the run needs (a legend: 1)
};

/// The reason, and what its message names.
struct TNothingDrawn {
  TNothingDrawnReason reason = TNothingDrawnReason::None;
  /// UnknownSet, UnknownArgument: the argument as typed, without blanks at its ends.
  std::u16string setText;
  /// NoExchangeFile, ReplyNotWritten: the path of JWC_TEMP.TXT; NoSettingsFile: of tesuri.dat.
  std::u16string path;
  int32_t lineSet = 0;     ///< NoRowToDraw: the set
  std::u16string comment;  ///< NoRowToDraw: its comment without blanks at its ends
  int32_t points = 0;      ///< TooFewPoints: the points that came
  /// TooFewPoints: the points the run needs.
  int32_t pointsNeeded = 2;
  /// The run was a legend run, whose messages say so.
  bool legend = false;
};

/// Why the run of facts drew nothing, the first reason that applies in the order of
/// TNothingDrawnReason; None when at least one segment was queued and the reply written.
TNothingDrawn WhyNothingDrawn(const TDrawingFacts& facts);
/// The message for why (empty for None): a first line that says nothing was drawn, then the
/// reason with its file, set or count, then what to do; lines separated by LF, no LF at the end.
std::u16string NothingDrawnText(const TNothingDrawn& why);
