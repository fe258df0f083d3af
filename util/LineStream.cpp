// Lines written out as they come: each line and its CR LF encoded onto one buffer, which goes to
// the sink whenever it holds a piece as large as the packed line table's.
#include "LineStream.h"

#include <utility>

#include "PackedLines.h"

LineStream::LineStream(TextEncoding enc, ByteSink sink)
    : enc_(enc), sink_(std::move(sink)), out_(ByteOrderMark(enc)) {
  out_.reserve(PackedLines::kWriteBytes + PackedLines::kBlockBytes);
}

bool LineStream::Append(std::u16string_view line) {
  ++lines_;
  if (!ok_) return false;
  AppendEncoded(line, enc_, out_);
  AppendLineEnd(enc_, out_);
  if (out_.size() >= PackedLines::kWriteBytes) {
    ok_ = sink_(out_);
    out_.clear();
  }
  return ok_;
}

bool LineStream::Finish() {
  if (ok_ && !out_.empty()) ok_ = sink_(out_);
  out_.clear();
  return ok_;
}
