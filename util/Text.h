// The small text routines: lengths, substrings, blanks and character classes. Texts are UTF-16
// code units; positions and lengths count code units from 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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
/// s with the full-width forms of ASCII (U+FF01..U+FF5E: "０", "－", "．", "Ａ", ...) as their
/// ASCII characters and the ideographic space U+3000 as a space; every other code unit stays.
std::u16string HalfWidthText(std::u16string_view s);
/// s without the blanks at either end: spaces, ideographic spaces U+3000 and code units below
/// U+0020 (tabs, line breaks).
std::u16string_view TrimBlanks(std::u16string_view s);
/// True when c is a control character or a line break: below U+0020, U+007F..U+009F, the line
/// and paragraph separators U+2028 and U+2029.
bool IsControlOrBreak(char16_t c);
/// s without its control characters and line breaks (IsControlOrBreak): one line of text that no
/// reply or batch file can take for more than text.
std::u16string WithoutControls(std::u16string_view s);
/// True when s lies between " " and "~" or between "｡" and "ﾟ" in code-unit order (ends included).
bool IsHalfWidth(std::u16string_view s);
/// s quoted short: s itself when it has at most keep code units; else its first keep code units
/// (one fewer where the last would be the first half of a surrogate pair, so no character is
/// split), without the blanks they end in when dropBlanks, followed by "…".
std::u16string CutMarked(std::u16string_view s, size_t keep, bool dropBlanks = false);
/// s cut by CutMarked so that it has at most max code units with the "…" (max 0 or 1: "…" alone
/// for any s longer than max).
std::u16string FitMarked(std::u16string_view s, size_t max);
/// 1 when the first code unit of s is a high surrogate, 2 for a low surrogate, else 0 (also for
/// empty s).
int32_t SurrogateKind(std::u16string_view s);
