// The standard streams on POSIX systems: bytes pass as they are, a terminal takes UTF-8, so there
// is no console of its own to write to, and a message to the user has only standard error.
#include <unistd.h>

#include <string>

#include "PlatformConsole.h"
#include "PosixDetail.h"
#include "Utf.h"

namespace Platform {

void BinaryStandardOutput() {}

bool IsConsole(StdStream) { return false; }

bool WriteConsoleText(StdStream, std::u16string_view) { return false; }

void WriteStandardError(std::u16string_view text) {
  std::string bytes = Utf16ToUtf8(text);
  bytes += '\n';
  detail::WriteAll(STDERR_FILENO, bytes);
}

bool ShowMessageBox(std::u16string_view, std::u16string_view) { return false; }

}  // namespace Platform
