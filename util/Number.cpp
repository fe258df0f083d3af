// The tolerant conversions between text and numbers or truth values, and MakeRGB.
#include "Number.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

namespace {

constexpr bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

/// Value of a hexadecimal digit in either letter case, or -1.
constexpr int HexValue(char16_t c) {
  if (IsDigit(c)) return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

/// Position after the leading spaces (U+0020 only) of s.
size_t SkipSpaces(std::u16string_view s) {
  size_t k = 0;
  while (k < s.size() && s[k] == u' ') ++k;
  return k;
}

/// Length of the hexadecimal prefix ("$", "x", "X", "0x", "0X") at the start of s, or 0.
size_t HexPrefixLength(std::u16string_view s) {
  if (s.empty()) return 0;
  if (s[0] == u'$' || s[0] == u'x' || s[0] == u'X') return 1;
  if (s.size() >= 2 && s[0] == u'0' && (s[1] == u'x' || s[1] == u'X')) return 2;
  return 0;
}

/// The 32-bit pattern of 1 to 8 hexadecimal digits that make up all of s.
std::optional<uint32_t> ParseHexDigits(std::u16string_view s) {
  if (s.empty() || s.size() > 8) return std::nullopt;
  uint32_t v = 0;
  for (char16_t c : s) {
    const int d = HexValue(c);
    if (d < 0) return std::nullopt;
    v = (v << 4) | static_cast<uint32_t>(d);
  }
  return v;
}

/// Magnitude of the decimal digits that make up all of s, when it is at most limit.
std::optional<uint32_t> ParseDecimalDigits(std::u16string_view s, uint32_t limit) {
  if (s.empty()) return std::nullopt;
  uint64_t v = 0;
  for (char16_t c : s) {
    if (!IsDigit(c)) return std::nullopt;
    v = v * 10 + static_cast<uint64_t>(c - u'0');
    if (v > limit) return std::nullopt;
  }
  return static_cast<uint32_t>(v);
}

/// Spaces, sign, then decimal digits or a hexadecimal prefix and up to 8 hexadecimal digits.
std::optional<int32_t> ParseInt(std::u16string_view s) {
  size_t k = SkipSpaces(s);
  bool negative = false;
  if (k < s.size() && (s[k] == u'+' || s[k] == u'-')) negative = s[k++] == u'-';
  const std::u16string_view rest = s.substr(k);
  std::optional<uint32_t> magnitude;
  if (const size_t prefix = HexPrefixLength(rest); prefix > 0) {
    magnitude = ParseHexDigits(rest.substr(prefix));
  } else {
    magnitude = ParseDecimalDigits(rest, negative ? 2147483648u : 2147483647u);
  }
  if (!magnitude) return std::nullopt;
  // Two's-complement wrap: "$FFFFFFFF" is -1 and "-$80000000" stays -2147483648.
  const uint32_t bits = negative ? 0u - *magnitude : *magnitude;
  return static_cast<int32_t>(bits);
}

/// Narrow copy of a number's characters: a stack buffer, or the heap for absurd lengths.
class NarrowBuffer {
 public:
  explicit NarrowBuffer(size_t capacity) {
    if (capacity > stack_.size()) {
      heap_.resize(capacity);
      data_ = heap_.data();
    }
  }
  void Push(char16_t c) { data_[size_++] = static_cast<char>(c); }
  const char* begin() const { return data_; }
  const char* end() const { return data_ + size_; }

 private:
  std::array<char, 64> stack_{};
  std::string heap_;
  char* data_ = stack_.data();
  size_t size_ = 0;
};

/// Copies the decimal digits of s from position k on into out; returns how many there were.
size_t CopyDigits(std::u16string_view s, size_t& k, NarrowBuffer& out) {
  const size_t start = k;
  while (k < s.size() && IsDigit(s[k])) out.Push(s[k++]);
  return k - start;
}

/// Spaces, sign, digits, optional "." and digits, optional exponent, end; nullopt when malformed
/// or beyond the range of a double.
std::optional<double> ParseFloat(std::u16string_view s) {
  size_t k = SkipSpaces(s);
  NarrowBuffer text(s.size() - k);
  if (k < s.size() && (s[k] == u'+' || s[k] == u'-')) {
    if (s[k] == u'-') text.Push(u'-');
    ++k;
  }
  size_t mantissaDigits = CopyDigits(s, k, text);
  if (k < s.size() && s[k] == u'.') {
    text.Push(s[k++]);
    mantissaDigits += CopyDigits(s, k, text);
  }
  if (k < s.size() && (s[k] == u'E' || s[k] == u'e')) {
    text.Push(s[k++]);
    if (k < s.size() && (s[k] == u'+' || s[k] == u'-')) text.Push(s[k++]);
    if (CopyDigits(s, k, text) == 0) return std::nullopt;
  }
  if (k != s.size()) return std::nullopt;
  // "." and "" spell 0, whatever exponent follows; from_chars would refuse them.
  if (mantissaDigits == 0) return 0.0;
  double v = 0;
  const auto [end, ec] = std::from_chars(text.begin(), text.end(), v);
  if (ec != std::errc() || end != text.end() || !std::isfinite(v)) return std::nullopt;
  return v;
}

/// The parts of a finite, non-zero |x| rounded to 15 significant digits: x = 0.d1d2..dm * 10^e.
struct DecimalDigits {
  std::array<char, 15> digits{};
  int count = 0;
  int exponent = 0;
};

/// True when the decimal text reads beyond the largest double.
bool BeyondDoubles(const char* first, const char* last) {
  double v = 0;
  return std::from_chars(first, last, v).ec == std::errc::result_out_of_range;
}

/// Takes one unit off the last of the 15 digits, borrowing from the digits before it.
void StepDownLastDigit(std::array<char, 15>& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '0') {
      --digits[i];
      return;
    }
    digits[i] = '9';
  }
}

