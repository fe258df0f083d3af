// The platform layer: the legacy (ANSI) code page, code page 932 on Japanese systems. Defined in
// CodePagePosix.cpp and CodePageWin.cpp; CodePage932.h holds the byte rules both follow.
#pragma once

#include <string>
#include <string_view>

namespace Platform {

/// Decodes bytes in the legacy code page (CP932 on Japanese systems) and appends them to out,
/// at most one code unit per byte. Lenient: a byte sequence the code page does not define becomes
/// one U+FFFD; a lead byte whose next byte cannot trail it becomes U+FFFD alone. Bytes below 0x40
/// always stand for themselves (true of every ANSI code page), so callers may split bytes there.
void AnsiToUtf16(std::string_view bytes, std::u16string& out);
/// Encodes s in the legacy code page and appends it to out; a character the code page cannot
/// hold becomes "?".
void Utf16ToAnsi(std::u16string_view s, std::string& out);

}  // namespace Platform
