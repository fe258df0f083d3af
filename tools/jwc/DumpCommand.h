// `jwc dump`: the parsed contents of an exchange file as JSON.
#pragma once

#include <ostream>
#include <string>

#include "Context.h"

/// Writes everything the reader stored in g to out as indented JSON (two spaces a level), under
/// the names of its fields: header values, current attributes, layer groups and layers with
/// their states and names, the reported indicated points, and every entity in order-table order
/// with its kind, attribute and fields. Texts are UTF-8; a number that is not finite is null. An
/// order-table entry that names no stored entity appears with kind "invalid". The document goes
/// out in pieces as it is made, so it is never held whole; false as soon as out refuses a piece
/// (nothing more is written then).
bool WriteDump(const TJGdata& g, std::ostream& out);

/// Runs `jwc dump`: reads the file and writes the document of WriteDump, then a line end, to out.
/// Returns 0, or 1 with one line on err when the file cannot be read or out cannot be written.
int RunDump(const std::string& path, std::ostream& out, std::ostream& err);