DecimalDigits RoundTo15Digits(double x) {
  // Scientific with 14 digits after the point: "d.dddddddddddddde+XXX".
  std::array<char, 32> buf{};
  const auto result = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(x),
                                    std::chars_format::scientific, 14);
  DecimalDigits d;
  const char* p = buf.data();
  d.digits[0] = *p++;
  ++p;  // the decimal point
  for (int i = 1; i < 15; ++i) d.digits[static_cast<size_t>(i)] = *p++;
  ++p;  // 'e'
  int exp10 = 0;
  std::from_chars(*p == '+' ? p + 1 : p, result.ptr, exp10);
  // The largest doubles round up beyond the doubles, and such a text would read back as 0;
  // they are cut toward zero instead, off by less than one unit of the 15th digit.
  if (exp10 == std::numeric_limits<double>::max_exponent10 &&
      BeyondDoubles(buf.data(), result.ptr)) {
    StepDownLastDigit(d.digits);
  }
  d.count = 15;
  while (d.count > 1 && d.digits[static_cast<size_t>(d.count - 1)] == '0') --d.count;
  d.exponent = exp10 + 1;
  return d;
}

/// Integers below this magnitude have at most 15 digits, so the 15-digit rounding leaves them as
/// they are.
constexpr double PlainIntegerLimit = 1e15;

/// The two digits of every number below 100, "00" to "99".
constexpr std::array<char16_t, 200> MakeDigitPairs() {
  std::array<char16_t, 200> pairs{};
  for (size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char16_t>(u'0' + i / 10);
    pairs[2 * i + 1] = static_cast<char16_t>(u'0' + i % 10);
  }
  return pairs;
}
constexpr std::array<char16_t, 200> kDigitPairs = MakeDigitPairs();

