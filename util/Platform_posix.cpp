// The platform layer on POSIX systems (Linux): executable path, CP932 conversion through iconv,
// whole-file and chunked I/O, the atomic replace, module loading, the display check and the
// Escape-key hook. This is the only file of the POSIX build that includes operating-system headers.
#include <dlfcn.h>
#include <fcntl.h>
#include <iconv.h>
#include <netdb.h>
#include <poll.h>
#include <sys/auxv.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "CodePage932.h"
#include "Platform.h"
#include "Utf.h"

namespace Platform {

namespace {

/// The legacy code page of Jw_cad's Japanese systems.
constexpr const char* kAnsiCodePage = "CP932";
constexpr const char* kNativeUtf16 =
    std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

// ---- Paths and descriptors -----------------------------------------------------------------

/// Closes a file descriptor when it goes out of scope.
class FileHandle {
 public:
  explicit FileHandle(int fd) : fd_(fd) {}
  FileHandle(FileHandle&& other) noexcept : fd_(other.Release()) {}
  FileHandle& operator=(FileHandle&& other) noexcept {
    if (this != &other) {
      Close();
      fd_ = other.Release();
    }
    return *this;
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  /// Hands the descriptor over; this object no longer closes it.
  int Release() { return std::exchange(fd_, -1); }
  /// Closes now; false when close reports an error (e.g. a deferred write failure).
  bool Close() {
    const int fd = std::exchange(fd_, -1);
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_;
};

/// Longest path, in bytes, that the system calls take (PATH_MAX less its terminating zero).
constexpr size_t kMaxPathBytes = 4095;

/// A name as the system calls take it. Its bytes are those the name was made from, whether or
/// not they are UTF-8 (see NameBytesToUtf16). A path longer than the system takes is reached
/// through a folder on the way, opened one part at a time and named by its descriptor
/// ("/proc/self/fd/N/rest"), which stays open as long as this object lives.
class NativeName {
 public:
  explicit NativeName(const std::u16string& name) : path_(Utf16ToNameBytes(name)) {
    if (path_.size() > kMaxPathBytes) Shorten();
  }
  const char* c_str() const { return path_.c_str(); }
  const std::string& str() const { return path_; }

 private:
  /// Opens the folders at the start of the path, as few parts at a time as the system takes,
  /// until what is left fits; leaves the path as it is when that fails.
  void Shorten() {
    // Room for "/proc/self/fd/N/" in front of what is left.
    constexpr size_t kRest = kMaxPathBytes - 32;
    const bool absolute = path_.front() == '/';
    size_t from = absolute ? 1 : 0;
    FileHandle dir(absolute ? ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC) : AT_FDCWD);
    while (path_.size() - from > kRest) {
      // The folders up to the last separator that keeps this step within the limit.
      const size_t limit = std::min(path_.size() - 1, from + kRest);
      const size_t slash = path_.rfind('/', limit);
      if (slash == std::string::npos || slash <= from) return;
      const std::string step = path_.substr(from, slash - from);
      FileHandle next(::openat(dir.get(), step.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
      if (next.get() < 0) return;
      dir = std::move(next);
      from = slash + 1;
    }
    path_ = "/proc/self/fd/" + std::to_string(dir.get()) + "/" + path_.substr(from);
    folder_ = std::move(dir);
  }

  std::string path_;
  FileHandle folder_{-1};
};

NativeName NativePath(const std::u16string& name) { return NativeName(name); }

/// Modification time of a file, in nanoseconds.
int64_t ModifiedNs(const struct stat& st) {
  return static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
}

/// Reads up to size bytes, retrying on interruption; the count read, or -1 on failure.
ssize_t ReadSome(int fd, char* buf, size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd, buf, size);
    if (n >= 0 || errno != EINTR) return n;
  }
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

/// The reason of a replace that failed with errno err.
ReplaceFailure FailureOf(int err) {
  switch (err) {
    case EACCES:
    case EPERM:
    case EROFS:
      return ReplaceFailure::ReadOnly;
    case ENOSPC:
    case EDQUOT:
      return ReplaceFailure::NoRoom;
    case EISDIR:
      return ReplaceFailure::NotAFile;
    default:
      return ReplaceFailure::Other;
  }
}

/// Writes what content produces to fd; false when a write fails or content gives up or throws.
/// A failed write leaves its errno in writeErrno; a source that gives up leaves it 0.
bool WriteContent(int fd, const ContentSource& content, int& writeErrno) {
  writeErrno = 0;
  try {
    return content([fd, &writeErrno](std::string_view piece) {
      if (WriteAll(fd, piece)) return true;
      writeErrno = errno;
      return false;
    });
  } catch (...) {
    return false;  // e.g. out of memory while the content is produced
  }
}

/// Folder part of a native path, "." when it has none.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

/// Most symbolic links followed in a row before giving up (the kernel's own limit).
constexpr int kMaxLinkHops = 40;

/// The path a symbolic link at path points to, taken from the link's folder when relative; false
/// when it cannot be read.
bool LinkTarget(const std::string& path, std::string& target) {
  std::string buf(4096, '\0');
  const ssize_t n = ::readlink(path.c_str(), buf.data(), buf.size());
  if (n <= 0 || static_cast<size_t>(n) >= buf.size()) return false;
  buf.resize(static_cast<size_t>(n));
  target = (buf.front() == '/' || path.find('/') == std::string::npos)
               ? buf
               : path.substr(0, path.rfind('/') + 1) + buf;
  return true;
}

/// The file that replacing path must replace: links followed to their end, which must be missing
/// or a regular file that may be written. None when it may be replaced, else why it must not be.
ReplaceFailure ReplaceableTarget(std::string path, std::string& target) {
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    if (path.empty()) return ReplaceFailure::Other;
    if (path.back() == '/') return ReplaceFailure::NotAFile;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
      target = path;
      // A new file (or a dangling link's target) is created.
      return errno == ENOENT ? ReplaceFailure::None : FailureOf(errno);
    }
    if (S_ISLNK(st.st_mode)) {
      if (!LinkTarget(path, path)) return ReplaceFailure::Other;
      continue;
    }
    if (!S_ISREG(st.st_mode)) return ReplaceFailure::NotAFile;
    // A read-only file stays read-only, even for a user (such as root) whom the system would
    // let write it anyway.
    if ((st.st_mode & 0222) == 0) return ReplaceFailure::ReadOnly;
    if (::access(path.c_str(), W_OK) != 0) return FailureOf(errno);
    target = path;
    return ReplaceFailure::None;
  }
  return ReplaceFailure::Other;  // a loop of links
}

// ---- CP932 through iconv -------------------------------------------------------------------

/// One iconv descriptor, opened once per thread and reset before each use.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  void Reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }
  /// Converts as much of in as it can into out; errno tells why it stopped when it returns -1.
  size_t Convert(char*& in, size_t& inLeft, char*& out, size_t& outLeft) {
    return iconv(cd_, &in, &inLeft, &out, &outLeft);
  }

