// The nearest code page 932 forms of characters that Windows code page 932 lacks (the minus sign,
// the wave dash, no-break and other spaces, Latin letters with diacritics ...), and any text made
// into one line that a batch file in code page 932 can hold.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

/// A character that Windows code page 932 lacks, and the character it holds that stands nearest.
struct Cp932Form {
  char16_t from;
  char16_t to;
};

/// Every character with a nearest form, sorted by `from`. The nine characters that some
/// converters map by a best fit (Cp932::kNotInWindows932) take their full-width forms; spaces
/// become a space; the non-breaking hyphen and the en dash "-"; the em dash the horizontal bar
/// U+2015; the broken bar U+FFE4; the Latin-1 letters with diacritics their ASCII base letter
/// (Æ, æ, ß, Þ, þ have none; × and ÷ are in code page 932). U+2010 HYPHEN is in code page 932
/// (0x815D) and stays itself.
inline constexpr Cp932Form kCp932Forms[] = {
    {u'\u00A0', u' '},      {u'\u00A2', u'\uFFE0'}, {u'\u00A3', u'\uFFE1'}, {u'\u00A5', u'\uFFE5'},
    {u'\u00A6', u'\uFFE4'}, {u'\u00AC', u'\uFFE2'}, {u'\u00C0', u'A'},      {u'\u00C1', u'A'},
    {u'\u00C2', u'A'},      {u'\u00C3', u'A'},      {u'\u00C4', u'A'},      {u'\u00C5', u'A'},
    {u'\u00C7', u'C'},      {u'\u00C8', u'E'},      {u'\u00C9', u'E'},      {u'\u00CA', u'E'},
    {u'\u00CB', u'E'},      {u'\u00CC', u'I'},      {u'\u00CD', u'I'},      {u'\u00CE', u'I'},
    {u'\u00CF', u'I'},      {u'\u00D0', u'D'},      {u'\u00D1', u'N'},      {u'\u00D2', u'O'},
    {u'\u00D3', u'O'},      {u'\u00D4', u'O'},      {u'\u00D5', u'O'},      {u'\u00D6', u'O'},
    {u'\u00D8', u'O'},      {u'\u00D9', u'U'},      {u'\u00DA', u'U'},      {u'\u00DB', u'U'},
    {u'\u00DC', u'U'},      {u'\u00DD', u'Y'},      {u'\u00E0', u'a'},      {u'\u00E1', u'a'},
    {u'\u00E2', u'a'},      {u'\u00E3', u'a'},      {u'\u00E4', u'a'},      {u'\u00E5', u'a'},
    {u'\u00E7', u'c'},      {u'\u00E8', u'e'},      {u'\u00E9', u'e'},      {u'\u00EA', u'e'},
    {u'\u00EB', u'e'},      {u'\u00EC', u'i'},      {u'\u00ED', u'i'},      {u'\u00EE', u'i'},
    {u'\u00EF', u'i'},      {u'\u00F0', u'd'},      {u'\u00F1', u'n'},      {u'\u00F2', u'o'},
    {u'\u00F3', u'o'},      {u'\u00F4', u'o'},      {u'\u00F5', u'o'},      {u'\u00F6', u'o'},
    {u'\u00F8', u'o'},      {u'\u00F9', u'u'},      {u'\u00FA', u'u'},      {u'\u00FB', u'u'},
    {u'\u00FC', u'u'},      {u'\u00FD', u'y'},      {u'\u00FF', u'y'},      {u'\u2000', u' '},
    {u'\u2001', u' '},      {u'\u2002', u' '},      {u'\u2003', u' '},      {u'\u2004', u' '},
    {u'\u2005', u' '},      {u'\u2006', u' '},      {u'\u2007', u' '},      {u'\u2008', u' '},
    {u'\u2009', u' '},      {u'\u200A', u' '},      {u'\u2011', u'-'},      {u'\u2013', u'-'},
    {u'\u2014', u'\u2015'}, {u'\u2016', u'\u2225'}, {u'\u202F', u' '},      {u'\u203E', u'\uFFE3'},
    {u'\u205F', u' '},      {u'\u2212', u'\uFF0D'}, {u'\u301C', u'\uFF5E'},
};

/// The character nearest to c that Windows code page 932 holds, when code page 932 lacks c and
/// kCp932Forms lists it ("−" U+2212 gives "－" U+FF0D); nullopt for every other character.
std::optional<char16_t> NearestCp932Form(char16_t c);

/// Position of the first code unit of s at or after from that has a nearest form; s.size() when
/// there is none. ASCII is skipped thirty-two code units at a time with SSE2, else four.
size_t FindCp932Form(std::u16string_view s, size_t from = 0);

/// text as one line that a batch file in code page 932 may carry in a REM line, such as its title:
/// control characters and line breaks (below U+0020, U+007F..U+009F, U+2028, U+2029) left out;
/// "%" as "％" and "^" as "＾" (the command processor expands "%" even in a REM line, and a "^" at
/// a line's end joins the next line to it); a character code page 932 lacks (as
/// Platform::Utf16ToAnsi decides) as its nearest form, else left out, as are lone surrogates and
/// characters outside the Basic Multilingual Plane.
std::u16string Cp932SafeLine(std::u16string_view text);
