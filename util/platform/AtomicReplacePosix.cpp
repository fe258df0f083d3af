// The atomic replace of a user's file on POSIX systems (Linux): links followed to the file they
// lead to, the content written to a temporary file beside it, flushed and renamed over it, and
// the reason of a failure taken from the system's error.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "PlatformFiles.h"
#include "PlatformNative.h"
#include "PosixDetail.h"

namespace Platform {

using detail::FileHandle;
using detail::NativeName;
using detail::NativePath;
using detail::WriteAll;

namespace {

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

}  // namespace

bool Native::ReplaceFileAtomically(const std::u16string& name, const ContentSource& content,
                                   ReplaceFailure* why) {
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

}  // namespace Platform