 private:
  iconv_t cd_;
};

Converter& AnsiDecoder() {
  thread_local Converter c(kNativeUtf16, kAnsiCodePage);
  return c;
}

Converter& AnsiEncoder() {
  thread_local Converter c(kAnsiCodePage, kNativeUtf16);
  return c;
}

using Cp932::CharLength;
using Cp932::IsAscii;

/// Decodes a run of whole CP932 characters; each character that iconv refuses becomes U+FFFD.
void DecodeRun(std::string_view run, std::u16string& out) {
  Converter& cd = AnsiDecoder();
  const size_t base = out.size();
  out.resize(base + run.size());  // CP932 never yields more code units than bytes
  char* dst = reinterpret_cast<char*>(out.data() + base);
  size_t dstLeft = run.size() * sizeof(char16_t);
  size_t k = 0;
  while (k < run.size()) {
    char* src = const_cast<char*>(run.data() + k);
    size_t srcLeft = run.size() - k;
    cd.Reset();
    const bool done = cd.ok() && cd.Convert(src, srcLeft, dst, dstLeft) != static_cast<size_t>(-1);
    k = run.size() - srcLeft;
    if (done) break;
    // An undefined (or, without iconv, any) character: one replacement, then go on after it.
    const char16_t replacement = u'\uFFFD';
    std::memcpy(dst, &replacement, sizeof replacement);
    dst += sizeof replacement;
    dstLeft -= sizeof replacement;
    k += CharLength(run, k);
  }
  out.resize(base + (run.size() * sizeof(char16_t) - dstLeft) / sizeof(char16_t));
}

/// Encodes a run of non-ASCII code units; each character CP932 cannot hold becomes "?".
void EncodeRun(std::u16string_view run, std::string& out) {
  Converter& cd = AnsiEncoder();
  const size_t base = out.size();
  out.resize(base + run.size() * 2);  // at most 2 bytes per code unit in CP932
  char* dst = out.data() + base;
  size_t dstLeft = run.size() * 2;
  size_t k = 0;
  while (k < run.size()) {
    char* src = reinterpret_cast<char*>(const_cast<char16_t*>(run.data() + k));
    size_t srcLeft = (run.size() - k) * sizeof(char16_t);
    cd.Reset();
    const bool done = cd.ok() && cd.Convert(src, srcLeft, dst, dstLeft) != static_cast<size_t>(-1);
    k = run.size() - srcLeft / sizeof(char16_t);
    if (done) break;
    *dst++ = '?';
    --dstLeft;
    const bool pair = k + 1 < run.size() && IsHighSurrogate(run[k]) && IsLowSurrogate(run[k + 1]);
    k += pair ? 2 : 1;
  }
  out.resize(out.size() - dstLeft);
}

// ---- Escape key ------------------------------------------------------------------------------

std::mutex escapeMutex;
std::function<bool()> escapeHook;

// ---- The X display --------------------------------------------------------------------------

/// How long the dialog run waits for the X server named by DISPLAY to answer, in milliseconds:
/// a local server answers at once, a remote one within a network round trip.
constexpr int DisplayAnswerMs = 2000;
/// An X display's number n is served at TCP port XTcpPortBase + n, or locally at
/// XSocketPrefix + n (both as an abstract socket and as a file).
constexpr int XTcpPortBase = 6000;
constexpr const char* XSocketPrefix = "/tmp/.X11-unix/X";

using Deadline = std::chrono::steady_clock::time_point;

/// Milliseconds left until deadline; 0 once it has passed.
int MsLeft(Deadline deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

/// Waits until fd is ready for events or deadline passes; true when it is ready.
bool WaitFor(int fd, short events, Deadline deadline) {
  for (;;) {
    const int ms = MsLeft(deadline);
    if (ms == 0) return false;
    pollfd p{fd, events, 0};
    const int n = ::poll(&p, 1, ms);
    if (n < 0 && errno == EINTR) continue;
    return n > 0;
  }
}

/// True when the server at addr accepts a connection and answers an X connection setup before
/// deadline. Any answer counts, a refusal for want of authorisation too: whether this program's
/// authorisation suffices is for the toolkit to find out.
bool XServerAnswers(int family, const sockaddr* addr, socklen_t size, Deadline deadline) {
  FileHandle fd(::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (fd.get() < 0) return false;
  if (::connect(fd.get(), addr, size) != 0) {
    if (errno != EINPROGRESS && errno != EINTR) return false;
    int error = 0;
    socklen_t length = sizeof error;
    if (!WaitFor(fd.get(), POLLOUT, deadline) ||
        ::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
      return false;
    }
  }
  // Connection setup, least significant byte first: protocol 11.0, no authorisation.
  const unsigned char setup[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  if (::send(fd.get(), setup, sizeof setup, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof setup)) {
    return false;
  }
  char status = 0;
  return WaitFor(fd.get(), POLLIN, deadline) && ::recv(fd.get(), &status, 1, 0) == 1;
}

/// True when an X server answers on the local socket path (in the abstract namespace when
/// abstract).
bool LocalSocketAnswers(const std::string& path, bool abstract, Deadline deadline) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const size_t start = abstract ? 1 : 0;
  if (start + path.size() >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path + start, path.data(), path.size());
  // An abstract name is exactly its bytes; a file name ends with its terminating zero.
  const size_t size = offsetof(sockaddr_un, sun_path) + start + path.size() + (abstract ? 0 : 1);
  return XServerAnswers(AF_UNIX, reinterpret_cast<const sockaddr*>(&addr),
                        static_cast<socklen_t>(size), deadline);
}

/// True when an X server answers on TCP port of host (at any of its addresses).
bool TcpAnswers(const std::string& host, int port, Deadline deadline) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &list) != 0) return false;
  bool answered = false;
  for (const addrinfo* a = list; a != nullptr && !answered; a = a->ai_next) {
    answered = XServerAnswers(a->ai_family, a->ai_addr, a->ai_addrlen, deadline);
  }
  ::freeaddrinfo(list);
  return answered;
}

