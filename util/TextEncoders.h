// The bytes of text in each encoding that Tesuri writes: UTF-8, UTF-16 in either byte order and
// the legacy code page, the line end CR LF, and the lines of a whole file.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "TextEncoding.h"

/// Receives the bytes of a file block by block; returns false to stop the writing.
using ByteSink = std::function<bool(std::string_view)>;

/// Appends the bytes of text in enc, without a byte-order mark. UTF-16 keeps every code unit as
/// it is; UTF-8 writes a lone surrogate as U+FFFD. The legacy code page writes a character it
/// lacks as its nearest form (NearestCp932Form: "−" U+2212 as "－"), else as "?", as it writes a
/// lone surrogate or a character outside the Basic Multilingual Plane.
void AppendEncoded(std::u16string_view text, TextEncoding enc, std::string& out);
/// Appends the line end CR LF in enc.
void AppendLineEnd(TextEncoding enc, std::string& out);

/// The bytes of lines as a file: UTF-8 with byte-order mark when utf8 is true, else the legacy
/// code page; CR LF after every line, the last one included.
std::string EncodeTextLines(const std::vector<std::u16string>& lines, bool utf8);
