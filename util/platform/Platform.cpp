// The part of the platform layer that both platforms share: each file function goes to the
// installed memory files of TestSeams.h or, without them, to the platform's own (Native) one;
// the replace with the bytes in hand; and the Escape key, asked of the test hook when one is set.
#include "Platform.h"

#include <mutex>
#include <utility>

#include "PlatformNative.h"
#include "TestSeams.h"

namespace Platform {

namespace {

std::mutex escapeMutex;
std::function<bool()> escapeHook;

}  // namespace

bool ReplaceFileAtomically(const std::u16string& name, std::string_view data, ReplaceFailure* why) {
  return ReplaceFileAtomically(
      name, [data](const auto& write) { return write(data); }, why);
}

bool ReplaceFileAtomically(const std::u16string& name, const ContentSource& content,
                           ReplaceFailure* why) {
  if (MemoryFiles* files = InstalledMemoryFiles()) return files->Replace(name, content, why);
  return Native::ReplaceFileAtomically(name, content, why);
}

bool FileExists(const std::u16string& name) {
  if (const MemoryFiles* files = InstalledMemoryFiles()) return files->Find(name) != nullptr;
  return !name.empty() && Native::FileExists(name);
}

PathKind InspectPath(const std::u16string& name) {
  if (const MemoryFiles* files = InstalledMemoryFiles()) {
    return files->Find(name) != nullptr ? PathKind::File : PathKind::Missing;
  }
  if (name.empty()) return PathKind::Missing;
  return Native::InspectPath(name);
}

int StandardStreamOf(const std::u16string& name) {
  // Memory files have no devices or pipes.
  if (name.empty() || InstalledMemoryFiles() != nullptr) return 0;
  return Native::StandardStreamOf(name);
}

bool WriteToStream(const std::u16string& name, std::string_view data) {
  if (name.empty() || InstalledMemoryFiles() != nullptr) return false;
  return Native::WriteToStream(name, data);
}

bool RemoveFile(const std::u16string& name) {
  if (MemoryFiles* files = InstalledMemoryFiles()) return files->Remove(name);
  return !name.empty() && Native::RemoveFile(name);
}

bool EscapeDown() {
  std::function<bool()> hook;
  {
    std::lock_guard<std::mutex> lock(escapeMutex);
    hook = escapeHook;
  }
  // Called outside the lock, so a hook may itself replace the hook.
  if (hook) return hook();
  return Native::EscapeDown();
}

void SetEscapeHook(std::function<bool()> hook) {
  std::lock_guard<std::mutex> lock(escapeMutex);
  escapeHook = std::move(hook);
}

}  // namespace Platform
