// The running program on Windows: its own path and its arguments through the wide API, and the
// library it loads.
#include "WinDetail.h"
// windows.h first: shellapi.h relies on its types.
#include <shellapi.h>

#include <string>
#include <vector>

#include "PlatformProcess.h"
#include "Utf.h"

namespace Platform {

using detail::FromWide;
using detail::WidePath;

std::u16string ExePath() {
  std::wstring buf(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    if (n == 0) return {};
    if (n < buf.size()) return FromWide(std::wstring_view(buf.data(), n));
    if (buf.size() >= 32768) return {};
    buf.resize(buf.size() * 2);
  }
}

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::string> args;
  if (wide == nullptr) {
    for (int i = 0; i < argc; ++i) args.emplace_back(argv[i]);
    return args;
  }
  for (int i = 0; i < count; ++i) args.push_back(Utf16ToUtf8(FromWide(wide[i])));
  ::LocalFree(wide);
  return args;
}

int CallModuleEntry(const std::u16string& path, const char* entry, void* arg) {
  HMODULE module = ::LoadLibraryW(WidePath(path).c_str());
  if (module == nullptr) return -1;
  using EntryFn = int (*)(void*);
  auto* fn = reinterpret_cast<EntryFn>(reinterpret_cast<void*>(::GetProcAddress(module, entry)));
  if (fn == nullptr) {
    ::FreeLibrary(module);
    return -1;
  }
  // The module stays loaded for the rest of the process, as on POSIX.
  return fn(arg);
}

std::u16string DialogModuleName() { return u"tesuri_dialog.dll"; }

}  // namespace Platform
