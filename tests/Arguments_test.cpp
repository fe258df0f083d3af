// Tests of the command line of a run: the pieces of the arguments as a Japanese keyboard types
// them, the run mode of the first piece and the line set of the second.
#include "Arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform.h"
#include "Text.h"
#include "Utf.h"

namespace {

std::string Shown(const std::vector<std::u16string>& args) {
  std::string s = "[";
  for (size_t k = 0; k < args.size(); ++k) s += (k > 0 ? "|" : "") + Utf16ToUtf8(args[k]);
  return s + "]";
}

struct ArgumentsCase {
  const char* name;
  std::vector<std::u16string> args;
  int32_t pa;
  bool setGiven;
  int32_t lineSet;
  std::u16string setText;
};

// A drafter who adds the set number with the input method on types an ideographic blank and
// full-width digits: "2　５" came as one argument and opened the dialog during a drawing run.
const ArgumentsCase kArgumentsCases[] = {
    {"ideographic blank and full-width digit in one argument", {u"2　５"}, 2, true, 5, u"５"},
    {"full-width set number", {u"2", u"５"}, 2, true, 5, u"５"},
    {"full-width run mode", {u"２", u"5"}, 2, true, 5, u"5"},
    {"ideographic blank after the set", {u"2", u"5　"}, 2, true, 5, u"5"},
    {"run mode and set in one argument", {u"2 5"}, 2, true, 5, u"5"},
    {"tabs between and around", {u"\t1\t20\t"}, 1, true, 20, u"20"},
    {"full-width two-digit set", {u"1　２０"}, 1, true, 20, u"２０"},
    {"blanks around the run mode", {u" 1 "}, 1, false, 0, u""},
    {"run mode only", {u"2"}, 2, false, 0, u""},
    {"set 1 to 20, ends included", {u"1", u"1"}, 1, true, 1, u"1"},
    {"leading zero", {u"2", u"05"}, 2, true, 5, u"05"},
    {"leading zeros", {u"2", u"0020"}, 2, true, 20, u"0020"},
    {"21 names no set", {u"2", u"21"}, 2, true, 0, u"21"},
    {"0 names no set", {u"2", u"0"}, 2, true, 0, u"0"},
    {"digits then a letter", {u"2", u"5x"}, 2, true, 0, u"5x"},
    {"negative", {u"2", u"-1"}, 2, true, 0, u"-1"},
    {"sign", {u"2", u"+5"}, 2, true, 0, u"+5"},
    {"full-width letters kept as typed", {u"2　２１ｘ"}, 2, true, 0, u"２１ｘ"},
    {"a huge number", {u"2", u"100000000000000000005"}, 2, true, 0, u"100000000000000000005"},
    {"a third piece is no set (it is unknown)", {u"2", u"5", u"20"}, 2, true, 5, u"5"},
    {"a third piece in the second argument", {u"2", u"5 x"}, 2, true, 5, u"5"},
    {"empty second argument: no set argument", {u"2", u""}, 2, false, 0, u""},
    {"blanks only as second argument", {u"2", u"　 "}, 2, false, 0, u""},
    {"leading zero as run mode: dialog", {u"01"}, 0, false, 0, u""},
    {"3: dialog", {u"3"}, 0, false, 0, u""},
    {"x: dialog", {u"x"}, 0, false, 0, u""},
    {"dialog with a set is still the dialog", {u"x", u"5"}, 0, false, 0, u""},
    {"no argument: dialog", {}, 0, false, 0, u""},
    {"blanks only: dialog", {u" 　\t"}, 0, false, 0, u""},
    {"empty argument: dialog", {u""}, 0, false, 0, u""},
};

TEST(ParseRunArguments, ReadsArgumentsAsAJapaneseKeyboardTypesThem) {
  for (const auto& c : kArgumentsCases) {
    SCOPED_TRACE(std::string(c.name) + " " + Shown(c.args));
    const TRunArguments got = ParseRunArguments(c.args);
    EXPECT_EQ(got.pa, c.pa);
    EXPECT_EQ(got.setGiven, c.setGiven);
    EXPECT_EQ(got.lineSet, c.lineSet);
    EXPECT_EQ(Utf16ToUtf8(got.setText), Utf16ToUtf8(c.setText));
  }
}

struct OptionsCase {
  const char* name;
  std::vector<std::u16string> args;
  int32_t pa;
  int32_t lineSet;
  bool closeEnds;
  std::u16string unknownText;
};

// "ends" may stand before or after the set, in any letter case and full-width; a piece that is
// neither the set nor an option was ignored before, so a misspelt option or a second number
// passed without a word.
const OptionsCase kOptionsCases[] = {
    {"ends after the mode", {u"2", u"ends"}, 2, 0, true, u""},
    {"ends after the set", {u"2", u"5", u"ends"}, 2, 5, true, u""},
    {"ends before the set", {u"1 ends 12"}, 1, 12, true, u""},
    {"upper case", {u"2", u"ENDS"}, 2, 0, true, u""},
    {"full-width, with an ideographic blank", {u"2　５　ｅｎｄｓ"}, 2, 5, true, u""},
    {"twice", {u"2", u"ends", u"ends"}, 2, 0, true, u""},
    {"misspelt option after the set", {u"2", u"5", u"edns"}, 2, 5, false, u"edns"},
    {"a second number", {u"2", u"5", u"６"}, 2, 5, false, u"６"},
    {"the first unknown piece is kept", {u"2 5 x y"}, 2, 5, false, u"x"},
    // A control character counts as the blank it looks like; before, "ends\x01" was an unknown
    // piece that the message quoted, trimmed, as 「ends」.
    {"a control character after ends", {u"2 5 ends\x01"}, 2, 5, true, u""},
    {"a control character between the pieces",
     {u"2\x1A"
      u"5"},
     2,
     5,
     false,
     u""},
    {"legend", {u"legend"}, LegendRunMode, 0, false, u""},
    {"legend in capitals and full-width", {u"ＬＥＧＥＮＤ"}, LegendRunMode, 0, false, u""},
    {"legend takes nothing after it", {u"legend", u"5"}, LegendRunMode, 0, false, u"5"},
    {"ends is no option of the legend", {u"legend ends"}, LegendRunMode, 0, false, u"ends"},
    {"ends alone is the dialog", {u"ends"}, 0, 0, false, u""},
    {"sets", {u"sets"}, SetsRunMode, 0, false, u""},
    {"along", {u"along"}, AlongRunMode, 0, false, u""},
    {"along with a set and ends", {u"ＡＬＯＮＧ　５　ｅｎｄｓ"}, AlongRunMode, 5, true, u""},
    {"along, ends before the set", {u"along", u"ends", u"12"}, AlongRunMode, 12, true, u""},
    {"along with a second number", {u"along 5 6"}, AlongRunMode, 5, false, u"6"},
    {"sets in capitals and full-width", {u"ＳＥＴＳ"}, SetsRunMode, 0, false, u""},
    {"sets takes nothing after it", {u"sets", u"5"}, SetsRunMode, 0, false, u"5"},
    {"a word that is no mode is the dialog", {u"legends"}, 0, 0, false, u""},
    {"the dialog ignores what follows", {u"x", u"ends", u"y"}, 0, 0, false, u""},
};

TEST(ParseRunArguments, TakesTheOptionAnywhereAndNamesAnUnknownPiece) {
  for (const auto& c : kOptionsCases) {
    SCOPED_TRACE(std::string(c.name) + " " + Shown(c.args));
    const TRunArguments got = ParseRunArguments(c.args);
    EXPECT_EQ(got.pa, c.pa);
    EXPECT_EQ(got.lineSet, c.lineSet);
    EXPECT_EQ(got.closeEnds, c.closeEnds);
    EXPECT_EQ(Utf16ToUtf8(got.unknownText), Utf16ToUtf8(c.unknownText));
  }
}

struct SlipCase {
  const char* name;
  std::vector<std::u16string> args;
  int32_t pa;
  std::u16string slipText;
  std::u16string unglued;
};

// A set number glued to the run mode opened the line-set dialog while the host waited for a
// drawing; it is now a drawing run with a slip, and the message shows how to write it.
const SlipCase kSlipCases[] = {
    {"blank forgotten", {u"25"}, 2, u"25", u"2 5"},
    {"input method on for the 5 only", {u"2５"}, 2, u"2５", u"2 5"},
    {"12 as one piece", {u"1２"}, 1, u"1２", u"1 2"},
    {"comma", {u"2,5"}, 2, u"2,5", u"2 5"},
    {"full-width comma", {u"2，5"}, 2, u"2，5", u"2 5"},
    {"ideographic comma", {u"2、5"}, 2, u"2、5", u"2 5"},
    {"point", {u"2.5"}, 2, u"2.5", u"2 5"},
    {"ideographic full stop", {u"2。5"}, 2, u"2。5", u"2 5"},
    {"middle dot", {u"2・5"}, 2, u"2・5", u"2 5"},
    {"two commas", {u"2,,5"}, 2, u"2,,5", u"2 5"},
    {"option glued", {u"2ends"}, 2, u"2ends", u"2 ends"},
    {"glued, then more", {u"25 ends"}, 2, u"25", u"2 5"},
    {"a comma alone after the mode", {u"2,"}, 2, u"2,", u"2"},
    {"mode 1 glued to a two-digit set", {u"112"}, 1, u"112", u"1 12"},
    {"1 and 2 are no slips", {u"2"}, 2, u"", u""},
    {"a leading zero cannot be a drawing run", {u"02"}, 0, u"", u""},
    {"3 glued is no drawing run", {u"35"}, 0, u"", u""},
    {"a word is no drawing run", {u"x5"}, 0, u"", u""},
};

TEST(ParseRunArguments, ArgumentGluedToTheRunModeIsADrawingRunWithASlip) {
  for (const auto& c : kSlipCases) {
    SCOPED_TRACE(std::string(c.name) + " " + Shown(c.args));
    const TRunArguments got = ParseRunArguments(c.args);
    EXPECT_EQ(got.pa, c.pa);
    EXPECT_EQ(Utf16ToUtf8(got.slipText), Utf16ToUtf8(c.slipText));
    if (!c.slipText.empty()) {
      EXPECT_EQ(Utf16ToUtf8(UnglueSlip(HalfWidthText(got.slipText))), Utf16ToUtf8(c.unglued));
    }
  }
}

/// text as the command processor of a Japanese Windows hands it over when it reads the UTF-8
/// bytes of a batch file as CP932 (the platform's own decoder: an undefined pair becomes U+FFFD).
std::u16string ReadAsCp932(const std::u16string& text) {
  std::u16string read;
  Platform::AnsiToUtf16(Utf16ToUtf8(text), read);
  return read;
}

TEST(Utf8ReadAsAnsi, NamesUtf8TextReadInTheLegacyCodePage) {
  struct Case {
    const char* name;
    std::u16string text;
    bool want;
  };
  const Case cases[] = {
      // What Wine's command processor made of "2　５" saved as UTF-8.
      {"ideographic blank and full-width 5, as Windows reads them", u"2縲\u0080・・", true},
      {"full-width 5 alone, as Windows reads it", u"・・", true},
      {"ideographic blank and 5", ReadAsCp932(u"2　５"), true},
      {"full-width digit", ReadAsCp932(u"５"), true},
      {"ideographic comma", ReadAsCp932(u"2、5"), true},
      {"Japanese title", ReadAsCp932(u"外壁"), true},
      {"ASCII", u"2 5 ends", false},
      {"ASCII read as CP932 is ASCII", ReadAsCp932(u"25"), false},
      {"full-width digits typed in CP932", u"２　５", false},
      {"a Japanese word typed in CP932", u"外壁", false},
      {"one middle dot", u"2・5", false},
      {"empty", u"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8ReadAsAnsi(c.text), c.want) << Utf16ToUtf8(c.text);
  }
}

TEST(ParseRunArguments, NamesThePieceThatIsUtf8ReadAsCp932) {
  const TRunArguments glued = ParseRunArguments({u"2縲\u0080・・"});
  EXPECT_EQ(glued.pa, 2);
  EXPECT_EQ(glued.utf8Text, u"2縲\u0080・・");
  const TRunArguments set = ParseRunArguments({u"2", ReadAsCp932(u"５")});
  EXPECT_EQ(set.pa, 2);
  EXPECT_EQ(set.utf8Text, ReadAsCp932(u"５"));
  EXPECT_EQ(ParseRunArguments({u"2", u"５"}).utf8Text, u"");
  // The dialog reads no piece.
  EXPECT_EQ(ParseRunArguments({u"x", ReadAsCp932(u"５")}).utf8Text, u"");
}

TEST(ArgumentPieces, CutsAtBlanksAndKeepsWhatWasTyped) {
  std::vector<std::u16string> typed;
  const std::vector<std::u16string> pieces =
      ArgumentPieces({u"　２　ｘ５", u"", u" a\tＢ "}, &typed);
  EXPECT_EQ(pieces, (std::vector<std::u16string>{u"2", u"x5", u"a", u"B"}));
  EXPECT_EQ(typed, (std::vector<std::u16string>{u"２", u"ｘ５", u"a", u"Ｂ"}));
  EXPECT_TRUE(ArgumentPieces({}).empty());
}

TEST(RunModeOf, IsSetOnlyByExactlyOneOrTwoOrTheWordsOfTheOtherRuns) {
  struct Case {
    std::u16string piece;
    int32_t want;
  };
  const Case cases[] = {{u"1", 1},
                        {u"2", 2},
                        {u"3", 0},
                        {u"x", 0},
                        {u"01", 0},
                        {u" 1", 0},
                        {u"1 ", 0},
                        {u"", 0},
                        {u"２", 0},
                        {u"12", 0},
                        {u"sets", SetsRunMode},
                        {u"Along", AlongRunMode},
                        {u"SETS", SetsRunMode},
                        {u"legend", LegendRunMode},
                        {u"Legend", LegendRunMode},
                        {u"legend ", 0},
                        {u"凡例", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.piece));
    EXPECT_EQ(RunModeOf(c.piece), c.want);
  }
}

TEST(LineSetOf, TakesDigitsOnlyWithAValueFromOneToTwenty) {
  struct Case {
    std::u16string piece;
    int32_t want;
  };
  // A leading zero used to name no set; what the drafter sees in "05" is 5.
  const Case cases[] = {{u"1", 1},    {u"5", 5},   {u"9", 9},   {u"10", 10},
                        {u"20", 20},  {u"05", 5},  {u"005", 5}, {u"020", 20},
                        {u"0", 0},    {u"00", 0},  {u"21", 0},  {u"100", 0},
                        {u"0100", 0}, {u" 5", 0},  {u"5 ", 0},  {u"+5", 0},
                        {u"-5", 0},   {u"5x", 0},  {u"x", 0},   {u"", 0},
                        {u"1.0", 0},  {u"0x5", 0}, {u"２", 0},  {u"99999999999999999999", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.piece));
    EXPECT_EQ(LineSetOf(c.piece), c.want);
  }
}

}  // namespace
