// Tests of the conversions between text and numbers or truth values, and MakeRGB.
#include "Number.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace {

struct BoolCase {
  const char* name;
  std::u16string text;
  bool want;
};
// Matching takes the whole text and trims nothing, so TRUE with a blank on either side is false.
// Prefixes of true count (t, TR, tru), yet a lone o does not count for ON. The full-width digit
// one is accepted while full-width letters are not, so letters match in ASCII only.
const BoolCase kBoolCases[] = {
    {"true lower", u"true", true},
    {"On mixed", u"On", true},
    {"t", u"t", true},
    {"TR", u"TR", true},
    {"tru", u"tru", true},
    {"ON", u"ON", true},
    {"digit one", u"1", true},
    {"full-width one", u"１", true},
    {"circle", u"○", true},
    {"shin", u"真", true},
    {"sei", u"正", true},
    {"yes", u"yes", false},
    {"zero", u"0", false},
    {"TRUE and blank", u"TRUE ", false},
    {"blank and TRUE", u" TRUE", false},
    {"empty", u"", false},
    {"full-width true", u"ｔｒｕｅ", false},
    {"full-width T", u"Ｔ", false},
    {"truer", u"truer", false},
    {"F", u"F", false},
    {"O alone", u"o", false},
    {"11", u"11", false},
};

TEST(TextToBool, TrueOnlyForTheListedTextsInAnyAsciiCase) {
  for (const auto& c : kBoolCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TextToBool(c.text), c.want);
  }
}

TEST(BoolToText, WritesOneOrZero) {
  EXPECT_EQ(BoolToText(true), u"1");
  EXPECT_EQ(BoolToText(false), u"0");
  EXPECT_TRUE(TextToBool(BoolToText(true)));
  EXPECT_FALSE(TextToBool(BoolToText(false)));
}

struct IntCase {
  const char* name;
  std::u16string text;
  int32_t want;
};
// Only plain blanks may lead, then one sign; anything left unread at the end makes the whole text
// 0. Decimal values outside int32 give 0, but up to eight hex digits are taken as a 32-bit
// pattern, so $FFFFFFFF is -1. A minus then negates with wrap-around: -$80000000 stays the int32
// minimum and -$FFFFFFFF is 1. A leading zero counts towards the eight, so $0FFFFFFFF gives 0.
const IntCase kIntCases[] = {
    {"plain", u"42", 42},
    {"spaces and minus", u"  -7", -7},
    {"plus", u"+5", 5},
    {"dollar hex", u"$1F", 31},
    {"0x hex", u"0x10", 16},
    {"0X hex", u"0X1f", 31},
    {"x hex", u"x10", 16},
    {"X hex", u"Xff", 255},
    {"lower-case hex digits", u"$abcdef", 0xABCDEF},
    {"minus hex", u"-$10", -16},
    {"trailing blank", u"12 ", 0},
    {"decimal point", u"1.5", 0},
    {"empty", u"", 0},
    {"blanks only", u"   ", 0},
    {"sign only", u"-", 0},
    {"lone zero", u"0", 0},
    {"leading zeros", u"007", 7},
    {"int32 max", u"2147483647", 2147483647},
    {"int32 max plus one", u"2147483648", 0},
    {"int32 min", u"-2147483648", std::numeric_limits<int32_t>::min()},
    {"int32 min minus one", u"-2147483649", 0},
    {"far too long", u"99999999999999999999", 0},
    {"eight hex digits as a bit pattern", u"$FFFFFFFF", -1},
    {"high bit hex", u"$80000000", std::numeric_limits<int32_t>::min()},
    {"negated high bit hex", u"-$80000000", std::numeric_limits<int32_t>::min()},
    {"negated all-ones hex", u"-$FFFFFFFF", 1},
    {"nine hex digits", u"$100000000", 0},
    {"nine hex digits with a leading zero", u"$0FFFFFFFF", 0},
    {"prefix only", u"$", 0},
    {"0x only", u"0x", 0},
    {"bad hex digit", u"$1G", 0},
    {"two signs", u"--1", 0},
    {"blank after sign", u"- 1", 0},
    {"tab before", u"\t1", 0},
    {"ideographic space before", u"\u30001", 0},
    {"full-width digits", u"１２", 0},
    {"Arabic-Indic digit", u"\u0661", 0},
    {"exponent", u"1e3", 0},
    {"hex prefix after zero", u"00x1", 0},
};

