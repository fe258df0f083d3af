// Reading the exchange file named on the command line, shared by the jwc subcommands, and the
// words that say why a file could not be read.
#include "Input.h"

#include "Platform.h"
#include "TextFile.h"
#include "Utf.h"

std::u16string FileNameOfArgument(const std::string& arg) { return NameBytesToUtf16(arg); }

std::string ShownName(const std::u16string& name) { return Utf16ToUtf8(name); }

namespace {

/// What a name that is no readable regular file stands for, as the rest of a message.
std::string WhatItIs(Platform::PathKind kind) {
  using Platform::PathKind;
  switch (kind) {
    case PathKind::Missing:
      return "no such file";
    case PathKind::Folder:
      return "is a folder, not a file";
    case PathKind::Fifo:
      return "is a named pipe (FIFO), not a regular file; only regular files are read";
    case PathKind::Device:
      return "is a device, not a regular file; only regular files are read";
    case PathKind::Socket:
      return "is a socket, not a regular file; only regular files are read";
    case PathKind::LinkLoop:
      return "its symbolic links lead round in a circle (a link loop)";
    case PathKind::NoAccess:
      return "a folder on its path may not be entered (permission denied)";
    case PathKind::Unreadable:
      return "may not be read (permission denied)";
    case PathKind::TooLong:
      return "the name is longer than the system takes";
    case PathKind::NotAFolder:
      return "a part of its path is a file, not a folder";
    case PathKind::File:
    case PathKind::ReadOnly:
    case PathKind::Other:
      break;
  }
  return "cannot be opened";
}

}  // namespace

std::string WhyNotRead(const std::u16string& fn) {
  switch (LastTextReadFailure()) {
    case TextReadFailure::Changed:
      return "changed while it was read (is another program writing it?); it is not used";
    case TextReadFailure::BadEncoding:
      return "cannot be read: it is not text in the encoding its byte-order mark names";
    case TextReadFailure::ReadError:
      return "cannot be read: the system reported a read error";
    case TextReadFailure::OutOfMemory:
      return "cannot be read: not enough memory";
    case TextReadFailure::None:
    case TextReadFailure::CannotOpen:
      break;
  }
  const Platform::PathKind kind = Platform::InspectPath(fn);
  if (LastTextReadFailure() == TextReadFailure::None &&
      (kind == Platform::PathKind::File || kind == Platform::PathKind::ReadOnly)) {
    return "cannot be read: not enough memory";  // the reader ran out while storing the lines
  }
  return WhatItIs(kind);
}

bool ReadExchangeFile(const std::string& path, TJGdata& g, const char* command, std::ostream& err) {
  const std::u16string fn = FileNameOfArgument(path);
  // OpenTempFile takes a file that is not there as an empty drawing; here it is an error.
  if (!g.OpenTempFile(fn)) {
    err << command << ": " << path << ": " << WhyNotRead(fn) << "\n";
    return false;
  }
  return true;
}
