// The standard streams on Windows: standard output in binary mode, wide text to a console window
// (which shows other text only in its own code page), and the message to the user of a run
// without a window: standard error, and a message box where the host cannot show it.
#include "WinDetail.h"
// windows.h first: io.h relies on its types.
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "PlatformConsole.h"
#include "Utf.h"

namespace Platform {

using detail::ToWide;

namespace {

/// Code units handed to one WriteConsoleW call; older consoles refuse much larger writes.
constexpr size_t kConsolePiece = 8192;

HANDLE StdHandle(StdStream stream) {
  return ::GetStdHandle(stream == StdStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

}  // namespace

void BinaryStandardOutput() {
  std::fflush(stdout);
  _setmode(_fileno(stdout), _O_BINARY);
}

bool IsConsole(StdStream stream) {
  DWORD mode = 0;
  return ::GetConsoleMode(StdHandle(stream), &mode) != 0;
}

bool WriteConsoleText(StdStream stream, std::u16string_view text) {
  const HANDLE h = StdHandle(stream);
  DWORD mode = 0;
  if (::GetConsoleMode(h, &mode) == 0) return false;
  while (!text.empty()) {
    size_t n = std::min(text.size(), kConsolePiece);
    // A piece never ends between the two halves of a surrogate pair.
    if (n < text.size() && IsHighSurrogate(text[n - 1])) --n;
    DWORD written = 0;
    const std::wstring piece = ToWide(text.substr(0, n));
    if (::WriteConsoleW(h, piece.data(), static_cast<DWORD>(n), &written, nullptr) == 0 ||
        written == 0) {
      return false;
    }
    text.remove_prefix(std::min<size_t>(written, n));
  }
  return true;
}

void WriteStandardError(std::u16string_view text) {
  const std::u16string line = std::u16string(text) + u"\n";
  if (WriteConsoleText(StdStream::Error, line)) return;
  const HANDLE h = StdHandle(StdStream::Error);
  if (h == nullptr || h == INVALID_HANDLE_VALUE) return;
  const std::string bytes = Utf16ToUtf8(line);
  DWORD written = 0;
  ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

bool ShowMessageBox(std::u16string_view caption, std::u16string_view text) {
  const std::wstring title = ToWide(caption);
  const std::wstring body = ToWide(text);
  // A box that was shown gives the button that closed it; one that could not be shown gives 0,
  // and Wine without a display -1.
  return ::MessageBoxW(nullptr, body.c_str(), title.c_str(),
                       MB_OK | MB_ICONWARNING | MB_SETFOREGROUND | MB_TOPMOST) > 0;
}

}  // namespace Platform
