// Whole files read and written through the platform layer's file primitives, for the tests and
// the test programs: product code never needs a file whole.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "PlatformFiles.h"

/// Reads the whole regular file into out through one Platform::InputFile; false when it cannot be
/// opened (see Platform::InputFile) or read, or when it changed while it was read.
inline bool ReadFileBytes(const std::u16string& name, std::string& out) {
  out.clear();
  Platform::InputFile file;
  if (!file.Open(name)) return false;
  out.reserve(file.Size());
  std::array<char, 65536> buf{};
  for (;;) {
    const int64_t n = file.Read(buf.data(), buf.size());
    if (n < 0) return false;
    // A file that shrank, grew or was rewritten meanwhile is not taken as read.
    if (n == 0) return out.size() == file.Size() && !file.Changed();
    out.append(buf.data(), static_cast<size_t>(n));
  }
}

/// Creates or truncates the file (links followed) and writes data through one
/// Platform::OutputFile; false on any failure. Only a regular file is written: a folder, a FIFO or
/// a device is refused without waiting for a reader. On Windows the data goes through a temporary
/// file renamed over the old one, so that a failure leaves the old file whole; elsewhere the file
/// may then hold part of data.
inline bool WriteFileBytes(const std::u16string& name, std::string_view data) {
  Platform::OutputFile file;
  if (!file.Create(name)) return false;
  const bool written = file.Write(data);
  return file.Close() && written;
}
