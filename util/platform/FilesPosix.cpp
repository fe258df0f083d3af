// The files of the platform layer on POSIX systems (Linux): names as the system calls take them,
// files opened once for reading or writing, what a name stands for, devices and pipes, and
// deleting. The atomic replace is in AtomicReplacePosix.cpp.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <utility>

#include "PlatformFiles.h"
#include "PlatformNative.h"
#include "PosixDetail.h"
#include "TestSeams.h"
#include "Utf.h"

namespace Platform {

namespace detail {

NativeName::NativeName(const std::u16string& name) : path_(Utf16ToNameBytes(name)) {
  if (path_.size() > kMaxPathBytes) Shorten();
}

void NativeName::Shorten() {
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

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace detail

using detail::FileHandle;
using detail::NativeName;
using detail::NativePath;
using detail::WriteAll;

namespace {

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

}  // namespace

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

bool Native::FileExists(const std::u16string& name) {
  struct stat st {};
  return ::stat(NativePath(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

PathKind Native::InspectPath(const std::u16string& name) {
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

int Native::StandardStreamOf(const std::u16string& name) {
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

bool Native::WriteToStream(const std::u16string& name, std::string_view data) {
  // No O_CREAT and no O_TRUNC: only something that exists is opened, and nothing is cut.
  FileHandle fd(::open(NativePath(name).c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) return false;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !(S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) return false;
  const bool written = WriteAll(fd.get(), data);
  return fd.Close() && written;
}

bool Native::RemoveFile(const std::u16string& name) {
  return ::unlink(NativePath(name).c_str()) == 0;
}

}  // namespace Platform
