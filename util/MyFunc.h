// MyFunc: the tolerant text and number conversions, small text routines, file and key helpers,
// and the geometry primitives that the rest of Tesuri calls by name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// ---- Text and numbers --------------------------------------------------------------------
// Texts are UTF-16 code units; positions and lengths count code units from 0.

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
/// x in the general format with 15 significant digits ("100", "0.5", "1E-5", "-2.25");
/// a non-finite x is written as "0".
std::u16string FloatToText(double x);
/// Appends FloatToText(x) to out without a temporary string.
void AppendFloatText(std::u16string& out, double x);
/// Appends IntToText(v) to out without a temporary string.
void AppendIntText(std::u16string& out, int32_t v);

/// Number of code units of s.
int32_t TextLen(std::u16string_view s);
/// The code unit at position k as a text of length 1; empty when k is outside s.
std::u16string TextChar(std::u16string_view s, int32_t k);
/// Position of the first occurrence of sub in s; -1 when there is none or either is empty.
int32_t TextPos(std::u16string_view sub, std::u16string_view s);
/// s without its first k code units (k <= 0: all of s; k >= length: empty).
std::u16string TextCopyFrom(std::u16string_view s, int32_t k);
/// The c code units of s from position k on (k < 0 counts as 0; k >= length or c <= 0: empty).
std::u16string TextCopy(std::u16string_view s, int32_t k, int32_t c);
/// s without ideographic spaces U+3000, spaces and code units below U+0020.
std::u16string StripBlanks(std::u16string_view s);
/// True when s lies between " " and "~" or between "｡" and "ﾟ" in code-unit order (ends included).
bool IsHalfWidth(std::u16string_view s);
/// 1 when the first code unit of s is a high surrogate, 2 for a low surrogate, else 0 (also for
/// empty s).
int32_t SurrogateKind(std::u16string_view s);

/// r + g * 256 + b * 65536, without any range test or masking.
int32_t MakeRGB(int32_t r, int32_t g, int32_t b);

// ---- Files and keys ----------------------------------------------------------------------

/// True when a file (not a folder) of that name exists, links followed; false for an empty name.
bool FileThere(const std::u16string& name);
/// Deletes the file; false for an empty name or when the deletion fails. Never throws.
bool TryDeleteFile(const std::u16string& name);
/// True when the Escape key is held down at the moment of the call.
bool EscPressed();

// ---- Geometry primitives -----------------------------------------------------------------
// Coordinates are drawing units; angles are radians counter-clockwise from the positive x axis.

/// A vector whose two components are both below this in magnitude is a null vector.
inline constexpr double EpsNullVec = 1e-14;
/// Tolerance for equal values and equal points (inclusive), in drawing units.
inline constexpr double EpsSame = 1e-10;
/// Grid of LineCross's zero tests, and the margin of its inside-segment test.
inline constexpr double EpsZero = 1e-8;
/// Just below a full turn: added to a negative angle so that VecAngle stays below 2*pi.
inline constexpr double FullTurn = 6.28318530717958;

/// Direction angle of (dx, dy) in [0, FullTurn); 0 for a null vector and for angles within EpsSame
/// of 0.
double VecAngle(double dx, double dy);
/// Distance between (x1, y1) and (x2, y2).
double PointDist(double x1, double y1, double x2, double y2);
/// |a - b| <= EpsSame.
bool SameVal(double a, double b);
/// Both coordinates differ by at most EpsSame.
bool SamePoint(double x1, double y1, double x2, double y2);
/// Crossing of the lines through segments A and B: 0 parallel (px, py untouched), 1 on both
/// segments (widened by EpsZero), 2 outside at least one of them.
int32_t LineCross(double ax1, double ay1, double ax2, double ay2, double bx1, double by1,
                  double bx2, double by2, double& px, double& py);
/// The four points at distance d from the crossing X of A's and B's lines: against A, along A,
/// against B, along B. False, with all four (0, 0), for a null segment or parallel lines.
bool ChamferPoints(double ax1, double ay1, double ax2, double ay2, double bx1, double by1,
                   double bx2, double by2, double d, double& p1x, double& p1y, double& p2x,
                   double& p2y, double& p3x, double& p3y, double& p4x, double& p4y);