TEST(TextToInt, ReadsOrFallsBackToZero) {
  for (const auto& c : kIntCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TextToInt(c.text), c.want);
  }
}

TEST(TextToInt, ReadsAViewIntoALongerText) {
  const std::u16string line = u"lc 12 34";
  // The view covers only the characters 12 at index 3 and 4, with a blank and 34 right behind
  // them. A reader that ran past the view's length would meet that blank and give 0.
  EXPECT_EQ(TextToInt(std::u16string_view(line).substr(3, 2)), 12);
}

struct IntTextCase {
  const char* name;
  int32_t value;
  std::u16string want;
};
const IntTextCase kIntTextCases[] = {
    {"zero", 0, u"0"},
    {"positive", 197121, u"197121"},
    {"negative", -42, u"-42"},
    {"int32 max", std::numeric_limits<int32_t>::max(), u"2147483647"},
    {"int32 min", std::numeric_limits<int32_t>::min(), u"-2147483648"},
};

TEST(IntToText, WritesPlainDecimal) {
  for (const auto& c : kIntTextCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IntToText(c.value), c.want);
    EXPECT_EQ(TextToInt(IntToText(c.value)), c.value);
  }
}

TEST(AppendIntText, AppendsToWhatIsThere) {
  std::u16string out = u"lc ";
  AppendIntText(out, -5);
  out += u' ';
  AppendIntText(out, std::numeric_limits<int32_t>::min());
  EXPECT_EQ(out, u"lc -5 -2147483648");
}

struct FloatCase {
  const char* name;
  std::u16string text;
  double want;
};
// The grammar is blanks, one sign, digits with an optional point, and an exponent that needs at
// least one digit. Overflow and underflow both give 0. The 100 ones with e-99 come to 1.11..., and
// 200 zeros before 42 still give 42, so the length of the text alone must not limit what is read.
// The largest double rounded to 15 digits, 1.79769313486232E308, is already beyond double range
// and gives 0, which FloatToText has to avoid.
const FloatCase kFloatCases[] = {
    {"plain", u"3.25", 3.25},
    {"blank and negative exponent form", u" -1e3", -1000},
    {"no integer part", u".5", 0.5},
    {"no fraction", u"5.", 5},
    {"point alone", u".", 0},
    {"plus sign", u"+2.5", 2.5},
    {"upper-case exponent with sign", u"1.5E+2", 150},
    {"negative exponent", u"25e-1", 2.5},
    {"many spaces", u"    7", 7},
    {"comma separator", u"1,5", 0},
    {"exponent without digits", u"1e", 0},
    {"exponent sign without digits", u"1e+", 0},
    {"letters", u"abc", 0},
    {"empty", u"", 0},
    {"trailing blank", u"1 ", 0},
    {"tab before", u"\t1", 0},
    {"two points", u"1.2.3", 0},
    {"two signs", u"+-1", 0},
    {"hex", u"0x10", 0},
    {"inf", u"inf", 0},
    {"nan", u"nan", 0},
    {"full-width digits", u"１", 0},
    {"beyond double range", u"1E999", 0},
    {"negative beyond double range", u"-1e400", 0},
    {"below the smallest double", u"1e-400", 0},
    {"largest double", u"1.7976931348623157e308", std::numeric_limits<double>::max()},
    {"largest double rounded up to 15 digits", u"1.79769313486232E308", 0},
    {"long digit string", std::u16string(100, u'1') + u"e-99", 1.1111111111111111},
    {"many leading zeros", std::u16string(200, u'0') + u"42", 42},
    {"fifteen digits", u"123456789012345", 123456789012345.0},
    {"sign and point only", u"-.", 0},
};

TEST(TextToFloat, ReadsOrFallsBackToZero) {
  for (const auto& c : kFloatCases) {
    SCOPED_TRACE(c.name);
    // This comparison accepts a difference of up to four units in the last place, so the table
    // does not demand the exactly nearest double for each text.
    EXPECT_DOUBLE_EQ(TextToFloat(c.text), c.want);
  }
}

