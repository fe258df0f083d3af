// Tests of the field splitter: the modes a double quote or an equals sign starts, blanks and
// tabs, trailing separators and the 400-field limit, sliced or copied alike.
#include "FieldSplitter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "Context.h"
#include "ReaderTestUtil.h"
#include "TestUtil.h"
#include "Utf.h"

// ---- Splitting a line into fields -----------------------------------------------------------

struct SplitCase {
  const char* name;
  std::string line;
  std::u16string wantText;  // st of the one text the line stores
};

const SplitCase kTextSplitCases[] = {
    {"quote keeps blanks", "ch 0 0 1 0 \"Hello world", u"Hello world"},
    {"without quote only the first word", "ch 0 0 1 0 Hello world", u"Hello"},
    {"tab inside quoted text is dropped", "ch 0 0 1 0 \"Hel\tlo \tworld", u"Hello world"},
    {"second quote is part of the text", "ch 0 0 1 0 \"say \"hi\"", u"say \"hi\""},
    {"equals sign starts literal mode", "ch 0 0 1 0 a=b c", u"a=b c"},
    {"quote right after the key", "ch 0 0 1 0 \"  lead", u"  lead"},
    {"tabs and runs of blanks separate", "ch\t0  0 \t 1\t\t0   x", u"x"},
    {"leading blanks are ignored", "  \t ch 0 0 1 0 x", u"x"},
    {"quote inside a field joins it", "ch 0 0 1 0 a\"b c", u"ab c"},
    {"surrogate pair stays whole", "ch 0 0 1 0 \xF0\xA0\xAE\xB7", u"\U00020BB7"},
    {"empty text after a quote", "ch 0 0 1 0 \"", u""},
};

TEST(ReadSplit, TextFieldFollowsTheSplitterModes) {
  for (const SplitCase& c : kTextSplitCases) {
    SCOPED_TRACE(c.name);
    TJGdata g;
    ASSERT_TRUE(ReadUtf8(g, c.line));
    ASSERT_EQ(g.EntTextN, 1);
    EXPECT_EQ(g.EntText[0].st, c.wantText);
    EXPECT_EQ(g.EntText[0].x1, 0.0);
    EXPECT_EQ(g.EntText[0].x2, 1.0);
  }
}

TEST(ReadSplit, TrailingBlankCountsAnEmptyField) {
  TJGdata g;
  ASSERT_TRUE(ReadUtf8(g, "ci 0 0 5 \nci 0 0 6\n"));  // n = 5, then n = 4
  ASSERT_EQ(g.EntCircN, 1);
  EXPECT_EQ(g.EntCirc[0].cr, 6.0);
  EXPECT_EQ(g.EntN, 1);
}

TEST(ReadSplit, FileNameKeepsBlanksAndEquals) {
  TJGdata g;
  ASSERT_TRUE(ReadUtf8(g, "file=C:\\data\\plan 1=a\t.jww\n"));
  EXPECT_EQ(g.ZumenFile, u"C:\\data\\plan 1=a.jww");
}

TEST(ReadSplit, FontNameAfterQuoteKeepsItsBlank) {
  TJGdata g;
  ASSERT_TRUE(ReadUtf8(g, "cn\"$ＭＳ 明朝\nch 0 0 1 0 x\n"));
  EXPECT_EQ(g.CurFont, u"ＭＳ 明朝");
  ASSERT_EQ(g.EntTextN, 1);
  EXPECT_EQ(g.EntText[0].fo, u"ＭＳ 明朝");
}

// A line of more than 400 fields: the fields after the 400th are dropped, never stored.
TEST(ReadSplit, FieldsAfterTheFourHundredthAreDropped) {
  std::string line = "lgn";
  for (int k = 1; k <= 450; ++k) line += " w" + std::to_string(k);
  TJGdata g;
  ASSERT_TRUE(ReadUtf8(g, line));
  std::u16string want;
  for (int k = 1; k <= 399; ++k) want += u" w" + Utf8ToUtf16(std::to_string(k));
  EXPECT_EQ(g.LGrpName[0], want);
}

/// The splitter's rule written out plainly: normal mode until a double quote (dropped) or an
/// equals sign (kept), blanks separating fields there; literal mode to the end of the line,
/// tabs dropped; at most 400 fields.
std::vector<std::u16string> ReferenceFields(std::u16string_view line) {
  std::vector<std::u16string> fields(1);
  bool literal = false;
  for (const char16_t c : line) {
    if (literal) {
      if (c != u'\t') fields.back() += c;
    } else if (c == u' ' || c == u'\t') {
      if (fields.back().empty()) continue;
      if (fields.size() == static_cast<size_t>(JwwRead::MaxFields)) break;
      fields.emplace_back();
    } else if (c == u'"') {
      literal = true;
    } else {
      fields.back() += c;
      literal = c == u'=';
    }
  }
  return fields;
}

// Every field was a copy; fields are now slices of the line where they can be, copies where a
// quote or a tab must be left out, and both must give what the rule says.
TEST(ReadSplit, FieldsFollowTheRuleWhetherSlicedOrCopied) {
  std::vector<std::u16string> lines = {
      u"",
      u"   ",
      u"ci 1 2 3 ",
      u"\tch 0 0 1 0 \"a b\tc",
      u"cn\"$ＭＳ 明朝",
      u"lgn\"立面図 0",
      u"file=C:\\a b=c",
      u"x =y",
      u"a\"b c",
      u"\"",
      u"= \t=",
      u"ch 0 0 1 0 \"say \"hi\"",
  };
  std::u16string many = u"w";
  for (int k = 0; k < 450; ++k) many += u" 1";
  lines.push_back(many);
  lines.push_back(many + u" \"tail");
  // Random lines of the characters that matter.
  std::mt19937 rng(12);
  const std::u16string alphabet = u"ab  \t\t\"=日";
  for (int i = 0; i < 5000; ++i) {
    std::u16string line;
    for (size_t n = rng() % 24; n > 0; --n) line += alphabet[rng() % alphabet.size()];
    lines.push_back(line);
  }
  JwwRead::FieldSplitter split;
  for (const auto& line : lines) {
    SCOPED_TRACE(Utf16ToUtf8(line));
    const std::vector<std::u16string> want = ReferenceFields(line);
    ASSERT_EQ(split.Split(line), static_cast<int32_t>(want.size()));
    for (size_t k = 0; k < want.size(); ++k) {
      EXPECT_EQ(split.Field(static_cast<int32_t>(k)), want[k]) << k;
    }
    EXPECT_TRUE(split.Field(static_cast<int32_t>(want.size())).empty());
  }
}
