// Reading the exchange file named on the command line, shared by the jwc subcommands.
#pragma once

#include <ostream>
#include <string>

#include "Context.h"

/// Reads the exchange file at path (UTF-8 as given on the command line) into g. A missing file,
/// a folder or a file that cannot be loaded is an error: one line on err, prefixed with
/// command ("jwc dump"), and false; nothing is written anywhere.
bool ReadExchangeFile(const std::string& path, TJGdata& g, const char* command, std::ostream& err);
