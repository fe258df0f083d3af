// The platform layer: the standard streams and the console of a run without a window, and the
// message it leaves the user. Defined in ConsolePosix.cpp and ConsoleWin.cpp.
#pragma once

#include <string_view>

namespace Platform {

/// Standard output passes bytes as they are (no LF to CR LF translation); nothing to do on POSIX.
void BinaryStandardOutput();

/// Standard output or standard error.
enum class StdStream { Output, Error };
/// True when the stream is a console window (Windows), which shows text only in its own code
/// page unless it is written as wide text (WriteConsoleText). False when the stream goes to a
/// file, a pipe or a device, and always on POSIX, where a terminal takes the UTF-8 bytes.
bool IsConsole(StdStream stream);
/// Writes text to the console of stream as wide text, whole; false when the stream is no console
/// or the write fails.
bool WriteConsoleText(StdStream stream, std::u16string_view text);
/// Tells the user text (lines separated by LF) that needs no answer, for a run that has no window
/// of its own. Windows: a message box titled caption with a warning icon and an OK button, in
/// front of every window, owned by none; it returns once the user has closed the box. When no box
/// can be shown, and on POSIX: text on standard error (wide text on a console, else UTF-8) with a
/// line break at its end; nothing happens when that fails.
void TellUser(std::u16string_view caption, std::u16string_view text);

}  // namespace Platform
