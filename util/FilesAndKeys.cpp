// The file and key helpers, thin guards around the platform layer.
#include "FilesAndKeys.h"

#include "Platform.h"

bool FileThere(const std::u16string& name) {
  if (name.empty()) return false;
  try {
    return Platform::FileExists(name);
  } catch (...) {
    // Only the path conversion can throw (out of memory); an unknown file counts as absent.
    return false;
  }
}

bool TryDeleteFile(const std::u16string& name) {
  if (name.empty()) return false;
  try {
    return Platform::RemoveFile(name);
  } catch (...) {
    // The path conversion may fail to allocate; a failed deletion is the whole answer.
    return false;
  }
}

bool EscPressed() {
  try {
    return Platform::EscapeDown();
  } catch (...) {
    // A throwing test hook counts as "not pressed".
    return false;
  }
}
