// The loaders of text files as lines: a file read once, in pieces sized to it, its encoding taken
// from its byte-order mark and checked (TextChecks.cpp), its lines decoded by LineSplitter: whole
// before the first line goes out, as the pieces come, or only the first lines of it.
#include "TextFile.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LineSplitter.h"
#include "PlatformFiles.h"
#include "TestSeams.h"
#include "TextChecks.h"

namespace {

using UtilDetail::Detected;
using UtilDetail::MarkedValidator;

/// Size of the pieces in which files are read. A build may set it very small
/// (TESURI_READ_CHUNK_BYTES), and tests and fuzzing may change it while running
/// (SetTextFilePieceBytes), so that every piece boundary is crossed.
#ifdef TESURI_READ_CHUNK_BYTES
constexpr size_t kDefaultChunkSize = TESURI_READ_CHUNK_BYTES;
#else
constexpr size_t kDefaultChunkSize = size_t{1} << 20;
#endif
static_assert(kDefaultChunkSize > 0);
size_t pieceBytes = kDefaultChunkSize;

/// Why the last read on this thread failed, for LastTextReadFailure; set only by Finish.
thread_local TextReadFailure lastFailure = TextReadFailure::None;

/// A piece of the file in memory that only reads ever fill.
struct Piece {
  std::unique_ptr<char[]> bytes;
  size_t room = 0;
  size_t size = 0;
  std::string_view View() const { return {bytes.get(), size}; }
};

/// Reads a file in pieces sized to what is left of it (at most pieceBytes), so a small file is
/// read with one call into a buffer of its own size.
class PieceReader {
 public:
  /// Opens the file; false when it cannot be opened (see Platform::InputFile).
  bool Open(const std::u16string& name) {
    if (!file_.Open(name)) return false;
    left_ = file_.Size();
    return true;
  }
  /// Size of the file when it was opened.
  uint64_t Size() const { return file_.Size(); }
  bool AtEnd() const { return atEnd_; }
  /// The file has not changed since it was opened (its size and modification time are the same).
  bool Unchanged() const { return !file_.Changed(); }
  /// Everything the file held when it was opened has been read, and it has not changed since: a
  /// file that shrank, grew or was rewritten while it was read is not taken as complete.
  bool ReadWhole() const { return atEnd_ && read_ == file_.Size() && Unchanged(); }

  /// Fills piece (reusing its memory when large enough) with the next bytes; false when the
  /// system reports a read error.
  bool Next(Piece& piece) {
    // One byte more than the file should hold, so that its end shows in the same read; a file
    // that has grown meanwhile is read on in whole chunks.
    const uint64_t want = grown_ ? pieceBytes : left_ + 1;
    const auto room = static_cast<size_t>(std::min<uint64_t>(want, pieceBytes));
    if (piece.room < room) {
      piece.bytes = std::make_unique_for_overwrite<char[]>(room);
      piece.room = room;
    }
    piece.size = 0;
    while (piece.size < room && !atEnd_) {
      const int64_t n = file_.Read(piece.bytes.get() + piece.size, room - piece.size);
      if (n < 0) return false;
      // A regular file gives fewer bytes than asked for only at its end.
      atEnd_ = static_cast<size_t>(n) < room - piece.size;
      piece.size += static_cast<size_t>(n);
    }
    read_ += piece.size;
    grown_ = grown_ || piece.size > left_;
    left_ -= std::min<uint64_t>(left_, piece.size);
    return true;
  }

 private:
  Platform::InputFile file_;
  uint64_t left_ = 0;
  uint64_t read_ = 0;
  bool grown_ = false;
  bool atEnd_ = false;
};

/// The first bytes of the pieces, at most count of them.
std::string Head(const std::vector<Piece>& pieces, size_t count) {
  std::string head;
  for (const Piece& p : pieces) {
    head.append(p.View().substr(0, count - head.size()));
    if (head.size() == count) break;
  }
  return head;
}

/// Counts the CR and LF bytes of the pieces fed to it. The larger count, plus one, is the number
/// of lines of a file whose lines all end alike (UTF-16 aside, whose other code units may hold
/// such bytes too).
class LineEndCount {
 public:
  void Feed(std::string_view bytes) {
    size_t cr = 0;
    size_t lf = 0;
    for (const char b : bytes) {
      cr += b == '\r';
      lf += b == '\n';
    }
    cr_ += cr;
    lf_ += lf;
    bytes_ += bytes.size();
  }
  size_t Lines() const { return std::max(cr_, lf_) + 1; }
  /// Lines of a file of size bytes whose lines are as long as those counted so far.
  size_t LinesIn(uint64_t size) const {
    if (bytes_ == 0 || size <= bytes_) return Lines();
    const double perByte = static_cast<double>(Lines()) / static_cast<double>(bytes_);
    return static_cast<size_t>(perByte * static_cast<double>(size)) + 1;
  }

