// Tests of the check whether a window can be shown (X11, DisplayPosix.cpp), against a stand-in
// X server on this machine.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "PlatformDisplay.h"

namespace {

// ---- The display check (X11) --------------------------------------------------------------------

/// How a stand-in X server treats a connection.
enum class XServerMode {
  Answers,  ///< replies one status byte to the connection setup
  Silent,   ///< accepts the connection and never replies
  Refuses,  ///< does not listen: connections are refused
};

/// A stand-in X server for display number Number(), on both its local socket (abstract
/// namespace) and its TCP port on 127.0.0.1. Holding both for the test's length keeps other
/// processes, and tests running beside this one, off that number.
class FakeXServer {
 public:
  /// A server on the first display number from 150 on whose two places are free; nothing when
  /// none is.
  static std::unique_ptr<FakeXServer> Start(XServerMode mode) {
    for (int n = 150; n < 250; ++n) {
      auto server = std::unique_ptr<FakeXServer>(new FakeXServer(n, mode));
      if (server->Bind()) return server;
    }
    return nullptr;
  }
  ~FakeXServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    for (int fd : clients_) ::close(fd);
    for (int fd : listeners_) {
      if (fd >= 0) ::close(fd);
    }
  }
  int Number() const { return number_; }

 private:
  FakeXServer(int number, XServerMode mode) : number_(number), mode_(mode) {}

  bool Bind() {
    listeners_[0] = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    listeners_[1] = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listeners_[0] < 0 || listeners_[1] < 0) return false;
    sockaddr_un local{};
    local.sun_family = AF_UNIX;
    const std::string name = "/tmp/.X11-unix/X" + std::to_string(number_);
    std::memcpy(local.sun_path + 1, name.data(), name.size());
    const auto localSize =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    sockaddr_in tcp{};
    tcp.sin_family = AF_INET;
    tcp.sin_port = htons(static_cast<uint16_t>(6000 + number_));
    tcp.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listeners_[0], reinterpret_cast<sockaddr*>(&local), localSize) != 0 ||
        ::bind(listeners_[1], reinterpret_cast<sockaddr*>(&tcp), sizeof tcp) != 0) {
      return false;
    }
    if (mode_ == XServerMode::Refuses) return true;
    if (::listen(listeners_[0], 8) != 0 || ::listen(listeners_[1], 8) != 0) return false;
    thread_ = std::thread([this] { Serve(); });
    return true;
  }

  void Serve() {
    while (!stop_) {
      pollfd p[2] = {{listeners_[0], POLLIN, 0}, {listeners_[1], POLLIN, 0}};
      if (::poll(p, 2, 20) <= 0) continue;
      for (const pollfd& ready : p) {
        if ((ready.revents & POLLIN) != 0) Accept(ready.fd);
      }
    }
  }

  void Accept(int listener) {
    const int client = ::accept(listener, nullptr, nullptr);
    if (client < 0) return;
    clients_.push_back(client);
    if (mode_ != XServerMode::Answers) return;
    char setup[12];
    if (::recv(client, setup, sizeof setup, MSG_WAITALL) == sizeof setup) {
      const char failed = 0;  // "Failed": no authorisation was offered
      (void)::send(client, &failed, 1, MSG_NOSIGNAL);
    }
  }

  int number_;
  XServerMode mode_;
  int listeners_[2] = {-1, -1};
  std::atomic<bool> stop_{false};
  std::vector<int> clients_;
  std::thread thread_;
};

/// The display environment of the test process, emptied for each test and restored after it.
class DisplayCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      saved_.emplace_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
      ::unsetenv(name);
    }
  }
  void TearDown() override {
    for (size_t i = 0; i < std::size(kNames); ++i) {
      if (saved_[i]) {
        ::setenv(kNames[i], saved_[i]->c_str(), 1);
      } else {
        ::unsetenv(kNames[i]);
      }
    }
  }
  /// DisplayAvailable with DISPLAY set to display (unset when empty).
  static bool WithDisplay(const std::string& display) {
    if (display.empty()) {
      ::unsetenv("DISPLAY");
    } else {
      ::setenv("DISPLAY", display.c_str(), 1);
    }
    return Platform::DisplayAvailable();
  }

 private:
  static constexpr const char* kNames[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
  std::vector<std::optional<std::string>> saved_;
};

/// Display names for display number n, "N" standing for n.
std::string ForNumber(std::string name, int n) {
  const size_t k = name.find('N');
  if (k != std::string::npos) name.replace(k, 1, std::to_string(n));
  return name;
}

TEST_F(DisplayCheck, AnAnsweringServerCounts) {
  const auto server = FakeXServer::Start(XServerMode::Answers);
  ASSERT_NE(server, nullptr);
  for (const char* name : {":N", ":N.0", "unix:N", "unix/:N", "127.0.0.1:N", "127.0.0.1:N.0",
                           "tcp/127.0.0.1:N", "localhost:N"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(WithDisplay(ForNumber(name, server->Number())));
  }
  // Told to use X11: the same check.
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  EXPECT_TRUE(WithDisplay(ForNumber(":N", server->Number())));
}

// A DISPLAY that named no running server let the toolkit abort the dialog run; such a name now
// counts as no display.
TEST_F(DisplayCheck, NoServerOrAMalformedNameCountsAsNoDisplay) {
  const auto server = FakeXServer::Start(XServerMode::Refuses);
  ASSERT_NE(server, nullptr);
  for (const char* name : {":N", ":N.0", "unix:N", "127.0.0.1:N", "tcp/127.0.0.1:N", "", "nonsense",
                           ":", ":x", ":N.", "host::N", "decnet/host:N", "/nonexistent/X:N"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(WithDisplay(ForNumber(name, server->Number())));
  }
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  EXPECT_FALSE(WithDisplay(ForNumber(":N", server->Number())));
}

TEST_F(DisplayCheck, AServerThatNeverAnswersCountsAsNoDisplay) {
  const auto server = FakeXServer::Start(XServerMode::Silent);
  ASSERT_NE(server, nullptr);
  EXPECT_FALSE(WithDisplay(ForNumber(":N", server->Number())));
}

TEST_F(DisplayCheck, APlatformOtherThanX11OrAWaylandDisplayDecides) {
  EXPECT_FALSE(WithDisplay(""));
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  EXPECT_TRUE(WithDisplay(""));
  ::unsetenv("QT_QPA_PLATFORM");
  ::setenv("WAYLAND_DISPLAY", "wayland-0", 1);
  EXPECT_TRUE(WithDisplay(""));
  // Told to use X11, a Wayland display does not help.
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  EXPECT_FALSE(WithDisplay(""));
}

}  // namespace