TEST(TextToFloat, NeverGivesInfinityOrNan) {
  for (const std::u16string text : {u"1E999", u"-1E999", u"1e99999999999", u"inf", u"NaN"}) {
    SCOPED_TRACE(std::string(text.begin(), text.end()));
    EXPECT_TRUE(std::isfinite(TextToFloat(text)));
  }
}

struct TryFloatCase {
  const char* name;
  std::u16string text;
  std::optional<double> want;
};

// Where TextToFloat falls back to 0, TryTextToFloat tells a text that spells 0 from one that
// spells no number.
TEST(TryTextToFloat, TellsZeroFromNoNumber) {
  // The empty text and a lone point count as spelling 0 here, not as failures. A value beyond
  // double range is a failure even though its spelling is well formed.
  const TryFloatCase cases[] = {
      {"plain", u"12.5", 12.5},
      {"zero", u"0", 0.0},
      {"empty", u"", 0.0},
      {"point alone", u".", 0.0},
      {"blank and sign", u" -3", -3.0},
      {"letters", u"abc", std::nullopt},
      {"comma", u"1,5", std::nullopt},
      {"trailing blank", u"1 ", std::nullopt},
      {"beyond", u"1E999", std::nullopt},
      {"full-width", u"１", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TryTextToFloat(c.text), c.want);
    EXPECT_EQ(TextToFloat(c.text), c.want.value_or(0.0));
  }
}

TEST(TextToFloat, ReadsAViewIntoALongerText) {
  const std::u16string line = u"1.5 2.75";
  EXPECT_EQ(TextToFloat(std::u16string_view(line).substr(4)), 2.75);
}

struct FloatTextCase {
  const char* name;
  double value;
  std::u16string want;
};
// Rounding to 15 significant digits comes first and the form follows from the result:
// 999999999999999.5 rounds up to 1E15 and so turns scientific, while 999999999999999 stays fixed.
// Fixed form runs from 0.0001 to below 1e15; exponents carry no plus sign and no leading zeros.
// The neighbours of 3125 lie about 4.5e-13 away, far below its eleventh decimal, so they print as
// 3125. NaN and the infinities become 0, which TextToFloat can read.
const FloatTextCase kFloatTextCases[] = {
    {"integer", 100, u"100"},
    {"half", 0.5, u"0.5"},
    {"third", 1.0 / 3, u"0.333333333333333"},
    {"two thirds rounds up at 15 digits", 2.0 / 3, u"0.666666666666667"},
    {"smallest fixed", 0.0001, u"0.0001"},
    {"1e-4", 1e-4, u"0.0001"},
    {"first scientific below", 0.00001, u"1E-5"},
    {"scientific with digits", 0.000012345, u"1.2345E-5"},
    {"largest fixed", 123456789012345, u"123456789012345"},
    {"just below 1e15", 999999999999999, u"999999999999999"},
    {"just below 1e15, negative", -999999999999999, u"-999999999999999"},
    {"negative integer", -3125, u"-3125"},
    {"just above an integer", std::nextafter(3125.0, 4000.0), u"3125"},
    {"just below an integer", std::nextafter(3125.0, 0.0), u"3125"},
    {"integer of 16 digits", 9007199254740993.0, u"9.00719925474099E15"},
    {"1e15", 1e15, u"1E15"},
    {"15 digits rounding carries to 1e15", 999999999999999.5, u"1E15"},
    {"1e16 with digits", 12345678901234567.0, u"1.23456789012346E16"},
    {"negative", -2.25, u"-2.25"},
    {"trailing zeros dropped", 123.4500, u"123.45"},
    {"binary noise rounded away", 0.1 + 0.2, u"0.3"},
    {"16th digit 6 rounds up", 1.000000000000006, u"1.00000000000001"},
    {"16th digit 4 rounds down", 1.000000000000004, u"1"},
    {"17th digit ignored", 1.0000000000000009, u"1"},
    {"fifteenth digit kept", 1.00000000000001, u"1.00000000000001"},
    {"zero", 0.0, u"0"},
    {"negative zero", -0.0, u"0"},
    {"tenth", 0.1, u"0.1"},
    {"integer part and zeros padding", 1200000, u"1200000"},
    {"small with leading zeros", 0.00123, u"0.00123"},
    {"huge", 1e300, u"1E300"},
    {"tiny negative", -1.5e-300, u"-1.5E-300"},
    // Rounded to 15 digits the largest doubles lie beyond the doubles and read back as
    // 0; they are cut toward zero instead.
    {"largest double", std::numeric_limits<double>::max(), u"1.79769313486231E308"},
    {"largest double, negative", -std::numeric_limits<double>::max(), u"-1.79769313486231E308"},
    {"first double that rounds beyond the largest", 1.7976931348623151e308,
     u"1.79769313486231E308"},
    {"last double that rounds normally", 1.7976931348623149e308, u"1.79769313486231E308"},
    {"smallest subnormal", std::numeric_limits<double>::denorm_min(), u"4.94065645841247E-324"},
    {"not a number", std::numeric_limits<double>::quiet_NaN(), u"0"},
    {"infinity", std::numeric_limits<double>::infinity(), u"0"},
    {"minus infinity", -std::numeric_limits<double>::infinity(), u"0"},
};

