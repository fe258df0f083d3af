// Reading the dialog's number boxes as the drafter sees them, the text a box shows once it is
// left, and the message for a box whose text does not read.
#include "NumberBoxes.h"

#include <algorithm>

#include "DialogLayout.h"
#include "LineSets.h"
#include "Number.h"
#include "Text.h"

namespace {

/// The minus sign U+2212, which input methods and pasted text give for "-".
constexpr char16_t MinusSign = u'\u2212';
/// Code units of a typed text that a message quotes; a longer text is cut and ends in "…".
constexpr size_t QuotedLength = 30;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

/// True when a digit comes before the exponent mark (or the end) of a number's text.
bool HasMantissaDigit(std::u16string_view s) {
  for (char16_t c : s) {
    if (IsDigit(c)) return true;
    if (c == u'e' || c == u'E') return false;
  }
  return false;
}

/// The heading of the box's column, as the dialog shows it above the rows.
const char16_t* ColumnHeading(TNumberBox box) {
  switch (box) {
    case TNumberBox::Dist:
      return u"間隔";
    case TNumberBox::Chamfer:
      return u"面取量";
    default:
      return u"線幅";
  }
}

/// typed as one line, cut after QuotedLength code units (never inside a surrogate pair).
std::u16string Quoted(std::u16string_view typed) {
  return CutMarked(OneLineText(typed), QuotedLength);
}

/// Why the typed text does not give a value of its box.
const char16_t* Reason(TNumberBox box, std::u16string_view typed) {
  // A width that is a number, only not a whole one in range, is named as such.
  if (box == TNumberBox::Width && ReadLengthBox(typed)) return u"は線幅に使えません。";
  return u"は数値として読めません。";
}

}  // namespace

std::u16string BoxText(std::u16string_view typed) {
  std::u16string text = HalfWidthText(typed);
  for (char16_t& c : text) {
    if (c == MinusSign) c = u'-';
  }
  return std::u16string(TrimBlanks(text));
}

std::optional<double> ReadLengthBox(std::u16string_view typed) {
  const std::u16string text = BoxText(typed);
  if (text.empty()) return 0.0;
  // "-", "." or "e5" alone spell 0 to TextToFloat, but show no number.
  if (!HasMantissaDigit(text)) return std::nullopt;
  return TryTextToFloat(text);
}

std::optional<int32_t> ReadWidthBox(std::u16string_view typed) {
  const std::u16string text = BoxText(typed);
  if (text.empty()) return -1;
  std::u16string_view digits = text;
  const bool negative = digits.front() == u'-';
  if (negative || digits.front() == u'+') digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  // Held just above the range once past it, so that no run of digits can overflow.
  int32_t value = 0;
  for (char16_t c : digits) {
    if (!IsDigit(c)) return std::nullopt;
    value = std::min(value * 10 + (c - u'0'), MaxLineWidth + 1);
  }
  if (negative) value = -value;
  if (value < MinLineWid || value > MaxLineWidth) return std::nullopt;
  return value;
}

std::u16string ShownLengthText(std::u16string_view typed) {
  const std::optional<double> value = ReadLengthBox(typed);
  return value ? FloatToText(*value) : std::u16string(typed);
}

std::u16string ShownWidthText(std::u16string_view typed) {
  const std::optional<int32_t> value = ReadWidthBox(typed);
  return value ? IntToText(*value) : std::u16string(typed);
}

std::u16string RefusedBoxMessage(const TBoxPlace& place, std::u16string_view typed,
                                 int32_t shownSet) {
  std::u16string message = u"線セット";
  message += DialogLayout::TabLabel(place.set);
  message += u"の";
  message += IntToText(place.row);
  message += u"行目の「";
  message += ColumnHeading(place.box);
  message += u"」に入力された「";
  message += Quoted(typed);
  message += u"」";
  message += Reason(place.box, typed);
  message += place.box == TNumberBox::Width
                 ? u"\n線幅は -1（現在の線幅）か、0～" + IntToText(MaxLineWidth) +
                       u" の整数で入力してください。"
                 : u"\n数字で入力してください（全角でもかまいません。例：150、-15、12.5）。";
  if (place.set != shownSet) {
    message +=
        u"\n作図に使われるのは、ＯＫを押したときに表示している線セットです。直したら、線セット";
    message += DialogLayout::TabLabel(shownSet);
    message += u"のタブに戻ってからＯＫを押してください。";
  }
  return message;
}
