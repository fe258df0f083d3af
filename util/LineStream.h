// Lines written out as they come, as the bytes of a text file in any encoding Tesuri reads, so
// that a long reply never has to sit in memory.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "TextEncoders.h"
#include "TextEncoding.h"

/// Lines written out as they come, as the bytes of a text file in enc: the bytes that
/// PackedLines::Encode gives for the same lines (the byte-order mark first, CR LF after every
/// line), handed to sink in pieces of about PackedLines::kWriteBytes, so that they never sit in
/// memory.
class LineStream {
 public:
  LineStream(TextEncoding enc, ByteSink sink);
  LineStream(const LineStream&) = delete;
  LineStream& operator=(const LineStream&) = delete;

  /// Writes line and its line end; false once sink has refused a piece (then nothing more goes
  /// to it). Throws std::bad_alloc when memory runs out.
  bool Append(std::u16string_view line);
  /// Hands what is left to sink; false when sink refused this or an earlier piece.
  bool Finish();
  /// Lines appended so far.
  size_t Lines() const { return lines_; }

 private:
  TextEncoding enc_;
  ByteSink sink_;
  std::string out_;
  size_t lines_ = 0;
  bool ok_ = true;
};
