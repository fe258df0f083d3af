// The dialog's number boxes read as the drafter sees them: the text of a distance, chamfer or
// width box to the value a row stores, or to no value, the text it shows once the cursor has left
// it, and the message that says why a text does not read.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Records.h"

/// The number boxes of a row editor, in keyboard order.
enum class TNumberBox : int32_t { Dist, Chamfer, Width };

/// One number box: line set 1..20, row 1..10, which box. Ordered by set, row, box.
struct TBoxPlace {
  int32_t set = 1;
  int32_t row = 1;
  TNumberBox box = TNumberBox::Dist;
  auto operator<=>(const TBoxPlace&) const = default;
};

/// Lowest line width that a row stores, the host's current width; the highest is the host's
/// MaxLineWidth.
inline constexpr int32_t MinLineWid = -1;

/// The text of a number box as it is read: full-width ASCII forms as ASCII, the minus sign
/// U+2212 as "-", without the blanks at either end.
std::u16string BoxText(std::u16string_view typed);
/// The distance or chamfer that a box's text gives: 0 when it is empty (after BoxText), else the
/// finite number it spells in TextToFloat's syntax with at least one digit before any exponent;
/// nullopt for anything else.
std::optional<double> ReadLengthBox(std::u16string_view typed);
/// The line width that a box's text gives: -1 when it is empty (after BoxText), else the
/// decimal integer it spells (optional sign, digits only) when it lies in MinLineWid..MaxLineWidth;
/// nullopt for anything else.
std::optional<int32_t> ReadWidthBox(std::u16string_view typed);

/// The text a distance or chamfer box shows once the cursor has left it: the number that
/// ReadLengthBox gives, written as the settings file stores it (FloatToText: "-12.5" for
/// "－１２．５", "0" for an empty box); typed unchanged when it does not read.
std::u16string ShownLengthText(std::u16string_view typed);
/// The text a width box shows once the cursor has left it: the width that ReadWidthBox gives,
/// written as the settings file stores it (IntToText: "50" for "０５０", "-1" for an empty box);
/// typed unchanged when it does not read.
std::u16string ShownWidthText(std::u16string_view typed);

/// The message for the box at place whose typed text does not read, lines separated by LF: the
/// set as its tab shows it, the row, the column heading, the typed text, and how to enter the
/// value; when the box lies on another set than shownSet, the set a drawing run uses (the one
/// shown at OK) and that its tab is to be shown again before OK.
std::u16string RefusedBoxMessage(const TBoxPlace& place, std::u16string_view typed,
                                 int32_t shownSet);