/// Powers of ten: kPowersOfTen[k] = 10^k, k = 0 .. 15.
constexpr std::array<uint64_t, 16> MakePowersOfTen() {
  std::array<uint64_t, 16> p{};
  p[0] = 1;
  for (size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 10;
  return p;
}
constexpr std::array<uint64_t, 16> kPowersOfTen = MakePowersOfTen();

/// x as a whole number, when it is one of magnitude below PlainIntegerLimit (0 for either zero).
std::optional<int64_t> PlainInteger(double x) {
  if (!(std::fabs(x) < PlainIntegerLimit)) return std::nullopt;
  // Within the limit the conversion cuts toward zero exactly, as trunc does.
  const auto whole = static_cast<int64_t>(x);
  if (static_cast<double>(whole) != x) return std::nullopt;
  return whole;
}

/// Writes the whole number v (|v| < PlainIntegerLimit) as its decimal digits, with a minus sign
/// when negative, at out; the code units written. The digits are counted first and then written
/// two at a time from the last one back.
size_t WriteInteger(int64_t v, char16_t* out) {
  uint64_t m = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  // An estimate of the digits from the bits, one too few at most.
  size_t digits = (static_cast<size_t>(std::bit_width(m)) * 1233) >> 12;
  digits += m >= kPowersOfTen[digits] ? 1 : 0;
  digits += digits == 0 ? 1 : 0;
  const size_t sign = v < 0 ? 1 : 0;
  out[0] = u'-';
  char16_t* w = out + sign + digits;
  while (m >= 100) {
    const size_t pair = 2 * static_cast<size_t>(m % 100);
    m /= 100;
    *--w = kDigitPairs[pair + 1];
    *--w = kDigitPairs[pair];
  }
  if (m >= 10) {
    *--w = kDigitPairs[2 * m + 1];
    *--w = kDigitPairs[2 * m];
  } else {
    *--w = static_cast<char16_t>(u'0' + m);
  }
  return sign + digits;
}

thread_local int64_t nonFiniteWritten = 0;

/// Writes the general format of x into out (room for 32 code units); returns the length.
size_t FormatFloat(double x, char16_t* out) {
  size_t n = 0;
  if (!std::isfinite(x)) NoteNonFiniteWritten();
  if (!std::isfinite(x) || x == 0) {
    out[n++] = u'0';
    return n;
  }
  const DecimalDigits d = RoundTo15Digits(x);
  const auto digit = [&d](int i) {
    return static_cast<char16_t>(d.digits[static_cast<size_t>(i)]);
  };
  if (x < 0) out[n++] = u'-';
  if (d.exponent >= -3 && d.exponent <= 15) {
    if (d.exponent > 0) {
      for (int i = 0; i < d.exponent; ++i) out[n++] = i < d.count ? digit(i) : u'0';
      if (d.count > d.exponent) out[n++] = u'.';
      for (int i = d.exponent; i < d.count; ++i) out[n++] = digit(i);
    } else {
      out[n++] = u'0';
      out[n++] = u'.';
      for (int i = 0; i < -d.exponent; ++i) out[n++] = u'0';
      for (int i = 0; i < d.count; ++i) out[n++] = digit(i);
    }
    return n;
  }
  out[n++] = digit(0);
  if (d.count > 1) out[n++] = u'.';
  for (int i = 1; i < d.count; ++i) out[n++] = digit(i);
  out[n++] = u'E';
  std::array<char, 8> exp{};
  const auto r = std::to_chars(exp.data(), exp.data() + exp.size(), d.exponent - 1);
  for (const char* p = exp.data(); p != r.ptr; ++p) out[n++] = static_cast<char16_t>(*p);
  return n;
}

}  // namespace

bool TextToBool(std::u16string_view s) {
  static constexpr std::u16string_view kTrue[] = {u"T",  u"TR", u"TRU", u"TRUE", u"1",
                                                  u"１", u"○",  u"ON",  u"真",   u"正"};
  if (s.empty() || s.size() > 4) return false;
  std::array<char16_t, 4> upper{};
  for (size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    // Only ASCII letters change case; no full-width or other letter could match an entry.
    upper[i] = (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
  }
  const std::u16string_view key(upper.data(), s.size());
  for (const auto t : kTrue) {
    if (key == t) return true;
  }
  return false;
}

std::u16string BoolToText(bool b) { return b ? u"1" : u"0"; }

int32_t TextToInt(std::u16string_view s) { return ParseInt(s).value_or(0); }

std::u16string IntToText(int32_t v) {
  std::u16string out;
  AppendIntText(out, v);
  return out;
}

void AppendIntText(std::u16string& out, int32_t v) {
  std::array<char, 12> buf{};
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v);
  out.append(buf.data(), r.ptr);
}

double TextToFloat(std::u16string_view s) { return ParseFloat(s).value_or(0.0); }

std::optional<double> TryTextToFloat(std::u16string_view s) { return ParseFloat(s); }

std::u16string FloatToText(double x) {
  std::u16string out;
  AppendFloatText(out, x);
  return out;
}

void AppendFloatText(std::u16string& out, double x) {
  std::array<char16_t, MaxFloatTextUnits> buf;
  out.append(buf.data(), WriteFloatText(x, buf.data()));
}

size_t WriteFloatText(double x, char16_t* out) {
  // Most coordinates of a drawing are whole units: written straight from the integer, which is
  // what the rounding to 15 digits gives for them, in a fraction of its time.
  if (const std::optional<int64_t> whole = PlainInteger(x)) return WriteInteger(*whole, out);
  return FormatFloat(x, out);
}

int32_t MakeRGB(int32_t r, int32_t g, int32_t b) {
  // Unsigned arithmetic so that out-of-range arguments wrap instead of overflowing.
  const uint32_t v = static_cast<uint32_t>(r) + static_cast<uint32_t>(g) * 256u +
                     static_cast<uint32_t>(b) * 65536u;
  return static_cast<int32_t>(v);
}

int64_t NonFiniteWritten() { return nonFiniteWritten; }

void NoteNonFiniteWritten() { ++nonFiniteWritten; }
