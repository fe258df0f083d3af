// Tests of the small text routines: lengths, substrings, blanks and character classes.
#include "Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>

namespace {

// Lengths are in UTF-16 code units, not characters or bytes: the two kanji are one unit each,
// while the emoji above U+FFFF counts as two.
TEST(TextLen, CountsCodeUnits) {
  EXPECT_EQ(TextLen(u""), 0);
  EXPECT_EQ(TextLen(u"abc"), 3);
  EXPECT_EQ(TextLen(u"日本"), 2);
  EXPECT_EQ(TextLen(u"\U0001F600"), 2);  // a surrogate pair is two code units
}

struct CharCase {
  const char* name;
  std::u16string text;
  // Signed, so that a row can ask for a position before the start; -1 expects the empty text, just
  // as 3 does for "abc".
  int32_t k;
  std::u16string want;
};
// The surrogate row pins that indexing may split a pair: U+1F600 is stored as D83D DE00, so
// position 0 yields the lone unit D83D.
const CharCase kCharCases[] = {
    {"first", u"abc", 0, u"a"},       {"last", u"abc", 2, u"c"},
    {"Japanese", u"日本", 1, u"本"},  {"high surrogate half", u"\U0001F600", 0, u"\xD83D"},
    {"past the end", u"abc", 3, u""}, {"negative", u"abc", -1, u""},
    {"empty text", u"", 0, u""},
};

TEST(TextChar, GivesOneCodeUnitOrEmptyOutside) {
  for (const auto& c : kCharCases) {
    // The rows share one EXPECT line, so the trace adds the row's name to a failure message.
    // EXPECT does not stop the loop, and later rows still run.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TextChar(c.text, c.k), c.want);
  }
}

struct PosCase {
  const char* name;
  std::u16string sub;
  std::u16string text;
  int32_t want;
};
// Positions count from 0 and -1 means not found. An empty sub also gives -1, even in an empty
// text, unlike std::u16string::find, which would return 0 there.
const PosCase kPosCases[] = {
    {"found inside", u"ln", u"hp1ln", 3},
    {"missing", u"-", u"hp12", -1},
    {"empty sub", u"", u"abc", -1},
    {"empty text", u"a", u"", -1},
    {"both empty", u"", u"", -1},
    {"at start", u"hp", u"hp1ln", 0},
    {"first of two", u"a", u"banana", 1},
    {"whole text", u"abc", u"abc", 0},
    {"longer than text", u"abcd", u"abc", -1},
};

TEST(TextPos, FindsTheFirstOccurrence) {
  for (const auto& c : kPosCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TextPos(c.sub, c.text), c.want);
  }
}

struct CopyFromCase {
  const char* name;
  std::u16string text;
  int32_t k;
  std::u16string want;
};
// A negative start counts as 0 and gives the whole text. A start at or beyond the length gives an
// empty text; a bare substr(5) on "abc" would throw std::out_of_range instead.
const CopyFromCase kCopyFromCases[] = {
    {"from 1", u"abc", 1, u"bc"},
    {"past the end", u"abc", 5, u""},
    {"exactly the length", u"abc", 3, u""},
    {"negative", u"abc", -2, u"abc"},
    {"zero", u"abc", 0, u"abc"},
    {"empty text", u"", 1, u""},
};

TEST(TextCopyFrom, DropsTheFirstCodeUnits) {
  for (const auto& c : kCopyFromCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TextCopyFrom(c.text, c.k), c.want);
  }
}

struct CopyCase {
  const char* name;
  std::u16string text;
  int32_t k;
  int32_t c;
  std::u16string want;
};
// A negative start moves to 0 without shortening the count: -1 with count 2 gives "ab", not "a".
// In the last row, start plus count would overflow int32_t (1 + 2147483647), so the count has to
// be limited without that sum.
const CopyCase kCopyCases[] = {
    {"middle", u"abcdef", 2, 3, u"cde"},
    {"count beyond the end", u"abc", 1, 10, u"bc"},
    {"negative start keeps the count", u"abc", -1, 2, u"ab"},
    {"negative count", u"abc", 0, -1, u""},
    {"zero count", u"abc", 0, 0, u""},
    {"start at the length", u"abc", 3, 1, u""},
    {"start past the end", u"abc", 7, 1, u""},
    {"whole", u"abc", 0, 3, u"abc"},
    {"huge count", u"abc", 1, 2147483647, u"bc"},
};

