// The legacy code page on POSIX systems: code page 932 through iconv, with the bytes and code
// points on which iconv and Windows disagree decided as Windows decides (CodePage932.h).
#include <iconv.h>

#include <bit>
#include <cstring>
#include <string>
#include <string_view>

#include "CodePage932.h"
#include "PlatformCodePage.h"
#include "Utf.h"

namespace Platform {

namespace {

/// The legacy code page of Jw_cad's Japanese systems.
constexpr const char* kAnsiCodePage = "CP932";
constexpr const char* kNativeUtf16 =
    std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

/// One iconv descriptor, opened once per thread and reset before each use.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  void Reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }
  /// Converts as much of in as it can into out; errno tells why it stopped when it returns -1.
  size_t Convert(char*& in, size_t& inLeft, char*& out, size_t& outLeft) {
    return iconv(cd_, &in, &inLeft, &out, &outLeft);
  }

 private:
  iconv_t cd_;
};

Converter& AnsiDecoder() {
  thread_local Converter c(kNativeUtf16, kAnsiCodePage);
  return c;
}

Converter& AnsiEncoder() {
  thread_local Converter c(kAnsiCodePage, kNativeUtf16);
  return c;
}

using Cp932::CharLength;
using Cp932::IsAscii;

/// Decodes a run of whole CP932 characters; each character that iconv refuses becomes U+FFFD.
void DecodeRun(std::string_view run, std::u16string& out) {
  Converter& cd = AnsiDecoder();
  const size_t base = out.size();
  out.resize(base + run.size());  // CP932 never yields more code units than bytes
  char* dst = reinterpret_cast<char*>(out.data() + base);
  size_t dstLeft = run.size() * sizeof(char16_t);
  size_t k = 0;
  while (k < run.size()) {
    char* src = const_cast<char*>(run.data() + k);
    size_t srcLeft = run.size() - k;
    cd.Reset();
    const bool done = cd.ok() && cd.Convert(src, srcLeft, dst, dstLeft) != static_cast<size_t>(-1);
    k = run.size() - srcLeft;
    if (done) break;
    // An undefined (or, without iconv, any) character: one replacement, then go on after it.
    const char16_t replacement = u'\uFFFD';
    std::memcpy(dst, &replacement, sizeof replacement);
    dst += sizeof replacement;
    dstLeft -= sizeof replacement;
    k += CharLength(run, k);
  }
  out.resize(base + (run.size() * sizeof(char16_t) - dstLeft) / sizeof(char16_t));
}

/// Encodes a run of non-ASCII code units; each character CP932 cannot hold becomes "?".
void EncodeRun(std::u16string_view run, std::string& out) {
  Converter& cd = AnsiEncoder();
  const size_t base = out.size();
  out.resize(base + run.size() * 2);  // at most 2 bytes per code unit in CP932
  char* dst = out.data() + base;
  size_t dstLeft = run.size() * 2;
  size_t k = 0;
  while (k < run.size()) {
    char* src = reinterpret_cast<char*>(const_cast<char16_t*>(run.data() + k));
    size_t srcLeft = (run.size() - k) * sizeof(char16_t);
    cd.Reset();
    const bool done = cd.ok() && cd.Convert(src, srcLeft, dst, dstLeft) != static_cast<size_t>(-1);
    k = run.size() - srcLeft / sizeof(char16_t);
    if (done) break;
    *dst++ = '?';
    --dstLeft;
    const bool pair = k + 1 < run.size() && IsHighSurrogate(run[k]) && IsLowSurrogate(run[k + 1]);
    k += pair ? 2 : 1;
  }
  out.resize(out.size() - dstLeft);
}

}  // namespace

void AnsiToUtf16(std::string_view bytes, std::u16string& out) {
  size_t k = 0;
  while (k < bytes.size()) {
    // ASCII run: CP932 maps every byte below 0x80 to the same code unit.
    const size_t asciiStart = k;
    while (k < bytes.size() && IsAscii(static_cast<unsigned char>(bytes[k]))) ++k;
    if (k > asciiStart) {
      const size_t base = out.size();
      out.resize(base + (k - asciiStart));
      for (size_t i = asciiStart; i < k; ++i) {
        out[base + (i - asciiStart)] = static_cast<unsigned char>(bytes[i]);
      }
    }
    // Run of whole characters up to the next ASCII byte that starts a character.
    const size_t runStart = k;
    while (k < bytes.size() && !IsAscii(static_cast<unsigned char>(bytes[k])) &&
           static_cast<unsigned char>(bytes[k]) != Cp932::kByte80) {
      k += CharLength(bytes, k);
    }
    if (k > runStart) DecodeRun(bytes.substr(runStart, k - runStart), out);
    // Windows decodes the single byte 0x80 as U+0080; iconv knows no such byte.
    if (k < bytes.size() && static_cast<unsigned char>(bytes[k]) == Cp932::kByte80) {
      out.push_back(u'\u0080');
      ++k;
    }
  }
}

void Utf16ToAnsi(std::u16string_view s, std::string& out) {
  size_t k = 0;
  while (k < s.size()) {
    const size_t asciiStart = k;
    while (k < s.size() && s[k] < 0x80) ++k;
    if (k > asciiStart) {
      const size_t base = out.size();
      out.resize(base + (k - asciiStart));
      for (size_t i = asciiStart; i < k; ++i)
        out[base + (i - asciiStart)] = static_cast<char>(s[i]);
    }
    const size_t runStart = k;
    while (k < s.size() && s[k] > 0x80 && !Cp932::NotInWindows932(s[k])) ++k;
    if (k > runStart) EncodeRun(s.substr(runStart, k - runStart), out);
    // Where iconv and Windows code page 932 disagree, Windows decides.
    if (k < s.size() && s[k] == 0x80) {
      out.push_back(static_cast<char>(Cp932::kByte80));
      ++k;
    } else if (k < s.size() && Cp932::NotInWindows932(s[k])) {
      out.push_back('?');
      ++k;
    }
  }
}

}  // namespace Platform
