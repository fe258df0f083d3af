// Whole text files as lines: reading in pieces sized to the file, byte-order-mark detection and
// validation, and the bytes of the encodings that Tesuri writes (LineSplitter.cpp decodes).
#include "TextFile.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TESURI_SSE2 1
#endif

#include "LineSplitter.h"
#include "Platform.h"
#include "Utf.h"

namespace {

constexpr std::string_view kBomUtf8 = "\xEF\xBB\xBF";
constexpr std::string_view kBomUtf16LE = "\xFF\xFE";
constexpr std::string_view kBomUtf16BE = "\xFE\xFF";

// ---- The encoding and, for a file with a mark, its validity ----------------------------------

/// Checks UTF-8 bytes fed in pieces: no overlong forms, surrogates or values above U+10FFFF.
class Utf8Validator {
 public:
  void Feed(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    // The state in locals while the piece is checked, written back at the end.
    size_t need = need_;
    unsigned char lo = lo_;
    unsigned char hi = hi_;
    bool ok = ok_;
    for (size_t k = 0; k < n && ok;) {
      if (need == 0) {
        const size_t ascii = AsciiRun(p + k, n - k);
        k += ascii;
        if (k == n) break;
        const Utf8Lead lead = ClassifyLead(p[k++]);
        ok = lead.length != 0;
        need = lead.length - 1;
        lo = lead.lo;
        hi = lead.hi;
        continue;
      }
      const unsigned char c = p[k++];
      ok = c >= lo && c <= hi;
      lo = 0x80;
      hi = 0xBF;
      --need;
    }
    need_ = need;
    lo_ = lo;
    hi_ = hi;
    ok_ = ok;
  }
  /// No fault so far (a sequence may still be open).
  bool Ok() const { return ok_; }
  bool Valid() const { return ok_ && need_ == 0; }

 private:
  /// Bytes below 0x80 at the start of p: sixteen at a time with SSE2, else eight.
  static size_t AsciiRun(const unsigned char* p, size_t n) {
    size_t k = 0;
#ifdef TESURI_SSE2
    for (; k + 16 <= n; k += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
      if (const auto high = static_cast<unsigned>(_mm_movemask_epi8(v)); high != 0) {
        return k + static_cast<size_t>(std::countr_zero(high));
      }
    }
#endif
    for (; k + 8 <= n; k += 8) {
      uint64_t w = 0;
      std::memcpy(&w, p + k, sizeof w);
      if ((w & 0x8080808080808080ull) != 0) break;
    }
    while (k < n && p[k] < 0x80) ++k;
    return k;
  }
  size_t need_ = 0;
  unsigned char lo_ = 0x80;
  unsigned char hi_ = 0xBF;
  bool ok_ = true;
};

/// Checks UTF-16 bytes fed in pieces: an even length and every surrogate paired.
class Utf16Validator {
 public:
  explicit Utf16Validator(bool bigEndian) : bigEndian_(bigEndian) {}
  void Feed(std::string_view bytes) {
    for (const char byte : bytes) {
      if (!haveOdd_) {
        odd_ = static_cast<unsigned char>(byte);
        haveOdd_ = true;
        continue;
      }
      haveOdd_ = false;
      const auto second = static_cast<unsigned char>(byte);
      const auto unit =
          static_cast<char16_t>(bigEndian_ ? (odd_ << 8) | second : (second << 8) | odd_);
      if (expectLow_) {
        ok_ = ok_ && IsLowSurrogate(unit);
        expectLow_ = false;
      } else if (IsHighSurrogate(unit)) {
        expectLow_ = true;
      } else {
        ok_ = ok_ && !IsLowSurrogate(unit);
      }
    }
  }
  /// No fault so far (a unit or a surrogate pair may still be open).
  bool Ok() const { return ok_; }
  bool Valid() const { return ok_ && !haveOdd_ && !expectLow_; }

