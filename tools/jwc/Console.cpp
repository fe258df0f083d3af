// jwc's standard streams on a console window: UTF-8 passed on as wide text in whole characters.
#include "Console.h"

#include <iostream>
#include <utility>

#include "Platform.h"
#include "Utf.h"

namespace {

/// Bytes held before they are passed on without waiting for a flush.
constexpr size_t kHeldLimit = 64 * 1024;

/// Length of the part of bytes that ends with a whole character: all of it, unless it ends inside
/// a well-formed UTF-8 sequence whose remaining bytes may still come.
size_t WholeLength(std::string_view bytes) {
  const size_t n = bytes.size();
  // A sequence is at most four bytes long, so its lead byte lies at most three bytes back.
  for (size_t back = 1; back <= 3 && back <= n; ++back) {
    const auto b = static_cast<unsigned char>(bytes[n - back]);
    if (IsContinuation(b)) continue;
    const Utf8Lead lead = ClassifyLead(b);
    if (lead.length <= back) return n;
    // A second byte outside the lead's range makes the sequence malformed already.
    if (back >= 2) {
      const auto second = static_cast<unsigned char>(bytes[n - back + 1]);
      if (second < lead.lo || second > lead.hi) return n;
    }
    return n - back;
  }
  return n;
}

}  // namespace

Utf8ToWideBuf::Utf8ToWideBuf(Sink sink) : sink_(std::move(sink)) {}

Utf8ToWideBuf::~Utf8ToWideBuf() {
  try {
    Finish();
  } catch (...) {
    // Nothing more can be written.
  }
}

bool Utf8ToWideBuf::Finish() { return PassOn(true); }

bool Utf8ToWideBuf::PassOn(bool all) {
  const size_t whole = all ? held_.size() : WholeLength(held_);
  if (whole == 0) return true;
  std::u16string text(whole, u'\0');
  text.resize(DecodeUtf8(std::string_view(held_).substr(0, whole), text.data()));
  held_.erase(0, whole);
  return sink_(text);
}

bool Utf8ToWideBuf::PassOnWhenFull() { return held_.size() < kHeldLimit || PassOn(false); }

Utf8ToWideBuf::int_type Utf8ToWideBuf::overflow(int_type ch) {
  if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
  held_.push_back(traits_type::to_char_type(ch));
  return PassOnWhenFull() ? ch : traits_type::eof();
}

std::streamsize Utf8ToWideBuf::xsputn(const char* s, std::streamsize n) {
  held_.append(s, static_cast<size_t>(n));
  return PassOnWhenFull() ? n : 0;
}

int Utf8ToWideBuf::sync() { return PassOn(false) ? 0 : -1; }

namespace {

/// Gives os a buffer that writes to the console of stream, when stream is one.
std::unique_ptr<Utf8ToWideBuf> AttachConsole(std::ostream& os, Platform::StdStream stream,
                                             std::streambuf*& own) {
  if (!Platform::IsConsole(stream)) return nullptr;
  try {
    auto buf = std::make_unique<Utf8ToWideBuf>(
        [stream](std::u16string_view text) { return Platform::WriteConsoleText(stream, text); });
    os.flush();
    own = os.rdbuf(buf.get());
    return buf;
  } catch (...) {
    // Out of memory: the stream keeps writing its bytes.
    return nullptr;
  }
}

/// Flushes os and gives it back its own buffer.
void DetachConsole(std::ostream& os, std::unique_ptr<Utf8ToWideBuf>& buf, std::streambuf* own) {
  if (buf == nullptr) return;
  os.flush();
  os.rdbuf(own);
  buf->Finish();
  buf.reset();
}

}  // namespace

ConsoleStreams::ConsoleStreams() {
  out_ = AttachConsole(std::cout, Platform::StdStream::Output, ownOut_);
  err_ = AttachConsole(std::cerr, Platform::StdStream::Error, ownErr_);
}

ConsoleStreams::~ConsoleStreams() {
  try {
    DetachConsole(std::cout, out_, ownOut_);
    DetachConsole(std::cerr, err_, ownErr_);
  } catch (...) {
    // Nothing more can be written.
  }
}