/// The parts of an X display name "[protocol/][host]:number[.screen]".
struct XDisplayName {
  std::string protocol;
  std::string host;
  int number = 0;
};

/// The parts of name; nothing when it is not of that form, names no number, or is a DECnet
/// name ("node::number"), which the toolkit cannot reach.
std::optional<XDisplayName> ParseXDisplay(std::string_view name) {
  const size_t colon = name.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view digits = name.substr(colon + 1);
  digits = digits.substr(0, digits.find('.'));
  XDisplayName out;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out.number);
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() ||
      out.number < 0 || out.number > 65535 - XTcpPortBase) {
    return std::nullopt;
  }
  std::string_view host = name.substr(0, colon);
  if (!host.empty() && host.back() == ':') return std::nullopt;
  if (const size_t slash = host.find('/'); slash != std::string_view::npos) {
    out.protocol = host.substr(0, slash);
    host.remove_prefix(slash + 1);
  }
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
  }
  out.host = host;
  return out;
}

/// True when the X server of display name answers within DisplayAnswerMs. A name
/// that starts with "/" is the path of the server's socket, optionally followed by ":number".
bool XDisplayAnswers(std::string_view name) {
  const Deadline deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(DisplayAnswerMs);
  if (name.starts_with('/')) {
    const std::string path(name);
    return LocalSocketAnswers(path, false, deadline) ||
           LocalSocketAnswers(path.substr(0, path.rfind(':')), false, deadline);
  }
  const std::optional<XDisplayName> x = ParseXDisplay(name);
  if (!x) return false;
  if (x->protocol == "unix" || x->host.empty() || x->host == "unix") {
    const std::string path = XSocketPrefix + std::to_string(x->number);
    return LocalSocketAnswers(path, true, deadline) || LocalSocketAnswers(path, false, deadline);
  }
  if (!x->protocol.empty() && x->protocol != "tcp" && x->protocol != "inet" &&
      x->protocol != "inet6") {
    return false;
  }
  return TcpAnswers(x->host, XTcpPortBase + x->number, deadline);
}

