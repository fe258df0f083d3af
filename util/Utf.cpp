// UTF-8 and UTF-16: lenient decoding of UTF-8 and encoding of UTF-16 as UTF-8.
#include "Utf.h"

#include <cstdint>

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
    const Utf8Lead lead = ClassifyLead(b);
    if (lead.length == 0) {
      out[j++] = kReplacement;
      ++k;
      continue;
    }
    uint32_t cp = b & (0x7Fu >> lead.length);
    size_t got = 1;
    while (got < lead.length && k + got < n) {
      const unsigned char c = p[k + got];
      if (got == 1 ? (c < lead.lo || c > lead.hi) : !IsContinuation(c)) break;
      cp = (cp << 6) | (c & 0x3Fu);
      ++got;
    }
    k += got;
    if (got < lead.length) {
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

void AppendUtf8(std::u16string_view s, std::string& out) {
  const size_t n = s.size();
  size_t k = 0;
  while (k < n) {
    // ASCII run: one byte per code unit, written in place.
    size_t run = k;
    while (run < n && s[run] < 0x80) ++run;
    if (run > k) {
      const size_t base = out.size();
      out.resize(base + (run - k));
      for (size_t i = k; i < run; ++i) out[base + (i - k)] = static_cast<char>(s[i]);
      k = run;
      if (k == n) break;
    }
    uint32_t cp = s[k++];
    if (IsHighSurrogate(static_cast<char16_t>(cp)) && k < n && IsLowSurrogate(s[k])) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[k++] - 0xDC00u);
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;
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
