// Whether a window can be shown on POSIX systems: the toolkit's platform and the displays named
// in the environment, and a probe of the X server that DISPLAY names, which must answer an X
// connection setup in time.
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "PlatformDisplay.h"
#include "PosixDetail.h"

namespace Platform {

using detail::FileHandle;

namespace {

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

bool DisplayAvailable() {
  // Qt ends the process when it cannot reach its display, so look before loading it.
  const std::string_view platform = EnvValue("QT_QPA_PLATFORM");
  // Told to draw elsewhere than on X11 (offscreen, Wayland, ...): that platform decides.
  if (!platform.empty() && !platform.starts_with("xcb")) return true;
  if (platform.empty() && !EnvValue("WAYLAND_DISPLAY").empty()) return true;
  const std::string_view display = EnvValue("DISPLAY");
  return !display.empty() && XDisplayAnswers(display);
}

}  // namespace Platform