TEST(TextCopy, CopiesAsFarAsTheTextReaches) {
  for (const auto& c : kCopyCases) {
    SCOPED_TRACE(c.name);
    // In c.c the first c is the table row and the second is its count field.
    EXPECT_EQ(TextCopy(c.text, c.k, c.c), c.want);
  }
}

struct StripCase {
  const char* name;
  std::u16string text;
  std::u16string want;
};
// The control character row passes the length 5 because its text holds a NUL, at which the pointer
// constructor would stop. Its literal is split before "c" since a hex escape takes in every hex
// digit that follows; the same holds for "b" after \xA0.
const StripCase kStripCases[] = {
    {"mixed blanks", u"a \u3000\tb", u"ab"},
    {"blanks only", u" \u3000\t\r\n", u""},
    {"empty", u"", u""},
    {"control characters",
     std::u16string(u"a\0b\x1F"
                    u"c",
                    5),
     u"abc"},
    {"DEL and no-break space stay",
     u"a\x7F\xA0"
     u"b",
     u"a\x7F\xA0"
     u"b"},
    {"Japanese stays in order", u"日 本　語", u"日本語"},
};

TEST(StripBlanks, DropsSpacesIdeographicSpacesAndControls) {
  for (const auto& c : kStripCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StripBlanks(c.text), c.want);
  }
}

// Shared by the tables for HalfWidthText and TrimBlanks, which both map one text to another.
struct FormCase {
  const char* name;
  std::u16string text;
  std::u16string want;
};
// U+FF01 to U+FF5E lie 0xFEE0 above their ASCII partners: FF01 becomes 0x21, "!", and FF5E becomes
// 0x7E, "~". The ideographic space U+3000 is outside that block and needs its own rule to become
// U+0020.
const FormCase kHalfWidthTextCases[] = {
    {"full-width digits", u"０１２３４５６７８９", u"0123456789"},
    {"signs, full stop and exponent", u"－１２．５ｅ＋３", u"-12.5e+3"},
    {"ideographic space", u"2\u3000５", u"2 5"},
    {"ends of the full-width block", u"\uFF01\uFF5E", u"!~"},
    {"just outside the block stays", u"\uFF00\uFF5F", u"\uFF00\uFF5F"},
    {"half-width katakana and kana stay", u"ｱあ", u"ｱあ"},
    {"prolonged sound mark is no minus", u"ー１", u"ー1"},
    {"empty", u"", u""},
};

TEST(HalfWidthText, TurnsFullWidthAsciiAndIdeographicSpaceIntoAscii) {
  for (const auto& c : kHalfWidthTextCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HalfWidthText(c.text), c.want);
  }
}

// Full-width digits come back unchanged, so trimming does not convert widths. Inner blanks stay,
// as in "1 5", where StripBlanks would remove them.
const FormCase kTrimCases[] = {
    {"spaces", u"  12  ", u"12"},
    {"ideographic spaces and a tab", u"\u3000\t１５０\u3000", u"１５０"},
    {"blanks inside stay", u" 1 5 ", u"1 5"},
    {"blanks only", u" \u3000 ", u""},
    {"line break at the end", u"abc\r\n", u"abc"},
    {"empty", u"", u""},
};

TEST(TrimBlanks, DropsBlanksAtBothEndsOnly) {
  for (const auto& c : kTrimCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TrimBlanks(c.text), c.want);
  }
}

struct HalfWidthCase {
  const char* name;
  std::u16string text;
  bool want;
};
// The accepted ranges run from space to "~" and from U+FF61 to U+FF9F, ends included. The whole
// text is compared, not each unit: "AB" sorts between " " and "~", but "~a" sorts after "~"
// because it is longer with the same beginning.
const HalfWidthCase kHalfWidthCases[] = {
    {"space", u" ", true},
    {"A", u"A", true},
    {"tilde", u"~", true},
    {"half-width full stop", u"｡", true},
    {"half-width a", u"ｱ", true},
    {"half-width prolonged sound mark", u"ｰ", true},
    {"half-width semi-voiced mark", u"ﾟ", true},
    {"tab", u"\t", false},
    {"hiragana", u"あ", false},
    {"full-width A", u"Ａ", false},
    {"empty", u"", false},
    {"DEL", u"\x7F", false},
    {"U+FF60 just below", u"\uFF60", false},
    {"U+FFA0 just above", u"\uFFA0", false},
    {"two ASCII characters compare as a text", u"AB", true},
    {"tilde and more lies above the range", u"~a", false},
};

