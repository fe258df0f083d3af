// Writing a user's file on Windows, always whole or not at all: links followed to the file they
// lead to, the content written to a temporary file beside it, flushed and renamed over it (with
// a few short retries while another program holds the file), and the reason of a failure taken
// from the system's last error. OutputFile is such a temporary file, renamed on Close.
#include <atomic>
#include <cstdio>
#include <string>
#include <utility>

#include "PlatformFiles.h"
#include "PlatformNative.h"
#include "TestSeams.h"
#include "WinDetail.h"

namespace Platform {

using detail::FromWide;
using detail::Handle;
using detail::OpenForAttributes;
using detail::ToWide;
using detail::WidePath;
using detail::WriteAll;

namespace {

/// Tries and first pause of a replace that another program's open handle blocks; the pause
/// doubles each time (20 + 40 + ... + 640 ms, about 1.3 s in all).
constexpr int kShareRetries = 6;
constexpr DWORD kShareFirstPauseMs = 20;

bool IsSlash(wchar_t c) { return c == L'\\' || c == L'/'; }

/// ERROR_DIRECTORY_NOT_SUPPORTED, which MinGW-w64's headers lack: a folder where a file is meant.
constexpr DWORD kErrorDirectoryNotSupported = 336;

/// The final path of an existing link (a symbolic link is replaced at its target); the path
/// itself when it names nothing or cannot be resolved.
std::wstring ResolvedTarget(const std::wstring& path) {
  const DWORD attrs = ::GetFileAttributesW(path.c_str());
  if (attrs == INVALID_FILE_ATTRIBUTES || (attrs & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return path;
  Handle h = OpenForAttributes(path);
  if (!h.ok()) return path;
  std::wstring final(32768, L'\0');
  const DWORD n = ::GetFinalPathNameByHandleW(
      h.get(), final.data(), static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED);
  if (n == 0 || n >= final.size()) return path;
  final.resize(n);
  return final;
}

/// False for a folder, which is never replaced, and for a read-only file, which is kept as its
/// owner marked it, with the reason as the thread's last error; true for anything else, a
/// missing file too.
bool MayReplace(const std::wstring& target) {
  const DWORD attrs = ::GetFileAttributesW(target.c_str());
  if (attrs == INVALID_FILE_ATTRIBUTES) return true;
  if ((attrs & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    ::SetLastError(kErrorDirectoryNotSupported);
    return false;
  }
  if ((attrs & FILE_ATTRIBUTE_READONLY) != 0) {
    ::SetLastError(ERROR_FILE_READ_ONLY);
    return false;
  }
  return true;
}

/// The reason of a replace that failed with the system error code error.
ReplaceFailure FailureOf(DWORD error) {
  switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_FILE_READ_ONLY:
    case ERROR_WRITE_PROTECT:
      return ReplaceFailure::ReadOnly;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ReplaceFailure::NoRoom;
    case kErrorDirectoryNotSupported:
      return ReplaceFailure::NotAFile;
    default:
      return ReplaceFailure::Other;
  }
}

/// A new, empty temporary file beside target; its path goes to temp.
Handle CreateTempBeside(const std::wstring& target, std::wstring& temp) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 16; ++attempt) {
    const unsigned long long tag =
        (static_cast<unsigned long long>(::GetCurrentProcessId()) << 32) ^ ::GetTickCount64() ^
        (counter.fetch_add(1) * 2654435761u);
    wchar_t suffix[32];
    swprintf(suffix, 32, L".tmp-%llx", tag);
    temp = target + suffix;
    Handle h(::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
    if (h.ok() || ::GetLastError() != ERROR_FILE_EXISTS) return h;
  }
  return Handle(INVALID_HANDLE_VALUE);
}

/// Another program's handle is in the way; worth waiting a moment for.
bool IsSharingError(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
         error == ERROR_ACCESS_DENIED;
}

/// Renames temp over target, written through to the disk; retried while another program's
/// handle is in the way. (ReplaceFileW would keep more of the old file's metadata, but where it
/// fails it may leave backup files of its own in the folder.)
bool MoveIntoPlace(const std::wstring& temp, const std::wstring& target) {
  DWORD pause = kShareFirstPauseMs;
  for (int attempt = 1;; ++attempt) {
    if (::MoveFileExW(temp.c_str(), target.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0) {
      return true;
    }
    if (attempt == kShareRetries || !IsSharingError(::GetLastError())) return false;
    ::Sleep(pause);
    pause *= 2;
  }
}

/// Closes an output file's handle (when open) and deletes its temporary file.
void DropTemporary(intptr_t& handle, intptr_t closed, const std::u16string& temp) {
  if (handle == closed) return;
  ::CloseHandle(reinterpret_cast<HANDLE>(std::exchange(handle, closed)));
  ::DeleteFileW(ToWide(temp).c_str());
}

}  // namespace

// Never closed: the old file stays as it was.
OutputFile::~OutputFile() { DropTemporary(handle_, kClosed, temp_); }

bool OutputFile::Create(const std::u16string& name) {
  DropTemporary(handle_, kClosed, temp_);
  memory_.reset();
  if (InstalledMemoryFiles() != nullptr) return CreateInMemory(name);
  if (name.empty() || IsSlash(static_cast<wchar_t>(name.back()))) {
    ::SetLastError(name.empty() ? ERROR_INVALID_NAME : kErrorDirectoryNotSupported);
    return false;
  }
  const std::wstring target = ResolvedTarget(WidePath(name));
  if (!MayReplace(target)) return false;
  std::wstring temp;
  Handle h = CreateTempBeside(target, temp);
  if (!h.ok()) return false;
  target_ = FromWide(target);
  temp_ = FromWide(temp);
  failed_ = false;
  handle_ = reinterpret_cast<intptr_t>(h.Release());
  return true;
}

bool OutputFile::Write(std::string_view data) {
  if (memory_) return WriteInMemory(data);
  if (handle_ == kClosed) return false;
  if (!WriteAll(reinterpret_cast<HANDLE>(handle_), data)) failed_ = true;
  return !failed_;
}

bool OutputFile::Close() {
  if (memory_) return CloseInMemory();
  if (handle_ == kClosed) return false;
  const auto h = reinterpret_cast<HANDLE>(std::exchange(handle_, kClosed));
  bool ok = !failed_ && ::FlushFileBuffers(h) != 0;
  ok = ::CloseHandle(h) != 0 && ok;
  const std::wstring temp = ToWide(temp_);
  ok = ok && MoveIntoPlace(temp, ToWide(target_));
  if (!ok) {
    // The failure's own error stays the last error for the caller.
    const DWORD error = ::GetLastError();
    ::DeleteFileW(temp.c_str());
    ::SetLastError(error);
  }
  return ok;
}

bool Native::ReplaceFileAtomically(const std::u16string& name, const ContentSource& content,
                                   ReplaceFailure* why) {
  // Taken from the last error as soon as a step fails, before anything else can change it.
  const auto fail = [why] {
    if (why != nullptr) *why = FailureOf(::GetLastError());
    return false;
  };
  if (why != nullptr) *why = ReplaceFailure::None;
  // An output file is already a temporary file renamed over the old one on Close.
  OutputFile file;
  if (!file.Create(name)) return fail();
  bool written = false;
  // A source that gives up without a failed write leaves no error: the reason is Other.
  ::SetLastError(ERROR_SUCCESS);
  try {
    written = content([&file](std::string_view piece) { return file.Write(piece); });
  } catch (...) {
    written = false;  // e.g. out of memory while the content is produced
    ::SetLastError(ERROR_SUCCESS);
  }
  // Not closed after a failure: the file's destructor drops the temporary file.
  if (!written || !file.Close()) return fail();
  return true;
}

}  // namespace Platform