TEST(FloatToText, WritesTheGeneralFormatWith15Digits) {
  for (const auto& c : kFloatTextCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FloatToText(c.value), c.want);
  }
}

/// x as the C library writes the general format with 15 significant digits ("%.15g"), with the
/// exponent written as FloatToText writes it ("1.5E-300", "1E15"): the same rule, made by other
/// code.
std::u16string CLibraryText(double x) {
  std::array<char, 48> buf{};
  std::snprintf(buf.data(), buf.size(), "%.15g", x);
  std::string s(buf.data());
  // C writes an exponent with a sign and at least two digits, as in 1e-05. s[e + 1] is that sign
  // and the digits start at e + 2, so 1e-05 becomes 1E-5 and 1e+15 becomes 1E15.
  if (const size_t e = s.find('e'); e != std::string::npos) {
    const std::string sign = s[e + 1] == '-' ? "-" : "";
    std::string digits = s.substr(e + 2);
    // If the digits were all zeros the search would give npos; the cap at size minus one then
    // leaves a single 0 instead of erasing everything.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    s = s.substr(0, e) + "E" + sign + digits;
  }
  return std::u16string(s.begin(), s.end());
}

/// A kind of value, and how to draw one from rng.
struct ValueShape {
  const char* name;
  double (*draw)(std::mt19937_64& rng);
};
const ValueShape kValueShapes[] = {
    // Whole numbers of every length from 1 to 15 digits, which take a path of their own.
    {"integers below 1e15",
     [](std::mt19937_64& r) {
       // Shifting 10 by 0 to 46 places gives limits from 10 to 703687441776640, so short numbers
       // come up often as well as long ones. A single limit near 1e15 would leave nearly every
       // draw at 14 or 15 digits.
       const uint64_t limit = uint64_t{10} << (r() % 47);
       const auto v = static_cast<double>(r() % std::min<uint64_t>(limit, 999999999999999));
       return r() % 2 ? -v : v;
     }},
    {"integers from 1e15 to 1e17",
     [](std::mt19937_64& r) {
       return std::round(1e15 + static_cast<double>(r() % 99000000000000000));
     }},
    {"next to integers",
     [](std::mt19937_64& r) {
       const auto v = static_cast<double>(r() % 10000000000);
       // One step from a whole number below 1e10 moves it by less than 2e-6, while 15 digits leave
       // at least five decimals there, so the written text must be whole again. Only 0 differs:
       // its neighbour is the smallest subnormal.
       return std::nextafter(v, r() % 2 ? 1e300 : -1e300);
     }},
    {"drawing coordinates",
     [](std::mt19937_64& r) { return std::uniform_real_distribution<double>(-1e6, 1e6)(r); }},
    {"any bits",
     [](std::mt19937_64& r) {
       double v = 0;
       // Finite and below the largest doubles, which are cut toward zero rather than rounded.
       do {
         // Random bits reach both signs and the whole span of exponents, subnormals included,
         // which a uniform distribution over a range would practically miss. Infinities and NaN
         // can come out too, hence the redraw.
         const uint64_t bits = r();
         std::memcpy(&v, &bits, sizeof v);
       } while (!std::isfinite(v) || std::fabs(v) >= 1.7976931348623e308);
       return v;
     }},
};

