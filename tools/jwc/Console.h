// jwc's standard output and standard error on a console window: the UTF-8 that jwc writes goes to
// the console as wide text, so that a console in any code page (932 on a Japanese Windows) shows
// Japanese file names and texts whole. A stream redirected to a file or a pipe keeps its bytes.
#pragma once

#include <functional>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>

/// A stream buffer that takes UTF-8 bytes and passes them on as UTF-16 text. No piece it passes on
/// splits a character: a sequence that a flush cuts waits for its remaining bytes. A malformed
/// byte, and a sequence still unfinished when the buffer finishes, become U+FFFD.
class Utf8ToWideBuf : public std::streambuf {
 public:
  /// Takes one piece of text; false when the piece could not be written.
  using Sink = std::function<bool(std::u16string_view)>;
  explicit Utf8ToWideBuf(Sink sink);
  /// Finishes, ignoring a failure.
  ~Utf8ToWideBuf() override;
  Utf8ToWideBuf(const Utf8ToWideBuf&) = delete;
  Utf8ToWideBuf& operator=(const Utf8ToWideBuf&) = delete;

  /// Passes on everything held, an unfinished sequence as U+FFFD; false when the sink failed.
  bool Finish();

 protected:
  int_type overflow(int_type ch) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  bool PassOn(bool all);
  bool PassOnWhenFull();

  Sink sink_;
  std::string held_;
};

/// While it lives, std::cout and std::cerr write to the console as wide text where each stream is
/// a console window; a stream that goes to a file or a pipe keeps writing its bytes unchanged.
/// Ending it flushes both streams and gives them back their own buffers.
class ConsoleStreams {
 public:
  ConsoleStreams();
  ~ConsoleStreams();
  ConsoleStreams(const ConsoleStreams&) = delete;
  ConsoleStreams& operator=(const ConsoleStreams&) = delete;

  /// True when standard output, or standard error, now goes to a console as wide text.
  bool OutputIsConsole() const { return out_ != nullptr; }
  bool ErrorIsConsole() const { return err_ != nullptr; }

 private:
  std::unique_ptr<Utf8ToWideBuf> out_;
  std::unique_ptr<Utf8ToWideBuf> err_;
  std::streambuf* ownOut_ = nullptr;
  std::streambuf* ownErr_ = nullptr;
};
