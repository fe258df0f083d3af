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

/// What the arguments ask of a run.
struct TRunArguments {
  /// Run mode: 1 one segment, 2 a polyline, LegendRunMode the legend, 0 the dialog.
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
};

/// The pieces of the arguments (the program's name not among them): each argument with its
/// full-width ASCII forms as ASCII, cut at blanks (space, ideographic space U+3000, tab), empty
/// pieces dropped. typed, when given, receives the same pieces as they were typed.
std::vector<std::u16string> ArgumentPieces(const std::vector<std::u16string>& args,
                                           std::vector<std::u16string>* typed = nullptr);
/// Run mode of a piece: 1 or 2 for exactly "1" or "2", LegendRunMode for "legend" in any letter
/// case, else 0 (the dialog).
int32_t RunModeOf(std::u16string_view piece);
/// True for the option of a drawing run that closes the ends: "ends" in any letter case.
bool IsCloseEndsOption(std::u16string_view piece);
/// Line set a piece names: 1..20 for ASCII digits only with that value (leading zeros allowed,
/// as in "05"); else 0 (no sign, no blank, no other character).
int32_t LineSetOf(std::u16string_view piece);
/// The run that the arguments ask for: the first piece gives the run mode (none: the dialog). In
/// a drawing run, every later piece is the option "ends" or, the first other one, the set; in a
/// drawing or legend run any other piece is unknown (unknownText). The dialog ignores them all.
TRunArguments ParseRunArguments(const std::vector<std::u16string>& args);
