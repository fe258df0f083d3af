// The dialog's number boxes read as the drafter sees them: a table of typed texts and what each
// gives as a distance or chamfer and as a width, what a box shows once it is left, and the
// message for a text that does not read.
#include "NumberBoxes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Number.h"
#include "Utf.h"

namespace {

// Runs typed texts through two readers, one for lengths and one for widths, which give a value or
// nothing when the text is refused. An empty box is not refused: it reads as 0 for a length and as
// -1 for a width. The functions for the shown text follow the same reading, so an accepted text
// turns into its saved form and a refused one stays as typed. One test ties the two together by
// reading the shown text back. A refused text then goes into a message together with its place,
// and places have an order of their own.
struct LengthCase {
  const char* name;
  std::u16string typed;
  std::optional<double> want;
};

TEST(ReadLengthBox, ReadsWhatTheBoxShows) {
  // Full-width characters and the minus sign U+2212 count as their plain forms, but the prolonged
  // sound mark, which looks much like a minus, does not. A comma is refused in either role, so
  // "1,500" can become neither 1.5 nor 1500 unnoticed.
  const LengthCase cases[] = {
      {"plain", u"150", 150.0},
      {"fraction", u"12.5", 12.5},
      {"negative", u"-15", -15.0},
      {"full-width", u"１５０", 150.0},
      {"full-width minus", u"－１５", -15.0},
      {"full-width point", u"１２．５", 12.5},
      {"minus sign U+2212", u"\u221215", -15.0},
      {"full-width plus and exponent", u"＋１．５Ｅ２", 150.0},
      {"blanks around", u"  150 ", 150.0},
      {"ideographic spaces around", u"\u3000１５０\u3000", 150.0},
      {"tab and line break around", u"\t150\r\n", 150.0},
      {"no integer part", u".5", 0.5},
      {"no fraction", u"５．", 5.0},
      {"empty", u"", 0.0},
      {"blanks only", u" \u3000 ", 0.0},
      {"minus zero", u"-0", 0.0},
      {"letters", u"abc", std::nullopt},
      {"unit", u"150mm", std::nullopt},
      {"full-width unit", u"１５０ｍｍ", std::nullopt},
      {"thousands separator", u"1,500", std::nullopt},
      {"decimal comma", u"12,5", std::nullopt},
      {"beyond a double", u"1e999", std::nullopt},
      {"prolonged sound mark", u"ー15", std::nullopt},
      {"half-width prolonged sound mark", u"ｰ15", std::nullopt},
      {"blank inside", u"1 5", std::nullopt},
      {"sign alone", u"-", std::nullopt},
      {"point alone", u"．", std::nullopt},
      {"exponent alone", u"e5", std::nullopt},
      {"hexadecimal", u"0x10", std::nullopt},
      {"two points", u"1.2.3", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty optional equals only another empty one, so a refused text cannot pass for a 0.
    // Minus zero equals zero here; that its sign is dropped shows in the table of shown texts.
    EXPECT_EQ(ReadLengthBox(c.typed), c.want);
  }
}

// A want of -1 is a real width, the current one, and not a sign of failure; a refused text is
// nullopt.
struct WidthCase {
  const char* name;
  std::u16string typed;
  std::optional<int32_t> want;
};

TEST(ReadWidthBox, ReadsAWholeWidthInRange) {
  // The range is -1 to 30000, with rows on both sides of each end. The notation is stricter than
  // for lengths: "50." and "1e3" are refused although their values are whole. Leading zeros do not
  // count towards the size, so a long run of them before 30000 still reads.
  const WidthCase cases[] = {
      {"host maximum", u"5000", 5000},
      {"current width", u"-1", -1},
      {"zero", u"0", 0},
      {"upper end", u"30000", 30000},
      {"full-width", u"５０", 50},
      {"full-width current width", u"－１", -1},
      {"minus sign U+2212", u"\u22121", -1},
      {"plus", u"+50", 50},
      {"minus zero", u"-0", 0},
      {"leading zeros", u"0050", 50},
      {"many leading zeros", u"000000000000030000", 30000},
      {"blanks around", u" \u300050\t", 50},
      {"empty", u"", -1},
      {"blanks only", u"\u3000", -1},
      {"above", u"30001", std::nullopt},
      {"far above", u"40000", std::nullopt},
      {"beyond 32 bits", u"99999999999", std::nullopt},
      // 2^32 + 5: digits that would wrap a 32-bit sum back to 5, inside the range.
      {"beyond 32 bits, wrapping into range", u"4294967301", std::nullopt},
      {"beyond 32 bits, negative, wrapping to -1", u"-4294967297", std::nullopt},
      {"below", u"-2", std::nullopt},
      {"far below", u"-5", std::nullopt},
      {"fraction", u"2.5", std::nullopt},
      {"whole number with a point", u"50.", std::nullopt},
      {"exponent", u"1e3", std::nullopt},
      {"hexadecimal", u"$10", std::nullopt},
      {"0x hexadecimal", u"0x10", std::nullopt},
      {"letters", u"abc", std::nullopt},
      {"prolonged sound mark", u"ー1", std::nullopt},
      {"blank inside", u"5 0", std::nullopt},
      {"two signs", u"--1", std::nullopt},
      {"sign alone", u"-", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadWidthBox(c.typed), c.want);
  }
}

// Full-width characters become plain ones and the outer blanks go, but nothing is judged here: a
// text that is no number comes back too.
TEST(BoxText, IsTheTextAsItIsRead) {
  EXPECT_EQ(BoxText(u"\u3000－１２．５\u3000"), u"-12.5");
  EXPECT_EQ(BoxText(u" \u22123 "), u"-3");
  // Only the blanks at the ends go; the prolonged sound mark stays what it is.
  EXPECT_EQ(BoxText(u"ー1 5"), u"ー1 5");
}

// Serves both tables of shown texts, for lengths and for widths.
struct ShownCase {
  const char* name;
  std::u16string typed;
  std::u16string want;
};

// A full-width number pasted into a 49-pixel box showed only its last characters ("２．５" of
// "－１２．５"); once left, the box shows the number as the settings file stores it.
TEST(ShownLengthText, IsTheNumberAsSavedOrTheTextAsTyped) {
  // Saved numbers keep 15 significant digits, so 0.1234567890123456789 is rounded to
  // 0.123456789012346, and very large or small ones get an exponent without a plus sign. A refused
  // text keeps even its outer blanks, so the drafter finds it just as it was typed.
  const ShownCase cases[] = {
      {"full-width negative", u"－１２．５", u"-12.5"},
      {"full-width", u"１５０", u"150"},
      {"blanks and a trailing zero", u" 12.50 ", u"12.5"},
      {"exponent", u"1e3", u"1000"},
      {"ideographic spaces around", u"\u3000－１２．５\u3000", u"-12.5"},
      {"minus sign U+2212", u"\u22123", u"-3"},
      {"plus", u"+7", u"7"},
      {"no integer part", u".5", u"0.5"},
      {"no fraction", u"５．", u"5"},
      {"minus zero", u"-0", u"0"},
      {"more digits than are saved", u"0.1234567890123456789", u"0.123456789012346"},
      {"large", u"1.5e20", u"1.5E20"},
      {"small", u"0.00001", u"1E-5"},
      {"already as saved", u"12.5", u"12.5"},
      {"empty", u"", u"0"},
      {"blanks only", u" \u3000 ", u"0"},
      {"unit", u"150mm", u"150mm"},
      {"full-width unit, blanks kept", u" １５０ｍｍ ", u" １５０ｍｍ "},
      {"thousands separator", u"1,500", u"1,500"},
      {"letters", u"abc", u"abc"},
      {"sign alone", u"－", u"－"},
      {"beyond a double", u"1e999", u"1e999"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ShownLengthText(c.typed), c.want);
  }
}

TEST(ShownWidthText, IsTheWidthAsSavedOrTheTextAsTyped) {
  // An empty box shows -1 once it is left, since that is the width it reads as. " 30001 " is just
  // out of range and so stays untouched, blanks included.
  const ShownCase cases[] = {
      {"full-width", u"５０", u"50"},
      {"full-width current width", u"－１", u"-1"},
      {"leading zeros", u"０５０", u"50"},
      {"plus", u"+50", u"50"},
      {"blanks around", u" 5000\u3000", u"5000"},
      {"minus zero", u"-0", u"0"},
      {"upper end", u"30000", u"30000"},
      {"empty", u"", u"-1"},
      {"blanks only", u"\u3000", u"-1"},
      {"above, blanks kept", u" 30001 ", u" 30001 "},
      {"below", u"-2", u"-2"},
      {"full-width fraction", u"２．５", u"２．５"},
      {"exponent", u"1e3", u"1e3"},
      {"letters", u"abc", u"abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ShownWidthText(c.typed), c.want);
  }
}

// Leaving a box never changes what it saves: the shown text reads as the value the typed text
// gives, and leaving it again changes nothing.
TEST(ShownText, ReadsAsTheTypedTextAndIsLeftAsItIs) {
  // Every text goes through both kinds of box, and some are good for one only: 2.5, 1e3 and 40000
  // are lengths but not widths.
  const std::u16string typed[] = {u"－１２．５", u"\u3000０５０ ",
                                  u"1e3",        u"0.1234567890123456789",
                                  u"-0",         u"",
                                  u"2.5",        u"1.5e20",
                                  u"150mm",      u"40000",
                                  u"\u22121"};
  for (const auto& t : typed) {
    SCOPED_TRACE(Utf16ToUtf8(t));
    const std::u16string length = ShownLengthText(t);
    EXPECT_EQ(ShownLengthText(length), length);
    const std::optional<double> value = ReadLengthBox(t);
    EXPECT_EQ(ReadLengthBox(length).has_value(), value.has_value());
    if (value) {
      // The values are compared as saved text, not as doubles. The shown 0.123456789012346 is a
      // slightly different double from the one typed, yet both are saved with the same digits.
      EXPECT_EQ(FloatToText(*ReadLengthBox(length)), FloatToText(*value));
    }
    const std::u16string width = ShownWidthText(t);
    EXPECT_EQ(ShownWidthText(width), width);
    // Widths are whole numbers, so they can be compared directly; a refused text must also stay
    // refused.
    EXPECT_EQ(ReadWidthBox(width), ReadWidthBox(t));
  }
}

// shownSet is the set on display when the message is made. It matters only when it differs from
// the set in place.
struct MessageCase {
  const char* name;
  TBoxPlace place;
  std::u16string typed;
  int32_t shownSet;
  std::u16string want;
};

// Both hints begin with a line break because they are joined straight onto the first sentence.
const std::u16string kNumberHint =
    u"\n数字で入力してください（全角でもかまいません。例：150、-15、12.5）。";
const std::u16string kWidthHint =
    u"\n線幅は -1（現在の線幅）か、0～30000 の整数で入力してください。";

TEST(RefusedBoxMessage, NamesSetRowColumnAndTypedText) {
  // A width has two wordings: 40000 and "２．５" are numbers that cannot be a width, while "ー1" is no
  // number at all. With set 7 on display and the bad box in set 2, a further line sends the
  // drafter back to set 7. The break inside "15\r\n0" becomes a single blank, which keeps the
  // quote on one line. In the long text a cut after 30 units would split the emoji, so 29 are
  // kept.
  const MessageCase cases[] = {
      {"distance",
       {3, 2, TNumberBox::Dist},
       u"150mm",
       3,
       u"線セット③の2行目の「間隔」に入力された「150mm」は数値として読めません。" + kNumberHint},
      {"chamfer, row 10",
       {20, 10, TNumberBox::Chamfer},
       u"abc",
       20,
       u"線セット⑳の10行目の「面取量」に入力された「abc」は数値として読めません。" + kNumberHint},
      {"width out of range",
       {1, 1, TNumberBox::Width},
       u"40000",
       1,
       u"線セット①の1行目の「線幅」に入力された「40000」は線幅に使えません。" + kWidthHint},
      {"width with a fraction",
       {1, 4, TNumberBox::Width},
       u"２．５",
       1,
       u"線セット①の4行目の「線幅」に入力された「２．５」は線幅に使えません。" + kWidthHint},
      {"width that is no number",
       {1, 4, TNumberBox::Width},
       u"ー1",
       1,
       u"線セット①の4行目の「線幅」に入力された「ー1」は数値として読めません。" + kWidthHint},
      {"box on another set",
       {2, 5, TNumberBox::Dist},
       u"1,500",
       7,
       u"線セット②の5行目の「間隔」に入力された「1,500」は数値として読めません。" + kNumberHint +
           u"\n作図に使われるのは、ＯＫを押したときに表示している線セットです。直したら、"
           u"線セット⑦のタブに戻ってからＯＫを押してください。"},
      {"pasted with a line break",
       {3, 1, TNumberBox::Dist},
       u"15\r\n0",
       3,
       u"線セット③の1行目の「間隔」に入力された「15 0」は数値として読めません。" + kNumberHint},
      {"long text cut",
       {3, 1, TNumberBox::Dist},
       std::u16string(29, u'x') + u"😀yz",
       3,
       u"線セット③の1行目の「間隔」に入力された「" + std::u16string(29, u'x') +
           u"…」は数値として読めません。" + kNumberHint},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RefusedBoxMessage(c.place, c.typed, c.shownSet), c.want);
  }
}

// The set decides first, then the row, then the box in the order distance, chamfer, width. The
// first two checks give the smaller place the later box, so comparing the boxes too early would
// fail them. The extra round brackets are needed because the macro would otherwise split its
// arguments at the commas inside the braces.
TEST(TBoxPlace, OrdersBySetRowAndBox) {
  EXPECT_LT((TBoxPlace{1, 10, TNumberBox::Width}), (TBoxPlace{2, 1, TNumberBox::Dist}));
  EXPECT_LT((TBoxPlace{2, 1, TNumberBox::Width}), (TBoxPlace{2, 2, TNumberBox::Dist}));
  EXPECT_LT((TBoxPlace{2, 2, TNumberBox::Dist}), (TBoxPlace{2, 2, TNumberBox::Chamfer}));
  EXPECT_LT((TBoxPlace{2, 2, TNumberBox::Chamfer}), (TBoxPlace{2, 2, TNumberBox::Width}));
}

}  // namespace
