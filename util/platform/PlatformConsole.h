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
/// Writes text (lines separated by LF) and a line break to standard error, for whoever keeps the
/// output of a run without a window: wide text on a console, else UTF-8. Nothing happens when
/// there is no standard error or the write fails.
void WriteStandardError(std::u16string_view text);
/// Shows text (lines separated by LF), which needs no answer, in a message box titled caption
/// with a warning icon and an OK button, in front of every window and owned by none; returns
/// once the user has closed it, true. False when no box can be shown (no desktop) and always on
/// POSIX, where a run without a window has only standard error.
bool ShowMessageBox(std::u16string_view caption, std::u16string_view text);

}  // namespace Platform
