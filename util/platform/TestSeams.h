// The seams that exist only for tests and fuzzing: files held in memory in place of the disk,
// the size of the pieces in which text files are read, and a hook in place of the Escape key.
// Product code never sets them; unset, everything runs on the disk, the keyboard and the
// build's piece size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "PlatformFiles.h"

namespace Platform {

/// Files held in memory. While one is installed (SetMemoryFiles), the file functions of
/// PlatformFiles.h (InputFile, OutputFile, ReplaceFileAtomically, FileExists, InspectPath,
/// RemoveFile) work on its files instead of the disk, so that everything built on them runs
/// unchanged; there are no devices or pipes then (StandardStreamOf gives 0, WriteToStream fails).
/// Names are compared exactly as given; every file is a regular file. An output file takes the
/// place of the old one when it is closed, whole; a replace fails, leaving the old file as it was,
/// when its content source gives up or writeRoom runs out (a full disk).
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

/// Replaces the Escape-key query of EscapeDown (nullptr restores the platform's own).
void SetEscapeHook(std::function<bool()> hook);

}  // namespace Platform

/// Largest piece in which LoadTextLines and StreamTextLines read a file, in bytes: a MiB, or what
/// the build option TESURI_READ_CHUNK_BYTES or SetTextFilePieceBytes sets.
size_t TextFilePieceBytes();
/// Reads from now on go in pieces of at most bytes (0: the build's default), so that the result
/// can be compared across piece sizes. Not for use while another thread reads.
void SetTextFilePieceBytes(size_t bytes);
