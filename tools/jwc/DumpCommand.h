// `jwc dump`: the parsed contents of an exchange file as JSON.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "Context.h"

/// Everything the reader stored in g, under the names of its fields: header values, current
/// attributes, layer groups and layers with their states and names, the reported indicated
/// points, and every entity in order-table order with its kind, attribute and fields. Texts are
/// UTF-8. An order-table entry that names no stored entity appears with kind "invalid".
nlohmann::ordered_json DumpContext(const TJGdata& g);

/// Runs `jwc dump`: reads the file and writes DumpContext as indented JSON to out. Returns 0, or
/// 1 with one line on err when the file cannot be read.
int RunDump(const std::string& path, std::ostream& out, std::ostream& err);