 private:
  size_t cr_ = 0;
  size_t lf_ = 0;
  uint64_t bytes_ = 0;
};

/// Reads the rest of the file into further pieces, counting line ends and checking a marked
/// file as each piece arrives, while it is fresh in the cache. None, or why: a failed read, a
/// marked file its content breaks.
TextReadFailure ReadRest(PieceReader& reader, std::vector<Piece>& pieces, const Detected& d,
                         LineEndCount& count) {
  MarkedValidator check(d);
  const auto take = [&](const Piece& p) {
    count.Feed(p.View());
    if (d.enc != TextEncoding::Ansi) check.Feed(p.View());
  };
  for (const Piece& p : pieces) take(p);
  while (!reader.AtEnd()) {
    pieces.emplace_back();
    if (!reader.Next(pieces.back())) return TextReadFailure::ReadError;
    take(pieces.back());
  }
  return d.enc == TextEncoding::Ansi || check.Valid() ? TextReadFailure::None
                                                      : TextReadFailure::BadEncoding;
}

/// Opens name and reads its first piece, and more when a build with tiny pieces needs them for
/// the three bytes of the mark; d tells the encoding. None, or why the file cannot be read.
TextReadFailure ReadStart(const std::u16string& name, PieceReader& reader,
                          std::vector<Piece>& pieces, Detected& d) {
  if (!reader.Open(name)) return TextReadFailure::CannotOpen;
  pieces.resize(1);
  if (!reader.Next(pieces.back())) return TextReadFailure::ReadError;
  while (Head(pieces, kBomUtf8.size()).size() < kBomUtf8.size() && !reader.AtEnd()) {
    pieces.emplace_back();
    if (!reader.Next(pieces.back())) return TextReadFailure::ReadError;
  }
  d = UtilDetail::DetectEncoding(Head(pieces, kBomUtf8.size()));
  return TextReadFailure::None;
}

/// Finds where a given line ends in bytes fed piece by piece: a line ends at CR, at LF, or at
/// CR LF (the LF then belongs to the same line end); in UTF-16 the same code units end lines.
class LineEndFinder {
 public:
  LineEndFinder(const Detected& d, size_t lines)
      : utf16_(d.enc == TextEncoding::Utf16LE || d.enc == TextEncoding::Utf16BE),
        bigEndian_(d.enc == TextEncoding::Utf16BE),
        skip_(d.markLength),
        left_(lines) {}

  /// The length of the start of bytes that ends with the first byte (UTF-16: code unit) of the
  /// line end that completes the line asked for; npos when it is not in bytes.
  size_t Feed(std::string_view bytes) {
    if (left_ == 0) return 0;
    const size_t start = std::min(skip_, bytes.size());
    skip_ -= start;
    for (size_t k = start; k < bytes.size(); ++k) {
      const auto b = static_cast<unsigned char>(bytes[k]);
      if (utf16_) {
        if (!haveOdd_) {
          odd_ = b;
          haveOdd_ = true;
          continue;
        }
        haveOdd_ = false;
        const unsigned unit = bigEndian_ ? (odd_ << 8) | b : (b << 8) | odd_;
        if (EndsLine(unit)) return k + 1;
      } else if (EndsLine(b)) {
        return k + 1;
      }
    }
    return std::string_view::npos;
  }

 private:
  /// True when c, the next character, completes the line asked for.
  bool EndsLine(unsigned c) {
    const bool lfOfCrLf = c == '\n' && afterCR_;
    afterCR_ = c == '\r';
    if ((c != '\r' && c != '\n') || lfOfCrLf) return false;
    return --left_ == 0;
  }

