// UTF-8 and UTF-16: the lead-byte rules, lenient decoding and encoding. The one home of these
// conversions for the text files, the platform layer and the tools.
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

/// Decodes UTF-8 leniently into out, which has room for bytes.size() code units; returns the
/// count written. Each maximal ill-formed subpart becomes one U+FFFD.
size_t DecodeUtf8(std::string_view bytes, char16_t* out);
/// Appends the UTF-8 bytes of s to out; a lone surrogate becomes U+FFFD.
void AppendUtf8(std::u16string_view s, std::string& out);

/// UTF-8 bytes of s (lone surrogates become U+FFFD).
std::string Utf16ToUtf8(std::u16string_view s);
/// UTF-16 of UTF-8 bytes, lenient (a malformed sequence becomes U+FFFD).
std::u16string Utf8ToUtf16(std::string_view s);

/// UTF-16 of a file name given as bytes that are meant to be UTF-8, losing nothing: each byte of
/// a malformed sequence becomes the lone surrogate U+DC80..U+DCFF (0x80..0xFF), so that
/// Utf16ToNameBytes gives the very same bytes back. Only for names at the platform's edge.
std::u16string NameBytesToUtf16(std::string_view bytes);
/// The bytes of a file name held as UTF-16: UTF-8, with the lone surrogates U+DC80..U+DCFF made
/// their bytes 0x80..0xFF again (other lone surrogates become U+FFFD).
std::string Utf16ToNameBytes(std::u16string_view s);

/// UTF-16 of a file name given as bytes that are meant to be UTF-8, losing nothing: each byte
/// that starts no well-formed sequence becomes the lone surrogate U+DC80..U+DCFF (0x80..0xFF), so
/// that Utf16ToNameBytes gives the very same bytes back. Only for names at the platform's edge.
std::u16string NameBytesToUtf16(std::string_view bytes);
/// The bytes of a file name held as UTF-16: UTF-8, with the lone surrogates U+DC80..U+DCFF made
/// their bytes 0x80..0xFF again (other lone surrogates become U+FFFD).
std::string Utf16ToNameBytes(std::u16string_view s);
