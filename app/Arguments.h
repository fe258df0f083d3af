// The command line of a run: the run mode, and the line set and options of a drawing run, read
// from the arguments as a drafter types them into a batch file, also with the input method still
// on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Run mode of the legend: a sheet of the line sets, drawn from one picked point.
inline constexpr int32_t LegendRunMode = 3;
/// Run mode that writes one drawing batch file per line set beside the executable.
inline constexpr int32_t SetsRunMode = 4;
/// Run mode that draws along the straight lines the drafter range-selected, to the side of one
/// picked point; it takes a set and "ends" as a drawing run does.
inline constexpr int32_t AlongRunMode = 5;

/// What the arguments ask of a run.
struct TRunArguments {
  /// Run mode: 1 one segment, 2 a polyline, AlongRunMode along selected lines, LegendRunMode the
  /// legend, SetsRunMode the batch files of the line sets, 0 the dialog.
  int32_t pa = 0;
  /// A second piece is there: in a drawing run it names the line set for this run only.
  bool setGiven = false;
  /// The set the second piece names, 1..20; 0 when it names none or there is none.
  int32_t lineSet = 0;
  /// The set piece as the drafter typed it (full-width forms kept), for a message.
  std::u16string setText;
  /// Drawing run: the option "ends" was given: close the open ends of the base line.
  bool closeEnds = false;
  /// The first piece that means nothing in this run mode, as typed; empty when there is none.
  /// A drawing or legend run with such a piece draws nothing and says so.
  std::u16string unknownText;
  /// The first piece as typed when it begins with the run mode 1 or 2 and goes on without a
  /// blank ("25", "2,5", "2、5", "2.5"): pa is then that run mode, and the run draws nothing and
  /// says how to write it. Empty otherwise.
  std::u16string slipText;
  /// The first piece of a run that draws (or writes) as typed that looks like UTF-8 read in the
  /// legacy code page (Utf8ReadAsAnsi): the batch file was saved as UTF-8. Empty otherwise.
  std::u16string utf8Text;
};

/// The pieces of the arguments (the program's name not among them): each argument with its
/// full-width ASCII forms as ASCII, cut at blanks (space, ideographic space U+3000, tab and other
/// code units below U+0020), empty pieces dropped. typed, when given, receives the same pieces as
/// they were typed.
std::vector<std::u16string> ArgumentPieces(const std::vector<std::u16string>& args,
                                           std::vector<std::u16string>* typed = nullptr);
/// Run mode of a piece: 1 or 2 for exactly "1" or "2", LegendRunMode for "legend", SetsRunMode
/// for "sets" and AlongRunMode for "along" in any letter case, else 0 (the dialog).
int32_t RunModeOf(std::u16string_view piece);
/// Run mode 1 or 2 of a piece that begins with "1" or "2" and goes on ("25", "2,5", "1ends"):
/// a drawing run whose set number was glued to it. 0 for any other piece, "1" and "2" included.
int32_t SlipRunModeOf(std::u16string_view piece);
/// How a glued piece is to be written: its run mode, a blank, then the rest without the commas,
/// points and blanks the drafter put between ("2,5" and "2、5" give "2 5"); for a message.
std::u16string UnglueSlip(std::u16string_view piece);
/// True when text (an argument as the command processor handed it over) looks like bytes of
/// UTF-8 read in the legacy code page (CP932): it holds U+0080 or U+FFFD (bytes the code page
/// leaves undefined), two katakana middle dots in a row (what Windows makes of a pair it cannot
/// read), or its bytes in the legacy code page are valid UTF-8 with at least one character beyond
/// ASCII. ASCII text never does.
bool Utf8ReadAsAnsi(std::u16string_view text);
/// True for the option of a drawing run that closes the ends: "ends" in any letter case.
bool IsCloseEndsOption(std::u16string_view piece);
/// Line set a piece names: 1..20 for ASCII digits only with that value (leading zeros allowed,
/// as in "05"); else 0 (no sign, no blank, no other character).
int32_t LineSetOf(std::u16string_view piece);
/// The run that the arguments ask for: the first piece gives the run mode (none: the dialog); a
/// first piece that begins with 1 or 2 and goes on is a drawing run with a slip (slipText). In a
/// drawing run (1, 2 or along), every later piece is the option "ends" or, the first other one,
/// the set; in a
/// drawing, legend or sets run any other piece is unknown (unknownText), and a piece that looks
/// like UTF-8 read as CP932 is named in utf8Text. The dialog ignores them all.
TRunArguments ParseRunArguments(const std::vector<std::u16string>& args);
