// Whole text files as lines: byte-order-mark detection, validation, decoding and line splitting,
// and the bytes of the encodings that Tesuri writes.
#include "TextFile.h"

#include <string>

namespace {

constexpr char16_t kReplacement = u'\uFFFD';

constexpr bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

/// Decodes UTF-8 leniently into out (room for bytes.size() code units); returns the count.
/// Each maximal ill-formed subpart becomes one U+FFFD.
size_t DecodeUtf8(std::string_view bytes, char16_t* out) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  size_t k = 0;
  size_t j = 0;
  while (k < n) {
    const unsigned char b = p[k];
    if (b < 0x80) {
      out[j++] = b;
      ++k;
      continue;
    }
    // Sequence length and the allowed range of the second byte (no overlongs, no surrogates,
    // nothing above U+10FFFF).
    size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
      len = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      len = 3;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      len = 4;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    }
    if (len == 0) {
      out[j++] = kReplacement;
      ++k;
      continue;
    }
    uint32_t cp = b & (0x7F >> len);
    size_t got = 1;
    while (got < len && k + got < n) {
      const unsigned char c = p[k + got];
      if (got == 1 ? (c < lo || c > hi) : !IsContinuation(c)) break;
      cp = (cp << 6) | (c & 0x3F);
      ++got;
    }
    k += got;
    if (got < len) {
      out[j++] = kReplacement;
    } else if (cp >= 0x10000) {
      out[j++] = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      out[j++] = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      out[j++] = static_cast<char16_t>(cp);
    }
  }
  return j;
}

/// Appends the UTF-8 bytes of s to out; a lone surrogate becomes U+FFFD.
void AppendUtf8(std::u16string_view s, std::string& out) {
  const size_t n = s.size();
  size_t k = 0;
  while (k < n) {
    uint32_t cp = s[k++];
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    if (cp >= 0xD800 && cp <= 0xDFFF) {
      const bool pair = cp <= 0xDBFF && k < n && s[k] >= 0xDC00 && s[k] <= 0xDFFF;
      cp = pair ? 0x10000 + ((cp - 0xD800) << 10) + (s[k++] - 0xDC00) : kReplacement;
    }
    if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    }
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

std::string Utf16ToUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  AppendUtf8(s, out);
  return out;
}

std::u16string Utf8ToUtf16(std::string_view s) {
  std::u16string out(s.size(), u'\0');
  out.resize(DecodeUtf8(s, out.data()));
  return out;
}
