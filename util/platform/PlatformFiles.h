// The platform layer: files opened once and read or written through that handle, the atomic
// replace of a user's file, what a name stands for, devices and pipes. Defined in FilesPosix.cpp
// and AtomicReplacePosix.cpp, or FilesWin.cpp and AtomicReplaceWin.cpp; Platform.cpp hands each
// call to the memory files of TestSeams.h while one is installed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {

/// A file opened once for reading, read through that one handle. Only a regular file opens (links
/// followed): a folder, a FIFO, a device or a socket counts as missing, and opening never waits
/// for a writer.
class InputFile {
 public:
  InputFile() = default;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile();

  /// Opens name (closing what was open); false when it is missing, not a regular file, or
  /// cannot be opened.
  bool Open(const std::u16string& name);
  /// The file is open.
  bool IsOpen() const { return handle_ != kClosed || memory_ != nullptr; }
  /// Size in bytes of the open file as the handle saw it when opening; 0 when closed.
  uint64_t Size() const { return size_; }
  /// Reads up to size bytes at the current position into buf: the count read, 0 at the end of the
  /// file, -1 on a failure or when closed.
  int64_t Read(char* buf, size_t size);
  /// Moves back to the start of the file; false when closed or on failure.
  bool Rewind();
  /// True when the file has changed since it was opened: its size or its modification time is
  /// not what it was then (another program wrote to it, shortened it or grew it meanwhile). A
  /// closed file has not changed.
  bool Changed() const;
  /// Closes the file; nothing happens when it is closed.
  void Close();

 private:
  bool OpenInMemory(const std::u16string& name);
  int64_t ReadInMemory(char* buf, size_t size);
  bool ChangedInMemory() const;

  static constexpr intptr_t kClosed = -1;
  intptr_t handle_ = kClosed;
  uint64_t size_ = 0;
  int64_t modified_ = 0;  // modification time when opened, in the system's own units
  // A file of the installed MemoryFiles: its name, and its bytes as they were when opened.
  std::u16string memoryName_;
  std::shared_ptr<const std::string> memory_;
  size_t memoryPos_ = 0;
};

/// A file created for writing (an existing one is truncated, not deleted first) and written in
/// pieces through one handle. On Windows the pieces go to a temporary file beside it, which Close
/// renames over the name (with a few short retries while another program holds that file open);
/// a failed write, a failed Close or no Close at all leaves the old file whole and no temporary.
class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  /// Closes the file if it is still open, ignoring any failure.
  ~OutputFile();

  /// Creates name or truncates the file of that name, links followed (closing what was open);
  /// false on failure. Only a regular file opens: a folder, a FIFO or a device is refused
  /// without waiting for a reader.
  bool Create(const std::u16string& name);
  /// Appends data at the end of what was written; false on failure or when closed.
  bool Write(std::string_view data);
  /// Closes the file; false when it was not open or closing fails (a deferred write error).
  bool Close();

 private:
  bool CreateInMemory(const std::u16string& name);
  bool WriteInMemory(std::string_view data);
  bool CloseInMemory();

  static constexpr intptr_t kClosed = -1;
  intptr_t handle_ = kClosed;
  // Windows and MemoryFiles: the name to replace. Windows only: the temporary file.
  std::u16string target_;
  std::u16string temp_;
  // Whether a write failed (Windows, MemoryFiles).
  bool failed_ = false;
  // A file of the installed MemoryFiles: the bytes written so far, stored under target_ on Close.
  std::unique_ptr<std::string> memory_;
};

/// Why a replace of a user's file failed.
enum class ReplaceFailure {
  None,      ///< it did not fail
  ReadOnly,  ///< the file, its folder or its disk is read-only, or writing there is not allowed
  NoRoom,    ///< the disk (or the user's share of it) is full
  NotAFile,  ///< the name is taken by a folder, a FIFO, a device or the like
  Other,     ///< anything else (a missing folder, a held file, an I/O error, a source that gave up)
};

/// Replaces a user's file with data, whole or not at all. Symbolic links are followed: when name
/// is a link (or a chain of them, at most 40), the file it leads to is replaced and the link
/// stays a link; a relative link is taken from the link's own folder, and a dangling link gets its
/// target created. data goes to a new temporary file in the folder of that target, is flushed to
/// disk and renamed over it; an existing target keeps its permissions, a new one gets rw-r--r--.
/// Refused, without touching anything: an empty name, a target that exists but is not a regular
/// file (a folder, a FIFO, a device), and a read-only target (it grants no write permission at
/// all, or this process may not write it; on Windows: the read-only attribute). Returns true once
/// the rename has happened. On any failure (refusal, a folder that takes no new file, a full disk,
/// a failed flush or rename) it returns false, the old file is left byte-identical and no
/// temporary file is left behind. On Windows a file that another program holds open gets a few
/// short retries before the save gives up. When why is given, it receives the reason of a failure
/// (ReplaceFailure::None on success).
bool ReplaceFileAtomically(const std::u16string& name, std::string_view data,
                           ReplaceFailure* why = nullptr);
/// Produces a file's content piece by piece: calls write once per piece, in order, and returns
/// false to give up (as it must when write returns false).
using ContentSource = std::function<bool(const std::function<bool(std::string_view)>& write)>;
/// ReplaceFileAtomically with the content produced piece by piece into the temporary file, so that
/// it never has to be held whole in memory. A source that gives up or throws fails the replace
/// like a failed write: the old file stays byte-identical and no temporary file is left.
bool ReplaceFileAtomically(const std::u16string& name, const ContentSource& content,
                           ReplaceFailure* why = nullptr);

/// True when a regular file of that name exists, links followed: a folder, a FIFO or a device
/// counts as missing.
bool FileExists(const std::u16string& name);

/// What a name stands for, links followed: what a message needs to say why a file is refused.
enum class PathKind {
  Missing,     ///< nothing of that name, or a link that leads nowhere
  File,        ///< a regular file that may be read and written
  ReadOnly,    ///< a regular file that this program may read but not write
  Unreadable,  ///< a regular file that this program may not read
  Folder,
  Fifo,    ///< a named pipe
  Device,  ///< a character or block device (Windows: NUL, CON and the like)
  Socket,
  LinkLoop,    ///< symbolic links that lead round in a circle, or too many in a row
  NoAccess,    ///< a folder on the way may not be searched
  TooLong,     ///< the name, or a part of it, is longer than the system takes
  NotAFolder,  ///< a part of the path before the last is a file, not a folder
  Other,       ///< anything else the system reports
};
/// What name stands for; never waits, never opens a device or a pipe.
PathKind InspectPath(const std::u16string& name);
/// 1 when name is the very file, device or pipe that this program's standard output goes to
/// (such as /dev/stdout, or the file a shell redirected it to), 2 for standard error, else 0.
int StandardStreamOf(const std::u16string& name);
/// Writes data to an existing character device or named pipe (such as /dev/stdout, /dev/null, a
/// FIFO; on Windows NUL, CON or a pipe), opened for writing without creating, truncating or
/// replacing anything. Opening a FIFO waits for its reader, as a shell's redirection does. False
/// when name is neither a device nor a pipe, or opening or a write fails.
bool WriteToStream(const std::u16string& name, std::string_view data);
/// Deletes the file; false when that fails.
bool RemoveFile(const std::u16string& name);

}  // namespace Platform
