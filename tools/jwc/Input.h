// Reading the exchange file named on the command line, shared by the jwc subcommands, and the
// words that say why a file could not be read.
#pragma once

#include <ostream>
#include <string>

#include "Context.h"

/// The file name that the command line gives as bytes (UTF-8 as given on the command line), as
/// the file functions take it: bytes that are no UTF-8 are kept, so that the very file is found.
std::u16string FileNameOfArgument(const std::string& arg);
/// The file name for a message: UTF-8, with what is no UTF-8 shown as U+FFFD.
std::string ShownName(const std::u16string& name);

/// Why the file fn could not be read, after OpenTempFile refused it: what the name stands for
/// when it is no regular file ("is a folder, not a file"), else what went wrong while reading
/// ("changed while it was read ...").
std::string WhyNotRead(const std::u16string& fn);

/// Reads the exchange file at path (as given on the command line) into g. A missing file, a
/// folder, a FIFO, a device, a link loop, a file that cannot be read or that changes while it is
/// read is an error: one line on err, prefixed with command ("jwc dump"), saying what the file is
/// and why it is refused, and false; nothing is written anywhere.
bool ReadExchangeFile(const std::string& path, TJGdata& g, const char* command, std::ostream& err);
