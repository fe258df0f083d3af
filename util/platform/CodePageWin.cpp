// The legacy code page on Windows: the system's ANSI code page through MultiByteToWideChar and
// WideCharToMultiByte, leniently, one character at a time where a run holds an undefined one.
#include <string>
#include <string_view>

#include "CodePage932.h"
#include "PlatformCodePage.h"
#include "Utf.h"
#include "WinDetail.h"

namespace Platform {

namespace {

bool IsLeadByte(unsigned char b) { return ::IsDBCSLeadByteEx(CP_ACP, b) != 0; }

/// Length of the ANSI character at bytes[k]: 2 for a lead byte with a trail byte, else 1.
size_t CharLength(std::string_view bytes, size_t k) {
  if (!IsLeadByte(static_cast<unsigned char>(bytes[k])) || k + 1 >= bytes.size()) return 1;
  return Cp932::IsTrailByte(static_cast<unsigned char>(bytes[k + 1])) ? 2 : 1;
}

/// Decodes bytes strictly into out at dst; the count of code units, 0 when any is undefined.
int DecodeStrict(std::string_view bytes, char16_t* dst, int room) {
  return ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(),
                               static_cast<int>(bytes.size()), reinterpret_cast<wchar_t*>(dst),
                               room);
}

/// Decodes a run of whole characters; each undefined character becomes U+FFFD.
void DecodeRun(std::string_view run, std::u16string& out) {
  const size_t base = out.size();
  out.resize(base + run.size());  // never more code units than bytes
  const int n = DecodeStrict(run, out.data() + base, static_cast<int>(run.size()));
  if (n > 0) {
    out.resize(base + static_cast<size_t>(n));
    return;
  }
  // Some character is undefined: one at a time.
  size_t used = 0;
  for (size_t k = 0; k < run.size();) {
    const size_t len = CharLength(run, k);
    const int m = DecodeStrict(run.substr(k, len), out.data() + base + used, 2);
    if (m > 0) {
      used += static_cast<size_t>(m);
    } else {
      out[base + used++] = kReplacement;
    }
    k += len;
  }
  out.resize(base + used);
}

/// Encodes a run of code units of the Basic Multilingual Plane without surrogates; each
/// character the code page cannot hold becomes "?".
void EncodeRun(std::u16string_view run, std::string& out) {
  const size_t base = out.size();
  // Room for three bytes a code unit, for a system whose ANSI code page is UTF-8.
  const int room = static_cast<int>(run.size() * 3);
  out.resize(base + static_cast<size_t>(room));
  const auto* src = reinterpret_cast<const wchar_t*>(run.data());
  const int len = static_cast<int>(run.size());
  int n = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, src, len, out.data() + base, room,
                                "?", nullptr);
  // Code pages such as UTF-8 take neither the flag nor a default character.
  if (n <= 0)
    n = ::WideCharToMultiByte(CP_ACP, 0, src, len, out.data() + base, room, nullptr, nullptr);
  out.resize(base + static_cast<size_t>(n > 0 ? n : 0));
}

}  // namespace

void AnsiToUtf16(std::string_view bytes, std::u16string& out) {
  size_t k = 0;
  while (k < bytes.size()) {
    const size_t asciiStart = k;
    while (k < bytes.size() && Cp932::IsAscii(static_cast<unsigned char>(bytes[k]))) ++k;
    for (size_t i = asciiStart; i < k; ++i) out.push_back(static_cast<unsigned char>(bytes[i]));
    const size_t runStart = k;
    while (k < bytes.size() && !Cp932::IsAscii(static_cast<unsigned char>(bytes[k]))) {
      k += CharLength(bytes, k);
    }
    if (k > runStart) DecodeRun(bytes.substr(runStart, k - runStart), out);
  }
}

void Utf16ToAnsi(std::u16string_view s, std::string& out) {
  size_t k = 0;
  while (k < s.size()) {
    const size_t start = k;
    while (k < s.size() && !IsHighSurrogate(s[k]) && !IsLowSurrogate(s[k])) ++k;
    if (k > start) EncodeRun(s.substr(start, k - start), out);
    if (k == s.size()) break;
    // No ANSI code page holds a character outside the BMP; a pair or a lone half is one "?".
    out.push_back('?');
    const bool pair = k + 1 < s.size() && IsHighSurrogate(s[k]) && IsLowSurrogate(s[k + 1]);
    k += pair ? 2 : 1;
  }
}

}  // namespace Platform