 private:
  bool bigEndian_;
  bool haveOdd_ = false;
  unsigned char odd_ = 0;
  bool expectLow_ = false;
  bool ok_ = true;
};

/// The encoding that a file's first bytes name, and the length of the mark.
struct Detected {
  TextEncoding enc = TextEncoding::Ansi;
  size_t markLength = 0;
};

Detected DetectEncoding(std::string_view head) {
  if (head.starts_with(kBomUtf8)) return {TextEncoding::Utf8, kBomUtf8.size()};
  if (head.starts_with(kBomUtf16LE)) return {TextEncoding::Utf16LE, kBomUtf16LE.size()};
  if (head.starts_with(kBomUtf16BE)) return {TextEncoding::Utf16BE, kBomUtf16BE.size()};
  return {};
}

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

/// Checks the bytes after the mark, fed in pieces, against the encoding the mark names.
class MarkedValidator {
 public:
  explicit MarkedValidator(const Detected& d)
      : utf8_(d.enc == TextEncoding::Utf8),
        skip_(d.markLength),
        utf16_(d.enc == TextEncoding::Utf16BE) {}
  void Feed(std::string_view bytes) {
    const size_t n = std::min(skip_, bytes.size());
    bytes.remove_prefix(n);
    skip_ -= n;
    if (utf8_) {
      utf8Check_.Feed(bytes);
    } else {
      utf16_.Feed(bytes);
    }
  }
  bool Ok() const { return utf8_ ? utf8Check_.Ok() : utf16_.Ok(); }
  bool Valid() const { return utf8_ ? utf8Check_.Valid() : utf16_.Valid(); }

 private:
  bool utf8_;
  size_t skip_;
  Utf8Validator utf8Check_;
  Utf16Validator utf16_;
};

// ---- Reading the file -------------------------------------------------------------------------

thread_local TextReadFailure lastFailure = TextReadFailure::None;

/// Records why a read fails; false.
bool Refuse(TextReadFailure why) {
  lastFailure = why;
  return false;
}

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
    if (!file_.Open(name)) return Refuse(TextReadFailure::CannotOpen);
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

