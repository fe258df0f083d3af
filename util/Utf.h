// UTF-8 and UTF-16: the lead-byte rules, lenient decoding, and the one UTF-8 encoder. The one
// home of these conversions for the text files, the packed line table, the platform layer and
// the tools.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// The replacement character that stands for whatever could not be decoded.
inline constexpr char16_t kReplacement = u'\uFFFD';

inline constexpr bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }
inline constexpr bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
inline constexpr bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

/// A UTF-8 lead byte: the length of its sequence (0 when b cannot start one) and the allowed
/// range of the second byte, which excludes overlong forms, surrogates and values above U+10FFFF.
struct Utf8Lead {
  size_t length = 0;
  unsigned char lo = 0x80;
  unsigned char hi = 0xBF;
};

inline constexpr Utf8Lead ClassifyLead(unsigned char b) {
  if (b < 0x80) return {1, 0x80, 0xBF};
  if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
  if (b == 0xE0) return {3, 0xA0, 0xBF};
  if (b == 0xED) return {3, 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
  if (b == 0xF0) return {4, 0x90, 0xBF};
  if (b == 0xF4) return {4, 0x80, 0x8F};
  if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
  return {};
}

/// Writes the UTF-8 bytes of the code point cp (at most U+10FFFF) at w, which has room for four;
/// returns the new end.
inline char* PutUtf8(char32_t cp, char* w) {
  if (cp < 0x80) {
    *w++ = static_cast<char>(cp);
  } else if (cp < 0x800) {
    *w++ = static_cast<char>(0xC0 | (cp >> 6));
    *w++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *w++ = static_cast<char>(0xE0 | (cp >> 12));
    *w++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *w++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *w++ = static_cast<char>(0xF0 | (cp >> 18));
    *w++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *w++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *w++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
  return w;
}

/// The UTF-8 encoder of UTF-16 code units that arrive one by one: a surrogate pair becomes one
/// character, a lone surrogate U+FFFD.
class Utf8Units {
 public:
  /// Writes the UTF-8 of what u completes at w (room for 6 bytes: a replaced lone high surrogate
  /// and u's own character); returns the new end. A high surrogate waits for its low half.
  char* Put(char16_t u, char* w) {
    if (high_ != 0) {
      if (IsLowSurrogate(u)) {
        const char32_t cp = 0x10000 + ((high_ - 0xD800u) << 10) + (u - 0xDC00u);
        high_ = 0;
        return PutUtf8(cp, w);
      }
      w = PutUtf8(kReplacement, w);
      high_ = 0;
    }
    if (IsHighSurrogate(u)) {
      high_ = u;
      return w;
    }
    return PutUtf8(IsLowSurrogate(u) ? kReplacement : u, w);
  }
  /// Ends a run of code units: a high surrogate still waiting becomes U+FFFD.
  char* Flush(char* w) {
    if (high_ == 0) return w;
    high_ = 0;
    return PutUtf8(kReplacement, w);
  }

 private:
  char16_t high_ = 0;
};

/// Decodes UTF-8 leniently into out, which has room for bytes.size() code units; returns the
/// count written. Each maximal ill-formed subpart becomes one U+FFFD.
size_t DecodeUtf8(std::string_view bytes, char16_t* out);
/// Appends the UTF-8 bytes of s to out; a lone surrogate becomes U+FFFD.
void AppendUtf8(std::u16string_view s, std::string& out);

/// UTF-8 bytes of s (lone surrogates become U+FFFD).
std::string Utf16ToUtf8(std::u16string_view s);
/// UTF-16 of UTF-8 bytes, lenient (a malformed sequence becomes U+FFFD).
std::u16string Utf8ToUtf16(std::string_view s);

/// UTF-16 of a file name given as bytes that are meant to be UTF-8, losing nothing: each byte
/// that starts no well-formed sequence becomes the lone surrogate U+DC80..U+DCFF (0x80..0xFF), so
/// that Utf16ToNameBytes gives the very same bytes back. Only for names at the platform's edge.
std::u16string NameBytesToUtf16(std::string_view bytes);
/// The bytes of a file name held as UTF-16: UTF-8, with the lone surrogates U+DC80..U+DCFF made
/// their bytes 0x80..0xFF again (other lone surrogates become U+FFFD).
std::string Utf16ToNameBytes(std::u16string_view s);
