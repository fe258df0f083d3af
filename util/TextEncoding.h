// The encodings of the text files that Tesuri reads and writes, and the byte-order marks that
// name them.
#pragma once

#include <string_view>

enum class TextEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

inline constexpr std::string_view kBomUtf8 = "\xEF\xBB\xBF";
inline constexpr std::string_view kBomUtf16LE = "\xFF\xFE";
inline constexpr std::string_view kBomUtf16BE = "\xFE\xFF";

/// The byte-order mark that a file in enc starts with; empty for the legacy code page, which has
/// none.
constexpr std::string_view ByteOrderMark(TextEncoding enc) {
  switch (enc) {
    case TextEncoding::Utf8:
      return kBomUtf8;
    case TextEncoding::Utf16LE:
      return kBomUtf16LE;
    case TextEncoding::Utf16BE:
      return kBomUtf16BE;
    default:
      return {};
  }
}
