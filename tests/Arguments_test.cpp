// Tests of the command line of a run: the pieces of the arguments as a Japanese keyboard types
// them, the run mode of the first piece and the line set of the second.
#include "Arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    {"a third piece is ignored", {u"2", u"5", u"20"}, 2, true, 5, u"5"},
    {"a third piece in the second argument", {u"2", u"5 x"}, 2, true, 5, u"5"},
    {"empty second argument: no set argument", {u"2", u""}, 2, false, 0, u""},
    {"blanks only as second argument", {u"2", u"　 "}, 2, false, 0, u""},
    {"leading zero as run mode: dialog", {u"01"}, 0, false, 0, u""},
    {"3: dialog", {u"3"}, 0, false, 0, u""},
    {"x: dialog", {u"x"}, 0, false, 0, u""},
    {"dialog with a set is still the dialog", {u"x", u"5"}, 0, true, 5, u"5"},
    {"12 as one piece: dialog", {u"1２"}, 0, false, 0, u""},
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

TEST(ArgumentPieces, CutsAtBlanksAndKeepsWhatWasTyped) {
  std::vector<std::u16string> typed;
  const std::vector<std::u16string> pieces =
      ArgumentPieces({u"　２　ｘ５", u"", u" a\tＢ "}, &typed);
  EXPECT_EQ(pieces, (std::vector<std::u16string>{u"2", u"x5", u"a", u"B"}));
  EXPECT_EQ(typed, (std::vector<std::u16string>{u"２", u"ｘ５", u"a", u"Ｂ"}));
  EXPECT_TRUE(ArgumentPieces({}).empty());
}

TEST(RunModeOf, OnlyExactlyOneOrTwo) {
  struct Case {
    std::u16string piece;
    int32_t want;
  };
  const Case cases[] = {{u"1", 1},  {u"2", 2},  {u"3", 0}, {u"x", 0},  {u"01", 0},
                        {u" 1", 0}, {u"1 ", 0}, {u"", 0},  {u"２", 0}, {u"12", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.piece));
    EXPECT_EQ(RunModeOf(c.piece), c.want);
  }
}

TEST(LineSetOf, DigitsOnlyWithAValueFromOneToTwenty) {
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
