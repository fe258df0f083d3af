// Writing where a command-line user points jwc: standard output, a device or a pipe written
// directly, or a file replaced whole; and the words that say why something could not be written.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "Platform.h"

/// The output name that means standard output.
inline constexpr char16_t StandardOutputName[] = u"-";

/// Why the file fn could not be written (after a replace or a write failed), as the rest of a
/// message: "is a folder", "is read-only", "its folder does not exist", ... or, when the name
/// itself is in order, that the write failed; failure is what the replace said, when known (no
/// room: the disk is full).
std::string WhyNotWritten(const std::u16string& fn,
                          Platform::ReplaceFailure failure = Platform::ReplaceFailure::Other);

/// Writes data to where name points: an empty name, "-", or whatever standard output goes to
/// (/dev/stdout, or the file it is redirected to) is out; standard error is err; any other
/// character device or named pipe (/dev/null, a FIFO; NUL on Windows) is written directly;
/// anything else is a file, replaced (or created) whole through a temporary file and a rename,
/// so that a failure leaves the old file as it was. False, with one line
/// "COMMAND: cannot write NAME: REASON" on err, when it could not be written.
bool WriteOutput(const std::u16string& name, std::string_view data, std::ostream& out,
                 std::ostream& err, const char* command);