  bool utf16_;
  bool bigEndian_;
  size_t skip_;  // bytes of the mark still to pass
  size_t left_;  // line ends still to find
  bool afterCR_ = false;
  bool haveOdd_ = false;
  unsigned odd_ = 0;
};

/// Every line of the pieces read and checked to onLine, each piece freed as soon as its lines
/// are out; enc the file's encoding. Always None: the read has succeeded.
TextReadFailure DeliverLines(std::vector<Piece>& pieces, const Detected& d, TextEncoding& enc,
                             const std::function<void(std::u16string_view)>& onLine) {
  LineSplitter splitter(d.enc, d.markLength, onLine);
  for (Piece& p : pieces) {
    splitter.Feed(p.View());
    p = Piece{};
  }
  splitter.Finish();
  enc = d.enc;
  return TextReadFailure::None;
}

/// The first maxLines lines of the file to onLine; enc, on success, the file's encoding. None, or
/// why the read failed.
TextReadFailure ReadFirstLines(const std::u16string& name, size_t maxLines, TextEncoding& enc,
                               const std::function<void(std::u16string_view)>& onLine) {
  PieceReader reader;
  std::vector<Piece> pieces;
  Detected d;
  if (const TextReadFailure why = ReadStart(name, reader, pieces, d);
      why != TextReadFailure::None) {
    return why;
  }
  // Pieces are kept up to the end of the last line that counts; that piece is cut after the
  // first unit of its line end, so the splitter ends the line there and sees nothing after.
  LineEndFinder ends(d, maxLines);
  MarkedValidator check(d);
  bool found = false;
  for (size_t i = 0; !found; ++i) {
    if (i == pieces.size()) {
      if (reader.AtEnd()) break;
      pieces.emplace_back();
      if (!reader.Next(pieces.back())) return TextReadFailure::ReadError;
    }
    Piece& p = pieces[i];
    if (const size_t cut = ends.Feed(p.View()); cut != std::string_view::npos) {
      p.size = cut;
      pieces.resize(i + 1);
      found = true;
    }
    if (d.enc != TextEncoding::Ansi) check.Feed(p.View());
  }
  if (d.enc != TextEncoding::Ansi && !check.Valid()) return TextReadFailure::BadEncoding;
  if (found ? !reader.Unchanged() : !reader.ReadWhole()) return TextReadFailure::Changed;
  return DeliverLines(pieces, d, enc, onLine);
}

/// Every line of the file to onLine, once the whole file is read and checked; enc, on success,
/// the file's encoding. None, or why the read failed.
TextReadFailure ReadAllLines(const std::u16string& name, TextEncoding& enc,
                             const std::function<void(std::u16string_view)>& onLine,
                             const std::function<void(size_t)>& onLineCount) {
  PieceReader reader;
  std::vector<Piece> pieces;
  Detected d;
  if (const TextReadFailure why = ReadStart(name, reader, pieces, d);
      why != TextReadFailure::None) {
    return why;
  }
  // The whole file is read, and a marked one checked, before any line is delivered.
  LineEndCount count;
  if (const TextReadFailure why = ReadRest(reader, pieces, d, count);
      why != TextReadFailure::None) {
    return why;
  }
  if (!reader.ReadWhole()) return TextReadFailure::Changed;
  if (onLineCount) onLineCount(count.Lines());
  return DeliverLines(pieces, d, enc, onLine);
}

/// Every line of the file to onLine as its piece is read; enc, on success, the file's encoding.
/// None, or why the read failed (the lines delivered before are the caller's to undo).
TextReadFailure StreamLines(const std::u16string& name, TextEncoding& enc,
                            const std::function<void(std::u16string_view)>& onLine,
                            const std::function<void(size_t)>& onLineCount) {
  PieceReader reader;
  std::vector<Piece> pieces;
  Detected d;
  if (const TextReadFailure why = ReadStart(name, reader, pieces, d);
      why != TextReadFailure::None) {
    return why;
  }
  LineEndCount count;
  for (const Piece& p : pieces) count.Feed(p.View());
  if (onLineCount) onLineCount(count.LinesIn(reader.Size()));
  // Each piece is checked while it is fresh in the cache, then decoded; the file stops at the
  // first piece its mark's encoding rules out.
  MarkedValidator check(d);
  LineSplitter splitter(d.enc, d.markLength, onLine);
  const auto feed = [&](const Piece& p) {
    if (d.enc != TextEncoding::Ansi) {
      check.Feed(p.View());
      if (!check.Ok()) return false;
    }
    splitter.Feed(p.View());
    return true;
  };
  for (const Piece& p : pieces) {
    if (!feed(p)) return TextReadFailure::BadEncoding;
  }
  Piece buf = std::move(pieces.back());
  while (!reader.AtEnd()) {
    if (!reader.Next(buf)) return TextReadFailure::ReadError;
    if (!feed(buf)) return TextReadFailure::BadEncoding;
  }
  if (d.enc != TextEncoding::Ansi && !check.Valid()) return TextReadFailure::BadEncoding;
  if (!reader.ReadWhole()) return TextReadFailure::Changed;
  splitter.Finish();
  enc = d.enc;
  return TextReadFailure::None;
}

/// Runs read, which tells why it failed (None when it did not), and records that for
/// LastTextReadFailure. Out of memory on an absurd line, or a throwing callback, counts as
/// unreadable. enc is Ansi unless the read succeeded. True when it succeeded.
template <class Read>
bool Finish(TextEncoding& enc, const Read& read) {
  enc = TextEncoding::Ansi;
  TextReadFailure why = TextReadFailure::OutOfMemory;
  try {
    why = read();
  } catch (...) {
    enc = TextEncoding::Ansi;
  }
  lastFailure = why;
  return why == TextReadFailure::None;
}

}  // namespace

bool LoadFirstTextLines(const std::u16string& name, size_t maxLines, TextEncoding& enc,
                        const std::function<void(std::u16string_view)>& onLine) {
  return Finish(enc, [&] { return ReadFirstLines(name, maxLines, enc, onLine); });
}

bool LoadTextLines(const std::u16string& name, TextEncoding& enc,
                   const std::function<void(std::u16string_view)>& onLine,
                   const std::function<void(size_t)>& onLineCount) {
  return Finish(enc, [&] { return ReadAllLines(name, enc, onLine, onLineCount); });
}

bool StreamTextLines(const std::u16string& name, TextEncoding& enc,
                     const std::function<void(std::u16string_view)>& onLine,
                     const std::function<void(size_t)>& onLineCount) {
  return Finish(enc, [&] { return StreamLines(name, enc, onLine, onLineCount); });
}

TextReadFailure LastTextReadFailure() { return lastFailure; }

size_t TextFilePieceBytes() { return pieceBytes; }

void SetTextFilePieceBytes(size_t bytes) { pieceBytes = bytes > 0 ? bytes : kDefaultChunkSize; }
