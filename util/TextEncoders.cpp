// The bytes of text in each encoding that Tesuri writes. UTF-8 comes from Utf.cpp and the legacy
// code page from the platform layer, with the nearest forms of Cp932Forms.h put in first; UTF-16
// is written here, one code unit at a time in its byte order.
#include "TextEncoders.h"

#include "Cp932Forms.h"
#include "PlatformCodePage.h"
#include "Utf.h"

namespace {

/// Appends UTF-16 code units as bytes, the high byte first when bigEndian.
void AppendUtf16(std::u16string_view units, bool bigEndian, std::string& out) {
  const size_t base = out.size();
  out.resize(base + 2 * units.size());
  char* w = out.data() + base;
  for (const char16_t u : units) {
    *w++ = static_cast<char>(bigEndian ? u >> 8 : u & 0xFF);
    *w++ = static_cast<char>(bigEndian ? u & 0xFF : u >> 8);
  }
}

/// Appends text in the legacy code page, each character with a nearest form as that form. Text
/// without one (ASCII, Japanese) goes to the platform's encoder in one piece.
void AppendAnsi(std::u16string_view text, std::string& out) {
  size_t from = 0;
  for (size_t k = FindCp932Form(text); k < text.size(); k = FindCp932Form(text, from)) {
    Platform::Utf16ToAnsi(text.substr(from, k - from), out);
    const char16_t form = *NearestCp932Form(text[k]);
    Platform::Utf16ToAnsi(std::u16string_view(&form, 1), out);
    from = k + 1;
  }
  Platform::Utf16ToAnsi(text.substr(from), out);
}

}  // namespace

void AppendEncoded(std::u16string_view text, TextEncoding enc, std::string& out) {
  switch (enc) {
    case TextEncoding::Utf8:
      AppendUtf8(text, out);
      return;
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
      AppendUtf16(text, enc == TextEncoding::Utf16BE, out);
      return;
    case TextEncoding::Ansi:
      AppendAnsi(text, out);
      return;
  }
}

void AppendLineEnd(TextEncoding enc, std::string& out) {
  if (enc == TextEncoding::Utf16LE || enc == TextEncoding::Utf16BE) {
    AppendUtf16(u"\r\n", enc == TextEncoding::Utf16BE, out);
  } else {
    // CR and LF stand for themselves in UTF-8 and in every legacy code page.
    out.append("\r\n");
  }
}

std::string EncodeTextLines(const std::vector<std::u16string>& lines, bool utf8) {
  const TextEncoding enc = utf8 ? TextEncoding::Utf8 : TextEncoding::Ansi;
  size_t units = 0;
  for (const auto& line : lines) units += line.size() + 2;
  std::string out;
  out.reserve(units + kBomUtf8.size());
  out.append(ByteOrderMark(enc));
  for (const auto& line : lines) {
    AppendEncoded(line, enc, out);
    AppendLineEnd(enc, out);
  }
  return out;
}
