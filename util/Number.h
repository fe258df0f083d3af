// The tolerant conversions between text and numbers or truth values, and MakeRGB: text that does
// not parse reads as 0 or false, and no infinity or NaN ever comes from text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// True for "T", "TR", "TRU", "TRUE", "1", "１", "○", "ON", "真", "正" in any letter case; else
/// false.
bool TextToBool(std::u16string_view s);
/// "1" for true, "0" for false.
std::u16string BoolToText(bool b);
/// Integer that s spells (blanks, sign, decimal or "$"/"x"/"0x" hexadecimal); 0 when empty or
/// malformed.
int32_t TextToInt(std::u16string_view s);
/// v in decimal, with a leading minus sign when negative.
std::u16string IntToText(int32_t v);
/// Number that s spells (blanks, sign, digits, ".", exponent); 0 when empty, malformed or beyond
/// the range of a double, so no infinity or NaN ever comes from text.
double TextToFloat(std::u16string_view s);
/// Number that s spells in the syntax of TextToFloat (the empty text and "." spell 0); nullopt
/// when s is malformed or beyond the range of a double.
std::optional<double> TryTextToFloat(std::u16string_view s);
/// x in the general format with 15 significant digits ("100", "0.5", "1E-5", "-2.25"); the
/// largest doubles, which would round beyond the doubles, are cut toward zero instead, so that
/// every text reads back. A non-finite x is written as "0".
std::u16string FloatToText(double x);
/// Appends FloatToText(x) to out without a temporary string.
void AppendFloatText(std::u16string& out, double x);
/// Most code units that FloatToText writes.
inline constexpr size_t MaxFloatTextUnits = 32;
/// Writes FloatToText(x) at out, which has room for MaxFloatTextUnits; the code units written.
size_t WriteFloatText(double x, char16_t* out);
/// Appends IntToText(v) to out without a temporary string.
void AppendIntText(std::u16string& out, int32_t v);

/// How many non-finite values FloatToText and AppendFloatText (and other number writers that
/// call NoteNonFiniteWritten) have written as "0" on this thread since it started. Writers are
/// meant never to be handed one; tests and fuzz targets check that this stays unchanged.
int64_t NonFiniteWritten();
/// Counts one non-finite value that a number writer replaced by a fallback.
void NoteNonFiniteWritten();

/// r + g * 256 + b * 65536, without any range test or masking.
int32_t MakeRGB(int32_t r, int32_t g, int32_t b);
