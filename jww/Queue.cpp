// The output queue of TJGdata: appending lines (kept, streamed or held), the comment and area
// lines, and writing the reply to the exchange file or to a stream as it is made.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "Context.h"
#include "EntityRules.h"
#include "FilesAndKeys.h"
#include "Number.h"
#include "Platform.h"
#include "TextFile.h"

// ---- Queue -------------------------------------------------------------------------------------

void TJGdata::SendMem(std::u16string_view s) {
  // The public count may have been set by hand: the line goes to slot t_MemN, after empty
  // lines up to it, and whatever followed that slot is dropped.
  if (t_MemN < 0) t_MemN = 0;
  if (t_Holding) {
    t_Held.emplace_back(s);
    ++t_MemN;
    return;
  }
  if (t_Stream) {
    StreamLine(s);
    return;
  }
  if (t_Mem.Lines() != static_cast<size_t>(t_MemN)) t_Mem.Resize(static_cast<size_t>(t_MemN));
  t_Mem.Append(s);
  ++t_MemN;
}

void TJGdata::StreamLine(std::u16string_view s) {
  // Lines already written cannot be taken back: a count set back below them spoils the reply.
  const auto slot = static_cast<size_t>(t_MemN);
  if (slot < t_Stream->Lines()) t_StreamWhole = false;
  while (t_Stream->Lines() < slot) t_Stream->Append({});
  t_Stream->Append(s);
  ++t_MemN;
}

void TJGdata::HoldLines() {
  t_Held.clear();
  t_Holding = true;
}

void TJGdata::EndHold(bool keep) {
  t_Holding = false;
  const auto held = static_cast<int32_t>(t_Held.size());
  t_MemN = t_MemN >= held ? t_MemN - held : 0;
  if (keep) {
    for (const std::u16string& line : t_Held) SendMem(line);
  }
  t_Held.clear();
}

void TJGdata::S_Comment(const std::u16string& s) {
  std::u16string& line = ScratchLine();
  line.append(u"h#");
  line.append(s);
  SendMem(line);
}

void TJGdata::S_Error(std::u16string_view s) {
  std::u16string& line = ScratchLine();
  line.append(u"he");
  for (const char16_t c : s) line.push_back(c < u' ' ? u' ' : c);
  SendMem(line);
}

void TJGdata::S_Area() {
  // A NaN or an infinity would be written as "0": the line is refused, as an entity would be.
  if (!JwwDetail::AllFinite({AreaX1, AreaY1, AreaX2, AreaY2})) return;
  std::u16string& line = ScratchLine();
  line.append(u"hn");
  for (double v : {AreaX1, AreaY1, AreaX2, AreaY2}) {
    line.push_back(u' ');
    AppendFloatText(line, v);
  }
  SendMem(line);
}

void TJGdata::StopJwwGaibu() {
  t_MemN = 0;
  t_Mem.Release();
  t_Held.clear();
  t_StreamWhole = false;  // what an open stream wrote is no reply any more
}

// ---- File writer -------------------------------------------------------------------------------

bool TJGdata::EncodeReply(TextEncoding enc, const ByteSink& sink) const {
  // The count is public and may exceed the table; slots beyond the stored lines are empty.
  const size_t n = t_MemN <= 0 ? 0 : std::min(static_cast<size_t>(t_MemN), t_Mem.size());
  if (n > 0) return t_Mem.Encode(n, enc, sink);
  PackedLines hq;
  hq.Append(u"hq");
  return hq.Encode(1, enc, sink);
}

void TJGdata::BeginReplyStream(TextEncoding enc, ByteSink sink) {
  auto stream = std::make_unique<LineStream>(enc, std::move(sink));
  const size_t queued = t_MemN <= 0 ? 0 : std::min(static_cast<size_t>(t_MemN), t_Mem.size());
  for (size_t i = 0; i < queued; ++i) stream->Append(t_Mem.Line(i));
  t_Mem.Release();
  t_Stream = std::move(stream);
  t_StreamWhole = true;
}

bool TJGdata::EndReplyStream() {
  if (!t_Stream) return false;
  const std::unique_ptr<LineStream> stream = std::move(t_Stream);
  // As EncodeReply: t_MemN lines, no more than the written ones rounded up to a block of slots.
  const size_t written = stream->Lines();
  const size_t block = PackedLines::kBlockLines;
  const size_t slots = (written + block - 1) / block * block;
  const size_t n = t_MemN <= 0 ? 0 : std::min(static_cast<size_t>(t_MemN), slots);
  bool whole = t_StreamWhole && n >= written;
  try {
    while (whole && stream->Lines() < n) stream->Append({});
    if (whole && written == 0) stream->Append(u"hq");
  } catch (...) {
    whole = false;  // out of memory
  }
  return whole && stream->Finish();
}

bool TJGdata::SaveTempFile(const std::u16string& fn) {
  bool written = false;
  try {
    // Written in pieces straight from the queue, so the reply never exists twice in memory.
    Platform::OutputFile file;
    written = file.Create(fn) &&
              EncodeReply(MojiCode ? TextEncoding::Utf8 : TextEncoding::Ansi,
                          [&file](std::string_view piece) { return file.Write(piece); });
    written = file.Close() && written;
  } catch (...) {
    written = false;
  }
  // The host must find a complete reply or none: never its own input or a partial file. Whatever
  // stands under the name goes, not only a regular file; a folder stays (unlinking it fails).
  if (!written) TryDeleteFile(fn);
  return written;
}
