// UTF-8 and UTF-16: lenient decoding of UTF-8, encoding of UTF-16 as UTF-8 (Utf8Units, Utf.h),
// and the lossless form of both that file names take.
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
  Utf8Units units;
  char bytes[6];
  const auto put = [&out, &bytes](const char* end) {
    if (end != bytes) out.append(bytes, static_cast<size_t>(end - bytes));
  };
  while (k < n) {
    // ASCII run: one byte per code unit, written in place.
    size_t run = k;
    while (run < n && s[run] < 0x80) ++run;
    if (run > k) {
      put(units.Flush(bytes));
      const size_t base = out.size();
      out.resize(base + (run - k));
      for (size_t i = k; i < run; ++i) out[base + (i - k)] = static_cast<char>(s[i]);
      k = run;
      if (k == n) break;
    }
    put(units.Put(s[k++], bytes));
  }
  put(units.Flush(bytes));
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

// ---- File names ------------------------------------------------------------------------------

namespace {

/// Lone surrogates that stand for the bytes 0x80..0xFF of a file name that are not UTF-8.
constexpr char16_t kEscapedByteBase = 0xDC00;

bool IsEscapedByte(char16_t u) {
  return u >= kEscapedByteBase + 0x80 && u <= kEscapedByteBase + 0xFF;
}

/// Length of the well-formed UTF-8 sequence at bytes[k]; 0 when none starts there.
size_t WellFormedLength(std::string_view bytes, size_t k) {
  const auto b = static_cast<unsigned char>(bytes[k]);
  const Utf8Lead lead = ClassifyLead(b);
  if (lead.length == 0 || k + lead.length > bytes.size()) return 0;
  for (size_t i = 1; i < lead.length; ++i) {
    const auto c = static_cast<unsigned char>(bytes[k + i]);
    if (i == 1 ? (c < lead.lo || c > lead.hi) : !IsContinuation(c)) return 0;
  }
  return lead.length;
}

}  // namespace

std::u16string NameBytesToUtf16(std::string_view bytes) {
  std::u16string out(bytes.size(), u'\0');
  size_t j = 0;
  for (size_t k = 0; k < bytes.size();) {
    const size_t length = WellFormedLength(bytes, k);
    if (length == 0) {
      out[j++] = static_cast<char16_t>(kEscapedByteBase + static_cast<unsigned char>(bytes[k++]));
      continue;
    }
    j += DecodeUtf8(bytes.substr(k, length), out.data() + j);
    k += length;
  }
  out.resize(j);
  return out;
}

std::string Utf16ToNameBytes(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  size_t start = 0;  // the run not yet written, which holds no escaped byte
  for (size_t k = 0; k < s.size(); ++k) {
    const bool pair = IsHighSurrogate(s[k]) && k + 1 < s.size() && IsLowSurrogate(s[k + 1]);
    if (pair) {
      ++k;
      continue;
    }
    if (!IsEscapedByte(s[k])) continue;
    AppendUtf8(s.substr(start, k - start), out);
    out.push_back(static_cast<char>(s[k] - kEscapedByteBase));
    start = k + 1;
  }
  AppendUtf8(s.substr(start), out);
  return out;
}
