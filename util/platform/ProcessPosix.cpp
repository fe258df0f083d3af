// The running program on POSIX systems (Linux): its own path, its arguments, and the shared
// library it loads for the dialog.
#include <dlfcn.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "PlatformProcess.h"
#include "PosixDetail.h"
#include "Utf.h"

namespace Platform {

using detail::kMaxPathBytes;
using detail::NativePath;

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) args.emplace_back(argv[i]);
  return args;
}

namespace {

/// The executable's path from the name it was started by and the working folder, for a path
/// that /proc/self/exe cannot give (the kernel gives at most 4095 bytes); empty unless that
/// path names the very file that runs.
std::u16string ExePathFromStart() {
  const auto* started = reinterpret_cast<const char*>(::getauxval(AT_EXECFN));
  if (started == nullptr || *started == '\0') return {};
  std::string path = started;
  if (path.front() != '/') {
    std::unique_ptr<char, decltype(&std::free)> cwd(::getcwd(nullptr, 0), &std::free);
    if (cwd == nullptr) return {};
    path = std::string(cwd.get()) + "/" + path;
  }
  const std::u16string name = NameBytesToUtf16(path);
  struct stat running {};
  struct stat found {};
  if (::stat("/proc/self/exe", &running) != 0 || ::stat(NativePath(name).c_str(), &found) != 0 ||
      running.st_dev != found.st_dev || running.st_ino != found.st_ino) {
    return {};
  }
  return name;
}

}  // namespace

std::u16string ExePath() {
  std::string buf(kMaxPathBytes + 1, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
  if (n <= 0 || static_cast<size_t>(n) >= buf.size()) return ExePathFromStart();
  buf.resize(static_cast<size_t>(n));
  return NameBytesToUtf16(buf);
}

int CallModuleEntry(const std::u16string& path, const char* entry, void* arg) {
  void* module = ::dlopen(NativePath(path).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) return -1;
  using EntryFn = int (*)(void*);
  auto* fn = reinterpret_cast<EntryFn>(::dlsym(module, entry));
  if (fn == nullptr) {
    ::dlclose(module);
    return -1;
  }
  // The module stays loaded: unloading a toolkit library mid-process is not safe.
  return fn(arg);
}

std::u16string DialogModuleName() { return u"libtesuri_dialog.so"; }

}  // namespace Platform
