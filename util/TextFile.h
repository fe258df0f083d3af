// Whole text files read as lines: in pieces sized to the file, in the encoding its byte-order
// mark names (checked before or as the lines go out), decoded and split by LineSplitter.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "TextEncoding.h"

/// Reads the file `name` once, in pieces sized to it (a small file in a single read, a big one
/// in large blocks), and calls onLine once per line, in order, with the line's text (without
/// its line end). Lines end at CR LF, CR or LF; a final line end adds no empty line.
/// The encoding comes from a byte-order mark (UTF-8, UTF-16 LE or BE, the mark not part of the
/// text), else the legacy code page, decoded leniently. A file whose mark names an encoding its
/// content breaks (bad UTF-8, odd-length or unpaired-surrogate UTF-16) is rejected before any
/// line is delivered. Returns false (and calls nothing) when the file cannot be read or is
/// rejected; enc then is Ansi. Before the first line, onLineCount (when given) learns how many
/// lines the file holds: exact when all its lines end alike, an estimate for UTF-16. The file's
/// bytes are held in memory until their lines are delivered, each piece freed after its lines.
/// A file that changes while it is read (it shrinks, grows, or its modification time moves) is
/// not taken: the read fails as for an unreadable file.
bool LoadTextLines(const std::u16string& name, TextEncoding& enc,
                   const std::function<void(std::u16string_view)>& onLine,
                   const std::function<void(size_t)>& onLineCount = {});

/// As LoadTextLines, but each line is delivered as soon as it has been read, through one buffer
/// of at most a MiB, so the file is never held in memory. A file whose mark names an encoding its
/// content breaks gives false after the lines before the piece that holds the fault: a caller
/// that made anything of them must undo it. onLineCount learns an estimate from the first piece
/// (exact for a file of one piece).
bool StreamTextLines(const std::u16string& name, TextEncoding& enc,
                     const std::function<void(std::u16string_view)>& onLine,
                     const std::function<void(size_t)>& onLineCount = {});

/// As LoadTextLines, but only the first maxLines lines count: reading stops at the end of line
/// maxLines, and the rest of the file is neither read nor checked, however large it is. A file
/// whose mark names an encoding that those lines break is rejected before any line is delivered.
bool LoadFirstTextLines(const std::u16string& name, size_t maxLines, TextEncoding& enc,
                        const std::function<void(std::u16string_view)>& onLine);

/// Why a read of LoadTextLines, StreamTextLines or LoadFirstTextLines failed.
enum class TextReadFailure {
  None,         ///< it did not fail
  CannotOpen,   ///< missing or no regular file (Platform::InspectPath tells which), or unopenable
  ReadError,    ///< the system reported an error while reading
  Changed,      ///< the file changed (size or modification time) while it was read
  BadEncoding,  ///< the byte-order mark names an encoding that the content breaks
  OutOfMemory,  ///< memory ran out (an absurd line), or the caller's callback threw
};
/// Why the last of those reads on this thread failed; None after one that succeeded. Kept for a
/// caller that learns of the read only through a routine that reports success alone (the drawing
/// context's OpenTempFile, whose reason jwc tells the user).
TextReadFailure LastTextReadFailure();
