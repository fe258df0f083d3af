// Decoding text that arrives in pieces into lines: UTF-8, UTF-16 and the legacy code page, split
// at CR LF, CR or LF, with characters and line ends that a piece end cuts put back together.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "TextEncoding.h"

/// Splits the bytes fed in pieces into lines and decodes each line into one reused buffer,
/// leniently (a malformed sequence becomes U+FFFD). Invariant at every byte: line_ has room for
/// one code unit per byte not yet decoded. The buffer is never cleared: only decoding writes to
/// it.
class LineSplitter {
 public:
  /// Lines go to onLine, which must outlive this; the first skip bytes (a mark) are dropped.
  LineSplitter(TextEncoding enc, size_t skip,
               const std::function<void(std::u16string_view)>& onLine)
      : enc_(enc), skip_(skip), onLine_(onLine) {}

  /// Decodes the next piece; every line it completes goes to onLine.
  void Feed(std::string_view chunk);
  /// Ends the text: what is left becomes the last line (an odd UTF-16 byte, U+FFFD).
  void Finish();

 private:
  void Reserve(size_t units);
  void Grow(size_t room);
  void AppendUnit(char16_t u) {
    line_[len_++] = u;
    inLine_ = true;
  }
  void EndLine();
  void FeedBytes(std::string_view chunk);
  size_t PieceEnd(std::string_view chunk, size_t k) const;
  size_t CompleteCarry(std::string_view chunk);
  size_t CarryCompletion(std::string_view chunk) const;
  void DecodePiece(std::string_view piece);
  void FeedUtf16(std::string_view chunk);
  void AddUnit(char16_t u);

  TextEncoding enc_;
  size_t skip_;  // bytes of the byte-order mark still to drop
  const std::function<void(std::u16string_view)>& onLine_;
  std::unique_ptr<char16_t[]> line_;  // the current line's code units, valid up to len_
  size_t room_ = 0;
  size_t len_ = 0;
  bool inLine_ = false;   // a character of the current line has been read
  bool afterCR_ = false;  // the last line ended with CR, so a leading LF belongs to it
  std::string carry_;     // the start of a multibyte piece cut by the previous chunk's end
  std::u16string scratch_;
  bool haveOdd_ = false;
  unsigned char odd_ = 0;
};