TEST(FloatToText, AgreesWithTheCLibrarysFifteenDigitFormat) {
  std::mt19937_64 rng(15);
  for (const ValueShape& shape : kValueShapes) {
    SCOPED_TRACE(shape.name);
    for (int k = 0; k < 20000; ++k) {
      const double v = shape.draw(rng);
      if (v == 0) continue;  // "-0" in C, "0" here
      SCOPED_TRACE(v);
      ASSERT_EQ(FloatToText(v), CLibraryText(v));
    }
  }
}

TEST(AppendFloatText, AppendsToWhatIsThere) {
  std::u16string out = u"x=";
  AppendFloatText(out, -0.00001);
  out += u' ';
  AppendFloatText(out, 12.5);
  EXPECT_EQ(out, u"x=-1E-5 12.5");
}

// Whole numbers are written straight from the integer: every count of digits, both signs.
TEST(WriteFloatText, WritesWholeNumbersOfEveryLength) {
  for (size_t digits = 1; digits <= 15; ++digits) {
    SCOPED_TRACE(digits);
    const std::u16string nines(digits, u'9');
    const std::u16string power = u"1" + std::u16string(digits - 1, u'0');
    // For three digits the texts are 999, 100, -999 and -100: the largest and the smallest value
    // of that length, where an off-by-one in counting digits would show.
    for (const std::u16string& text : {nines, power, u"-" + nines, u"-" + power}) {
      std::array<char16_t, MaxFloatTextUnits> out{};
      const size_t n = WriteFloatText(TextToFloat(text), out.data());
      EXPECT_EQ(std::u16string(out.data(), n), text);
    }
  }
  std::array<char16_t, MaxFloatTextUnits> out{};
  EXPECT_EQ(std::u16string(out.data(), WriteFloatText(-0.0, out.data())), u"0");
  EXPECT_EQ(std::u16string(out.data(), WriteFloatText(1e15, out.data())), u"1E15");
}

TEST(FloatToText, ReadsBackToTheSame15DigitValue) {
  // Each of these has at most 15 significant digits, so writing loses nothing and exact equality
  // holds. A value such as 0.1 + 0.2 would come back as 0.3 instead.
  for (const double v : {0.1, -7.25, 1234.5678, 1e-7, 6.02214076e23, 123456789012345.0}) {
    SCOPED_TRACE(v);
    EXPECT_EQ(TextToFloat(FloatToText(v)), v);
  }
}

// Every double from 1.797693134862315e308 up to the largest was written so that it
// read back as 0 (a circle of that radius vanished on re-emission).
TEST(FloatToText, TheLargestDoublesReadBackToTheirFifteenDigits) {
  // Only about thirty doubles lie between this start and the largest one, a step here being about
  // 2e292, so the loop can visit each of them.
  for (double v = 1.79769313486231e308; v > 0;
       v = std::nextafter(v, std::numeric_limits<double>::infinity())) {
    for (const double x : {v, -v}) {
      SCOPED_TRACE(x);
      const double back = TextToFloat(FloatToText(x));
      EXPECT_NE(back, 0.0);
      // Dividing by x serves both signs. Cutting after 15 digits loses at most about 5.7e293 of
      // 1.8e308, a relative 3.2e-15, which lies inside the tolerance.
      EXPECT_NEAR(back / x, 1.0, 1e-14);
    }
    // Without this break the next step would be infinity, which still passes v > 0 and stays
    // infinity, so the loop would not end.
    if (v == std::numeric_limits<double>::max()) break;
  }
}

TEST(MakeRGB, PacksRedInTheLowestByte) {
  EXPECT_EQ(MakeRGB(255, 0, 0), 255);
  EXPECT_EQ(MakeRGB(0, 0, 255), 16711680);
  // Traced: 1 + 2 * 256 + 3 * 65536 = 1 + 512 + 196608 = 197121.
  EXPECT_EQ(MakeRGB(1, 2, 3), 197121);
  EXPECT_EQ(MakeRGB(255, 255, 255), 16777215);
}

TEST(MakeRGB, NeitherTestsNorMasksTheRange) {
  // An excess spills into the next channel: 256 for red is the same number as a green of 1, and a
  // blue of 256 sets bit 24. A caller that needs a valid colour must keep each part within 0 to
  // 255 itself.
  EXPECT_EQ(MakeRGB(256, 0, 0), 256);
  EXPECT_EQ(MakeRGB(-1, 0, 0), -1);
  EXPECT_EQ(MakeRGB(0, 0, 256), 16777216);
}

}  // namespace