TEST(IsHalfWidth, ComparesInCodeUnitOrder) {
  for (const auto& c : kHalfWidthCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsHalfWidth(c.text), c.want);
  }
}

TEST(SurrogateKind, ClassifiesTheFirstCodeUnit) {
  const std::u16string pair = u"\U0001F600";
  EXPECT_EQ(SurrogateKind(pair.substr(0, 1)), 1);
  EXPECT_EQ(SurrogateKind(pair.substr(1, 1)), 2);
  EXPECT_EQ(SurrogateKind(u"a"), 0);
  EXPECT_EQ(SurrogateKind(u"\xD800"), 1);
  EXPECT_EQ(SurrogateKind(u"\xDBFF"), 1);
  EXPECT_EQ(SurrogateKind(u"\xDC00"), 2);
  EXPECT_EQ(SurrogateKind(u"\xDFFF"), 2);
  EXPECT_EQ(SurrogateKind(u"\xD7FF"), 0);
  EXPECT_EQ(SurrogateKind(u"\xE000"), 0);
  // An empty text has no first unit and must give 0.
  EXPECT_EQ(SurrogateKind(u""), 0);
}

struct CutCase {
  const char* name;
  std::u16string text;
  // Counts code units of the text without the mark, so a cut result can be keep + 1 units long.
  size_t keep;
  // Takes effect when the text is cut: "ab " within keep 4 retains its blank, whereas blanks left
  // just before the mark are removed.
  bool dropBlanks;
  std::u16string want;
};
// "😀" is one character of two code units, a surrogate pair.
const CutCase kCutCases[] = {
    {"short enough stays whole", u"abcd", 4, false, u"abcd"},
    {"one over is cut and marked", u"abcde", 4, false, u"abcd…"},
    {"blanks stay where they are cut", u"ab  cd", 4, false, u"ab  …"},
    {"blanks before the mark dropped", u"ab　 cd", 4, true, u"ab…"},
    {"a short text keeps its blanks", u"ab ", 4, true, u"ab "},
    {"a pair across the cut stays out whole", u"abc\U0001F600", 4, false, u"abc…"},
    {"a pair before the cut stays in whole", u"ab\U0001F600c", 4, false, u"ab\U0001F600…"},
    {"keep 0", u"a", 0, false, u"…"},
    {"empty text", u"", 0, false, u""},
};

// With keep 4, "abc" plus an emoji has five units and the cut would fall after D83D, so the kept
// part shrinks to three units. In "ab", emoji, "c" the pair ends exactly at the cut and stays.
TEST(CutMarked, KeepsAtMostTheCountAndNeverSplitsACharacter) {
  for (const CutCase& c : kCutCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CutMarked(c.text, c.keep, c.dropBlanks), c.want);
  }
}

struct FitCase {
  const char* name;
  std::u16string text;
  // Unlike keep in CutCase, this limit includes the mark: "abcde" with max 4 keeps three units
  // plus the mark. If the third unit is half of a pair, it goes too and the result is one shorter
  // than max.
  size_t max;
  std::u16string want;
};
const FitCase kFitCases[] = {
    {"fits exactly", u"abcd", 4, u"abcd"},
    {"one over: the mark takes the last place", u"abcde", 4, u"abc…"},
    {"a pair at the last place kept goes", u"ab\U0001F600cd", 4, u"ab…"},
    {"max 1", u"ab", 1, u"…"},
    {"max 0", u"a", 0, u"…"},
    {"empty fits max 0", u"", 0, u""},
};

TEST(FitMarked, HasAtMostTheCountWithTheMark) {
  for (const FitCase& c : kFitCases) {
    SCOPED_TRACE(c.name);
    const std::u16string got = FitMarked(c.text, c.max);
    EXPECT_EQ(got, c.want);
    // A non-empty text with max 0 still yields the mark, one unit long, hence the lower bound of
    // 1. The explicit size_t is needed because std::max cannot deduce one type from a size_t and
    // an int.
    EXPECT_LE(got.size(), std::max<size_t>(c.max, 1));
  }
}

}  // namespace
