// What the POSIX sources of the platform layer share: a descriptor closed on leaving its scope,
// a name as the system calls take it, and writing all of some bytes. Only those sources include
// this header.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace Platform::detail {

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
inline constexpr size_t kMaxPathBytes = 4095;

/// A name as the system calls take it. Its bytes are those the name was made from, whether or
/// not they are UTF-8 (see NameBytesToUtf16). A path longer than the system takes is reached
/// through a folder on the way, opened one part at a time and named by its descriptor
/// ("/proc/self/fd/N/rest"), which stays open as long as this object lives.
class NativeName {
 public:
  explicit NativeName(const std::u16string& name);
  const char* c_str() const { return path_.c_str(); }
  const std::string& str() const { return path_; }

 private:
  /// Opens the folders at the start of the path, as few parts at a time as the system takes,
  /// until what is left fits; leaves the path as it is when that fails.
  void Shorten();

  std::string path_;
  FileHandle folder_{-1};
};

inline NativeName NativePath(const std::u16string& name) { return NativeName(name); }

/// Writes all of data to fd, retrying on interruption; false when a write fails.
bool WriteAll(int fd, std::string_view data);

}  // namespace Platform::detail