  /// Fills piece (reusing its memory when large enough) with the next bytes; false on a failure.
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
      if (n < 0) return Refuse(TextReadFailure::ReadError);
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
/// file as each piece arrives, while it is fresh in the cache; false on a failed read or a
/// marked file its content breaks.
bool ReadRest(PieceReader& reader, std::vector<Piece>& pieces, const Detected& d,
              LineEndCount& count) {
  MarkedValidator check(d);
  const auto take = [&](const Piece& p) {
    count.Feed(p.View());
    if (d.enc != TextEncoding::Ansi) check.Feed(p.View());
  };
  for (const Piece& p : pieces) take(p);
  while (!reader.AtEnd()) {
    pieces.emplace_back();
    if (!reader.Next(pieces.back())) return false;
    take(pieces.back());
  }
  return d.enc == TextEncoding::Ansi || check.Valid() || Refuse(TextReadFailure::BadEncoding);
}

/// Opens name and reads its first piece, and more when a build with tiny pieces needs them for
/// the three bytes of the mark; d tells the encoding. False when the file cannot be read.
bool ReadStart(const std::u16string& name, PieceReader& reader, std::vector<Piece>& pieces,
               Detected& d) {
  if (!reader.Open(name)) return false;
  pieces.resize(1);
  if (!reader.Next(pieces.back())) return false;
  while (Head(pieces, kBomUtf8.size()).size() < kBomUtf8.size() && !reader.AtEnd()) {
    pieces.emplace_back();
    if (!reader.Next(pieces.back())) return false;
  }
  d = DetectEncoding(Head(pieces, kBomUtf8.size()));
  return true;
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

}  // namespace

bool LoadFirstTextLines(const std::u16string& name, size_t maxLines, TextEncoding& enc,
                        const std::function<void(std::u16string_view)>& onLine) {
  enc = TextEncoding::Ansi;
  lastFailure = TextReadFailure::None;
  try {
    PieceReader reader;
    std::vector<Piece> pieces;
    Detected d;
    if (!ReadStart(name, reader, pieces, d)) return false;
    // Pieces are kept up to the end of the last line that counts; that piece is cut after the
    // first unit of its line end, so the splitter ends the line there and sees nothing after.
    LineEndFinder ends(d, maxLines);
    MarkedValidator check(d);
    bool found = false;
    for (size_t i = 0; !found; ++i) {
      if (i == pieces.size()) {
        if (reader.AtEnd()) break;
        pieces.emplace_back();
        if (!reader.Next(pieces.back())) return false;
      }
      Piece& p = pieces[i];
      if (const size_t cut = ends.Feed(p.View()); cut != std::string_view::npos) {
        p.size = cut;
        pieces.resize(i + 1);
        found = true;
      }
      if (d.enc != TextEncoding::Ansi) check.Feed(p.View());
    }
    if (d.enc != TextEncoding::Ansi && !check.Valid()) return Refuse(TextReadFailure::BadEncoding);
    if (found ? !reader.Unchanged() : !reader.ReadWhole()) return Refuse(TextReadFailure::Changed);
    LineSplitter splitter(d.enc, d.markLength, onLine);
    for (Piece& p : pieces) {
      splitter.Feed(p.View());
      p = Piece{};
    }
    splitter.Finish();
    enc = d.enc;
    return true;
  } catch (...) {
    enc = TextEncoding::Ansi;
    return Refuse(TextReadFailure::OutOfMemory);
  }
}

bool LoadTextLines(const std::u16string& name, TextEncoding& enc,
                   const std::function<void(std::u16string_view)>& onLine,
                   const std::function<void(size_t)>& onLineCount) {
  enc = TextEncoding::Ansi;
  lastFailure = TextReadFailure::None;
  try {
    PieceReader reader;
    std::vector<Piece> pieces;
    Detected d;
    if (!ReadStart(name, reader, pieces, d)) return false;
    // The whole file is read, and a marked one checked, before any line is delivered.
    LineEndCount count;
    if (!ReadRest(reader, pieces, d, count)) return false;
    if (!reader.ReadWhole()) return Refuse(TextReadFailure::Changed);
    if (onLineCount) onLineCount(count.Lines());
    LineSplitter splitter(d.enc, d.markLength, onLine);
    for (Piece& p : pieces) {
      splitter.Feed(p.View());
      p = Piece{};  // freed as soon as its lines are out
    }
    splitter.Finish();
    enc = d.enc;
    return true;
  } catch (...) {
    // Out of memory on an absurd line, or a throwing callback: the file counts as unreadable.
    enc = TextEncoding::Ansi;
    return Refuse(TextReadFailure::OutOfMemory);
  }
}

bool StreamTextLines(const std::u16string& name, TextEncoding& enc,
                     const std::function<void(std::u16string_view)>& onLine,
                     const std::function<void(size_t)>& onLineCount) {
  enc = TextEncoding::Ansi;
  lastFailure = TextReadFailure::None;
  try {
    PieceReader reader;
    std::vector<Piece> pieces;
    Detected d;
    if (!ReadStart(name, reader, pieces, d)) return false;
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
        if (!check.Ok()) return Refuse(TextReadFailure::BadEncoding);
      }
      splitter.Feed(p.View());
      return true;
    };
    for (const Piece& p : pieces) {
      if (!feed(p)) return false;
    }
    Piece buf = std::move(pieces.back());
    while (!reader.AtEnd()) {
      if (!reader.Next(buf) || !feed(buf)) return false;
    }
    if (d.enc != TextEncoding::Ansi && !check.Valid()) return Refuse(TextReadFailure::BadEncoding);
    // The lines delivered so far are the caller's to undo, as for a broken mark.
    if (!reader.ReadWhole()) return Refuse(TextReadFailure::Changed);
    splitter.Finish();
    enc = d.enc;
    return true;
  } catch (...) {
    // As for LoadTextLines: the file counts as unreadable.
    enc = TextEncoding::Ansi;
    return Refuse(TextReadFailure::OutOfMemory);
  }
}

size_t TextFilePieceBytes() { return pieceBytes; }

TextReadFailure LastTextReadFailure() { return lastFailure; }

void SetTextFilePieceBytes(size_t bytes) { pieceBytes = bytes > 0 ? bytes : kDefaultChunkSize; }

bool LoadTextFile(const std::u16string& name, std::vector<std::u16string>& lines,
                  TextEncoding& enc) {
  lines.clear();
  return LoadTextLines(name, enc, [&lines](std::u16string_view s) { lines.emplace_back(s); });
}

std::string EncodeTextLines(const std::vector<std::u16string>& lines, bool utf8) {
  size_t units = 0;
  for (const auto& line : lines) units += line.size() + 2;
  std::string out;
  out.reserve(units + kBomUtf8.size());
  if (utf8) out.append(kBomUtf8);
  for (const auto& line : lines) {
    if (utf8) {
      AppendUtf8(line, out);
    } else {
      Platform::Utf16ToAnsi(line, out);
    }
    out.append("\r\n");
  }
  return out;
}