/// The value of environment variable name; empty when it is not set.
std::string_view EnvValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string_view(value) : std::string_view();
}

}  // namespace

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) args.emplace_back(argv[i]);
  return args;
}

void BinaryStandardOutput() {}

namespace {

/// The executable's path from the name it was started by and the working folder, for a path
/// that /proc/self/exe cannot give (the kernel gives at most 4095 bytes); empty unless that
/// path names the very file that runs.
std::u16string ExePathFromStart() {
  const auto* started = reinterpret_cast<const char*>(::getauxval(AT_EXECFN));
  if (started == nullptr || *started == '\0') return {};
  std::string path = started;
  if (path.front() != '/') {
    std::unique_ptr<char, decltype(&std::free)> cwd(::getcwd(nullptr, 0), &std::free);
    if (cwd == nullptr) return {};
    path = std::string(cwd.get()) + "/" + path;
  }
  const std::u16string name = NameBytesToUtf16(path);
  struct stat running {};
  struct stat found {};
  if (::stat("/proc/self/exe", &running) != 0 || ::stat(NativePath(name).c_str(), &found) != 0 ||
      running.st_dev != found.st_dev || running.st_ino != found.st_ino) {
    return {};
  }
  return name;
}

}  // namespace

bool IsConsole(StdStream) { return false; }

bool WriteConsoleText(StdStream, std::u16string_view) { return false; }

void TellUser(std::u16string_view, std::u16string_view text) {
  std::string bytes = Utf16ToUtf8(text);
  bytes += '\n';
  WriteAll(STDERR_FILENO, bytes);
}

