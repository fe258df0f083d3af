// The platform layer: every call into the operating system that Tesuri needs, declared once
// here and defined in Platform_posix.cpp or Platform_win.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

/// Full path of the running executable; empty when it cannot be found.
std::u16string ExePath();
/// The program's arguments, argv[0] first, as UTF-8. On Windows they come from the wide command
/// line, so that names in any script survive; elsewhere they are argv as given.
std::vector<std::string> Utf8Arguments(int argc, char** argv);
/// Standard output passes bytes as they are (no LF to CR LF translation); nothing to do on POSIX.
void BinaryStandardOutput();

/// Standard output or standard error.
enum class StdStream { Output, Error };
/// True when the stream is a console window (Windows), which shows text only in its own code
/// page unless it is written as wide text (WriteConsoleText). False when the stream goes to a
/// file, a pipe or a device, and always on POSIX, where a terminal takes the UTF-8 bytes.
bool IsConsole(StdStream stream);
/// Writes text to the console of stream as wide text, whole; false when the stream is no console
/// or the write fails.
bool WriteConsoleText(StdStream stream, std::u16string_view text);
/// Tells the user text (lines separated by LF) that needs no answer, for a run that has no window
/// of its own. Windows: a message box titled caption with a warning icon and an OK button, in
/// front of every window, owned by none; it returns once the user has closed the box. When no box
/// can be shown, and on POSIX: text on standard error (wide text on a console, else UTF-8) with a
/// line break at its end; nothing happens when that fails.
void TellUser(std::u16string_view caption, std::u16string_view text);

/// Decodes bytes in the legacy code page (CP932 on Japanese systems) and appends them to out,
/// at most one code unit per byte. Lenient: a byte sequence the code page does not define becomes
/// one U+FFFD; a lead byte whose next byte cannot trail it becomes U+FFFD alone. Bytes below 0x40
/// always stand for themselves (true of every ANSI code page), so callers may split bytes there.
void AnsiToUtf16(std::string_view bytes, std::u16string& out);
/// Encodes s in the legacy code page and appends it to out; a character the code page cannot
/// hold becomes "?".
void Utf16ToAnsi(std::u16string_view s, std::string& out);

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

/// Reads the whole regular file into out through one handle; false when it cannot be opened
/// (see InputFile) or read, or when it changed while it was read.
bool ReadFileBytes(const std::u16string& name, std::string& out);
/// Creates or truncates the file (links followed) and writes data; false on any failure (the file
/// may then hold part of data). Only a regular file is written: a folder, a FIFO or a device is
/// refused without waiting for a reader. On Windows the data goes through a temporary file and a
/// replace, so that a failure leaves the old file whole.
bool WriteFileBytes(const std::u16string& name, std::string_view data);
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

/// Files held in memory, for tests and fuzzing. While one is installed (SetMemoryFiles), the file
/// functions above (InputFile, OutputFile, ReadFileBytes, WriteFileBytes, ReplaceFileAtomically,
/// FileExists, InspectPath, RemoveFile) work on its files instead of the disk, so that everything
/// built on them runs unchanged; there are no devices or pipes then (StandardStreamOf gives 0,
/// WriteToStream fails). Names are compared exactly as given; every file is a regular file. An
/// output file takes the place of the old one when it is closed, whole; a replace fails, leaving
/// the old file as it was, when its content source gives up or writeRoom runs out (a full disk).
class MemoryFiles {
 public:
  /// Stores bytes under name, replacing what was there.
  void Put(const std::u16string& name, std::string bytes);
  /// The bytes stored under name; nullptr when there is no such file.
  const std::string* Find(const std::u16string& name) const;
  /// Removes the file; false when there was none.
  bool Remove(const std::u16string& name);
  /// Removes every file.
  void Clear() { files_.clear(); }
  /// ReplaceFileAtomically on these files: the content goes to name whole, or nothing changes.
  /// why, when given, tells no room or another failure (ReplaceFailure::None on success).
  bool Replace(const std::u16string& name, const ContentSource& content,
               ReplaceFailure* why = nullptr);
  /// Takes size bytes of writeRoom; false, taking nothing, when they do not fit.
  bool TakeRoom(size_t size);

  /// Bytes that may still be written before writes fail as on a full disk (each write that
  /// does not fit fails whole and leaves the room as it was).
  uint64_t writeRoom = UINT64_MAX;
  /// Called with the file's name before every read of an open file, so that a test can change
  /// the file while it is read. An open file keeps reading the bytes it was opened with, and
  /// counts as changed (InputFile::Changed) once its name holds other bytes or none.
  std::function<void(const std::u16string& name)> onRead;

 private:
  friend class InputFile;  // shares the bytes, so that an open file outlives a Put or Remove
  std::map<std::u16string, std::shared_ptr<const std::string>> files_;
};
/// Installs files for the file functions (nullptr: the disk again) and returns what was installed
/// before. The caller keeps files alive while it is installed; not for use by several threads.
MemoryFiles* SetMemoryFiles(MemoryFiles* files);
/// The installed MemoryFiles, or nullptr.
MemoryFiles* InstalledMemoryFiles();

/// Loads the shared library at path and calls its function `entry`, of type int(void*), with
/// arg. Returns the function's result, or -1 when the library or the function is missing.
int CallModuleEntry(const std::u16string& path, const char* entry, void* arg);
/// File name of the dialog module that lies beside the executable.
std::u16string DialogModuleName();
/// True when a window can be shown: the toolkit is told to draw on a platform other than X11, a
/// Wayland display is named, or the X server named by DISPLAY answers a connection within two
/// seconds. False without any of these, or when that X server cannot be reached: the dialog
/// cannot open then.
bool DisplayAvailable();

/// True when the Escape key is down at this moment.
bool EscapeDown();
/// Test hook: replaces the Escape-key query (nullptr restores the platform's own).
void SetEscapeHook(std::function<bool()> hook);

/// Allocates a large block (a whole number of pages) for a table; its pages are taken from the
/// system as they are first touched. nullptr on failure.
void* AllocLarge(size_t bytes);
/// Releases a block from AllocLarge; bytes must be the size it was allocated with.
void FreeLarge(void* block, size_t bytes);
/// Asks the system to back the whole huge pages (2 MiB) within bytes from p, a part of a block
/// from AllocLarge, with huge pages when they are first touched: one page fault instead of 512.
/// A hint only; it does nothing where the system has no such pages (Windows).
void PreferHugePages(void* p, size_t bytes);

}  // namespace Platform
