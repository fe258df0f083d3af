// Writing where a command-line user points jwc: standard output, a device or a pipe written
// directly, or a file replaced whole; and the words that say why something could not be written.
#include "Output.h"

#include "Input.h"

namespace {

/// The folder part of a name ("." when it has none).
std::u16string FolderOf(const std::u16string& name) {
  const size_t slash = name.find_last_of(u"/\\");
  if (slash == std::u16string::npos) return u".";
  if (slash == 0) return u"/";
  return name.substr(0, slash);
}

}  // namespace

std::string WhyNotWritten(const std::u16string& fn, Platform::ReplaceFailure failure) {
  using Platform::PathKind;
  if (failure == Platform::ReplaceFailure::NoRoom) return "the disk is full";
  switch (Platform::InspectPath(fn)) {
    case PathKind::Folder:
      return "it is a folder";
    case PathKind::ReadOnly:
    case PathKind::Unreadable:
      return "it is read-only";
    case PathKind::Socket:
      return "it is a socket";
    case PathKind::LinkLoop:
      return "its symbolic links lead round in a circle (a link loop)";
    case PathKind::NoAccess:
      return "a folder on its path may not be entered (permission denied)";
    case PathKind::TooLong:
      return "the name is longer than the system takes";
    case PathKind::NotAFolder:
      return "a part of its path is a file, not a folder";
    case PathKind::Fifo:
    case PathKind::Device:
      return "writing to it failed";
    case PathKind::Missing:
      if (Platform::InspectPath(FolderOf(fn)) != PathKind::Folder) {
        return "its folder does not exist";
      }
      break;
    case PathKind::File:
    case PathKind::Other:
      break;
  }
  return "the file could not be written in its folder (no permission, or the disk is full)";
}

namespace {

/// Writes data to a stream of this program; false, with a message on err, when that fails.
bool WriteStream(std::ostream& stream, std::string_view data, std::ostream& err,
                 const char* command, const char* what) {
  stream << data;
  stream.flush();
  if (stream) return true;
  err << command << ": cannot write to " << what << "\n";
  return false;
}

}  // namespace

bool WriteOutput(const std::u16string& name, std::string_view data, std::ostream& out,
                 std::ostream& err, const char* command) {
  // Standard output, also when named by a path (/dev/stdout) or by the file it is redirected to:
  // replacing that file would cut off what a shell appends to it.
  const int standard =
      name.empty() || name == StandardOutputName ? 1 : Platform::StandardStreamOf(name);
  if (standard == 1) return WriteStream(out, data, err, command, "standard output");
  if (standard == 2) return WriteStream(err, data, err, command, "standard error");
  const Platform::PathKind kind = Platform::InspectPath(name);
  const bool stream = kind == Platform::PathKind::Device || kind == Platform::PathKind::Fifo;
  // A device or a pipe is written as it is; a file through a temporary file and a rename, so a
  // full disk leaves no partial file.
  Platform::ReplaceFailure why = Platform::ReplaceFailure::Other;
  if (stream ? Platform::WriteToStream(name, data)
             : Platform::ReplaceFileAtomically(name, data, &why)) {
    return true;
  }
  err << command << ": cannot write " << ShownName(name) << ": " << WhyNotWritten(name, why)
      << "\n";
  return false;
}