std::u16string ExePath() {
  std::string buf(kMaxPathBytes + 1, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
  if (n <= 0 || static_cast<size_t>(n) >= buf.size()) return ExePathFromStart();
  buf.resize(static_cast<size_t>(n));
  return NameBytesToUtf16(buf);
}

void AnsiToUtf16(std::string_view bytes, std::u16string& out) {
  size_t k = 0;
  while (k < bytes.size()) {
    // ASCII run: CP932 maps every byte below 0x80 to the same code unit.
    const size_t asciiStart = k;
    while (k < bytes.size() && IsAscii(static_cast<unsigned char>(bytes[k]))) ++k;
    if (k > asciiStart) {
      const size_t base = out.size();
      out.resize(base + (k - asciiStart));
      for (size_t i = asciiStart; i < k; ++i) {
        out[base + (i - asciiStart)] = static_cast<unsigned char>(bytes[i]);
      }
    }
    // Run of whole characters up to the next ASCII byte that starts a character.
    const size_t runStart = k;
    while (k < bytes.size() && !IsAscii(static_cast<unsigned char>(bytes[k])) &&
           static_cast<unsigned char>(bytes[k]) != Cp932::kByte80) {
      k += CharLength(bytes, k);
    }
    if (k > runStart) DecodeRun(bytes.substr(runStart, k - runStart), out);
    // Windows decodes the single byte 0x80 as U+0080; iconv knows no such byte.
    if (k < bytes.size() && static_cast<unsigned char>(bytes[k]) == Cp932::kByte80) {
      out.push_back(u'\u0080');
      ++k;
    }
  }
}

void Utf16ToAnsi(std::u16string_view s, std::string& out) {
  size_t k = 0;
  while (k < s.size()) {
    const size_t asciiStart = k;
    while (k < s.size() && s[k] < 0x80) ++k;
    if (k > asciiStart) {
      const size_t base = out.size();
      out.resize(base + (k - asciiStart));
      for (size_t i = asciiStart; i < k; ++i)
        out[base + (i - asciiStart)] = static_cast<char>(s[i]);
    }
    const size_t runStart = k;
    while (k < s.size() && s[k] > 0x80 && !Cp932::NotInWindows932(s[k])) ++k;
    if (k > runStart) EncodeRun(s.substr(runStart, k - runStart), out);
    // Where iconv and Windows code page 932 disagree, Windows decides.
    if (k < s.size() && s[k] == 0x80) {
      out.push_back(static_cast<char>(Cp932::kByte80));
      ++k;
    } else if (k < s.size() && Cp932::NotInWindows932(s[k])) {
      out.push_back('?');
      ++k;
    }
  }
}

InputFile::~InputFile() { Close(); }

bool InputFile::Open(const std::u16string& name) {
  Close();
  if (InstalledMemoryFiles() != nullptr) return OpenInMemory(name);
  // Without O_NONBLOCK, opening a FIFO waits for a writer; on the regular file that alone is
  // kept the flag changes nothing, so it stays.
  FileHandle fd(::open(NativePath(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) return false;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  size_ = st.st_size > 0 ? static_cast<uint64_t>(st.st_size) : 0;
  modified_ = ModifiedNs(st);
  handle_ = fd.Release();
  return true;
}

bool InputFile::Changed() const {
  if (memory_) return ChangedInMemory();
  if (handle_ == kClosed) return false;
  struct stat st {};
  if (::fstat(static_cast<int>(handle_), &st) != 0) return true;
  const uint64_t size = st.st_size > 0 ? static_cast<uint64_t>(st.st_size) : 0;
  return size != size_ || ModifiedNs(st) != modified_;
}

int64_t InputFile::Read(char* buf, size_t size) {
  if (memory_) return ReadInMemory(buf, size);
  if (!IsOpen()) return -1;
  return ReadSome(static_cast<int>(handle_), buf, size);
}

bool InputFile::Rewind() {
  memoryPos_ = 0;
  if (memory_) return true;
  return IsOpen() && ::lseek(static_cast<int>(handle_), 0, SEEK_SET) == 0;
}

void InputFile::Close() {
  memory_.reset();
  if (handle_ != kClosed) ::close(static_cast<int>(std::exchange(handle_, kClosed)));
  size_ = 0;
}

OutputFile::~OutputFile() {
  memory_.reset();  // a file in memory that was never closed is not stored
  Close();
}

bool OutputFile::Create(const std::u16string& name) {
  Close();
  if (InstalledMemoryFiles() != nullptr) return CreateInMemory(name);
  // Without O_NONBLOCK, opening a FIFO for writing waits for a reader forever; only a
  // regular file is written, and the flag is dropped once the handle is known to be one.
  FileHandle fd(::open(NativePath(name).c_str(),
                       O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666));
  if (fd.get() < 0) return false;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return false;
  handle_ = fd.Release();
  return true;
}

bool OutputFile::Write(std::string_view data) {
  if (memory_) return WriteInMemory(data);
  return handle_ != kClosed && WriteAll(static_cast<int>(handle_), data);
}

bool OutputFile::Close() {
  if (memory_) return CloseInMemory();
  if (handle_ == kClosed) return false;
  return ::close(static_cast<int>(std::exchange(handle_, kClosed))) == 0;
}

bool WriteFileBytes(const std::u16string& name, std::string_view data) {
  OutputFile file;
  if (!file.Create(name)) return false;
  const bool written = file.Write(data);
  return file.Close() && written;
}

bool ReplaceFileAtomically(const std::u16string& name, const ContentSource& content,
                           ReplaceFailure* why) {
  if (MemoryFiles* files = InstalledMemoryFiles()) return files->Replace(name, content, why);
  const auto fail = [why](ReplaceFailure reason) {
    if (why != nullptr) *why = reason;
    return false;
  };
  if (why != nullptr) *why = ReplaceFailure::None;
  std::string target;
  const NativeName native = NativePath(name);  // keeps a long path's folder open throughout
  const ReplaceFailure refused = ReplaceableTarget(native.str(), target);
  if (refused != ReplaceFailure::None) return fail(refused);
  std::string temp = target + ".tmp-XXXXXX";
  FileHandle fd(::mkstemp(temp.data()));
  if (fd.get() < 0) return fail(FailureOf(errno));
  // Keep the old file's permissions; a new file gets the usual rw-r--r--.
  struct stat old {};
  const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  // The first step that fails gives the reason: its errno, or 0 for a source that gave up.
  int err = 0;
  bool ok = false;
  if (::fchmod(fd.get(), mode) != 0) {
    err = errno;
  } else if (WriteContent(fd.get(), content, err)) {
    ok = ::fsync(fd.get()) == 0;
    if (!ok) err = errno;
  }
  if (!fd.Close() && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return fail(FailureOf(err));
  }
  // Make the rename itself durable; the replace has already happened, so failure is ignored.
  FileHandle folder(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() >= 0) ::fsync(folder.get());
  return true;
}

bool FileExists(const std::u16string& name) {
  if (const MemoryFiles* files = InstalledMemoryFiles()) return files->Find(name) != nullptr;
  struct stat st {};
  return !name.empty() && ::stat(NativePath(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

PathKind InspectPath(const std::u16string& name) {
  if (const MemoryFiles* files = InstalledMemoryFiles()) {
    return files->Find(name) != nullptr ? PathKind::File : PathKind::Missing;
  }
  if (name.empty()) return PathKind::Missing;
  const NativeName native = NativePath(name);
  struct stat st {};
  if (::stat(native.c_str(), &st) != 0) {
    switch (errno) {
      case ENOENT:
        return PathKind::Missing;
      case ELOOP:
        return PathKind::LinkLoop;
      case EACCES:
        return PathKind::NoAccess;
      case ENAMETOOLONG:
        return PathKind::TooLong;
      case ENOTDIR:
        return PathKind::NotAFolder;
      default:
        return PathKind::Other;
    }
  }
  if (S_ISDIR(st.st_mode)) return PathKind::Folder;
  if (S_ISFIFO(st.st_mode)) return PathKind::Fifo;
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return PathKind::Device;
  if (S_ISSOCK(st.st_mode)) return PathKind::Socket;
  if (!S_ISREG(st.st_mode)) return PathKind::Other;
  if (::access(native.c_str(), R_OK) != 0) return PathKind::Unreadable;
  // As for the replace: a file without any write permission counts as read-only for everyone.
  if ((st.st_mode & 0222) == 0 || ::access(native.c_str(), W_OK) != 0) return PathKind::ReadOnly;
  return PathKind::File;
}

int StandardStreamOf(const std::u16string& name) {
  if (name.empty() || InstalledMemoryFiles() != nullptr) return 0;
  struct stat st {};
  if (::stat(NativePath(name).c_str(), &st) != 0) return 0;
  for (const int fd : {1, 2}) {
    struct stat stream {};
    if (::fstat(fd, &stream) == 0 && stream.st_dev == st.st_dev && stream.st_ino == st.st_ino) {
      return fd;
    }
  }
  return 0;
}

bool WriteToStream(const std::u16string& name, std::string_view data) {
  if (name.empty() || InstalledMemoryFiles() != nullptr) return false;
  // No O_CREAT and no O_TRUNC: only something that exists is opened, and nothing is cut.
  FileHandle fd(::open(NativePath(name).c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) return false;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !(S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) return false;
  const bool written = WriteAll(fd.get(), data);
  return fd.Close() && written;
}

bool RemoveFile(const std::u16string& name) {
  if (MemoryFiles* files = InstalledMemoryFiles()) return files->Remove(name);
  return !name.empty() && ::unlink(NativePath(name).c_str()) == 0;
}

int CallModuleEntry(const std::u16string& path, const char* entry, void* arg) {
  void* module = ::dlopen(NativePath(path).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) return -1;
  using EntryFn = int (*)(void*);
  auto* fn = reinterpret_cast<EntryFn>(::dlsym(module, entry));
  if (fn == nullptr) {
    ::dlclose(module);
    return -1;
  }
  // The module stays loaded: unloading a toolkit library mid-process is not safe.
  return fn(arg);
}

std::u16string DialogModuleName() { return u"libtesuri_dialog.so"; }

bool DisplayAvailable() {
  // Qt ends the process when it cannot reach its display, so look before loading it.
  const std::string_view platform = EnvValue("QT_QPA_PLATFORM");
  // Told to draw elsewhere than on X11 (offscreen, Wayland, ...): that platform decides.
  if (!platform.empty() && !platform.starts_with("xcb")) return true;
  if (platform.empty() && !EnvValue("WAYLAND_DISPLAY").empty()) return true;
  const std::string_view display = EnvValue("DISPLAY");
  return !display.empty() && XDisplayAnswers(display);
}

bool EscapeDown() {
  // Linux has no asynchronous key state for a process without a window; only the hook answers.
  std::function<bool()> hook;
  {
    std::lock_guard<std::mutex> lock(escapeMutex);
    hook = escapeHook;
  }
  // Called outside the lock, so a hook may itself replace the hook.
  return hook ? hook() : false;
}

void SetEscapeHook(std::function<bool()> hook) {
  std::lock_guard<std::mutex> lock(escapeMutex);
  escapeHook = std::move(hook);
}

}  // namespace Platform

// ---- Large table blocks --------------------------------------------------------------------

namespace {

/// The size of a huge page (x86-64 and most other systems).
constexpr uintptr_t kHugePage = uintptr_t{2} << 20;

}  // namespace

void* Platform::AllocLarge(size_t bytes) {
  const int prot = PROT_READ | PROT_WRITE;
  const int flags = MAP_PRIVATE | MAP_ANONYMOUS;
  if (bytes < kHugePage) {
    void* block = mmap(nullptr, bytes, prot, flags, -1, 0);
    return block == MAP_FAILED ? nullptr : block;
  }
  // A block of a huge page or more starts on a huge-page boundary, so that none of its first
  // bytes are lost to huge pages: a larger mapping, cut to the block.
  if (bytes > SIZE_MAX - kHugePage) return nullptr;
  void* map = mmap(nullptr, bytes + kHugePage, prot, flags, -1, 0);
  if (map == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<uintptr_t>(map);
  const uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
  if (aligned > start) munmap(map, aligned - start);
  const uintptr_t end = start + bytes + kHugePage;
  if (end > aligned + bytes)
    munmap(reinterpret_cast<void*>(aligned + bytes), end - aligned - bytes);
  return reinterpret_cast<void*>(aligned);
}

void Platform::PreferHugePages(void* p, size_t bytes) {
#ifdef MADV_HUGEPAGE
  const auto from = (reinterpret_cast<uintptr_t>(p) + kHugePage - 1) & ~(kHugePage - 1);
  const auto to = (reinterpret_cast<uintptr_t>(p) + bytes) & ~(kHugePage - 1);
  // Only a hint: without transparent huge pages the range simply stays in small pages.
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
  static_cast<void>(p);
  static_cast<void>(bytes);
#endif
}

void Platform::FreeLarge(void* block, size_t bytes) {
  if (block != nullptr) munmap(block, bytes);
}
