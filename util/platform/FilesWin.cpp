// The files of the platform layer on Windows: paths as the wide API takes them, files opened once
// for reading, what a name stands for, devices and pipes, and deleting. Writing a file, always
// through a temporary file renamed over it, is in AtomicReplaceWin.cpp.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "PlatformFiles.h"
#include "PlatformNative.h"
#include "TestSeams.h"
#include "WinDetail.h"

namespace Platform {

namespace detail {

namespace {

/// Paths at least this long get the "\\?\" prefix, which lifts the 260-character limit; the
/// margin leaves room for the suffix of a temporary file beside them.
constexpr size_t kLongPath = 200;

}  // namespace

std::wstring WidePath(const std::u16string& name) {
  std::wstring path = ToWide(name);
  if (path.rfind(L"\\\\?\\", 0) == 0) return path;
  for (wchar_t& c : path) {
    if (c == L'/') c = L'\\';
  }
  if (path.size() < kLongPath) return path;
  const DWORD need = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (need == 0) return path;
  std::wstring full(need, L'\0');
  const DWORD got = ::GetFullPathNameW(path.c_str(), need, full.data(), nullptr);
  if (got == 0 || got >= need) return path;
  full.resize(got);
  if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

bool WriteAll(HANDLE h, std::string_view data) {
  while (!data.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(data.size(), 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(h, data.data(), chunk, &written, nullptr) || written == 0) return false;
    data.remove_prefix(written);
  }
  return true;
}

}  // namespace detail

using detail::FromWide;
using detail::Handle;
using detail::kShareAll;
using detail::OpenForAttributes;
using detail::ToWide;
using detail::WidePath;
using detail::WriteAll;

namespace {

/// True for a handle on a disk file that is not a folder; size receives its length and modified
/// its last write time (in 100 ns units).
bool IsRegularFile(HANDLE h, uint64_t* size, int64_t* modified = nullptr) {
  if (::GetFileType(h) != FILE_TYPE_DISK) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(h, &info)) return false;
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
  if (size != nullptr) *size = (uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
  if (modified != nullptr) {
    *modified = static_cast<int64_t>((uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) |
                                     info.ftLastWriteTime.dwLowDateTime);
  }
  return true;
}

/// For a name that is not found: NotAFolder when the nearest part of its path that exists is a
/// file (the system says "path not found" then, as for a missing folder), else Missing.
PathKind MissingOrBelowAFile(std::wstring path) {
  for (;;) {
    const size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos || slash == 0) return PathKind::Missing;
    path.resize(slash);
    const DWORD attrs = ::GetFileAttributesW(WidePath(FromWide(path)).c_str());
    if (attrs == INVALID_FILE_ATTRIBUTES) continue;
    return (attrs & FILE_ATTRIBUTE_DIRECTORY) != 0 ? PathKind::Missing : PathKind::NotAFolder;
  }
}

}  // namespace

InputFile::~InputFile() { Close(); }

bool InputFile::Open(const std::u16string& name) {
  Close();
  if (InstalledMemoryFiles() != nullptr) return OpenInMemory(name);
  if (name.empty()) return false;
  // Shared for reading, writing and deleting, so that the host may keep the file open.
  Handle h(::CreateFileW(WidePath(name).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  uint64_t size = 0;
  int64_t modified = 0;
  if (!h.ok() || !IsRegularFile(h.get(), &size, &modified)) return false;
  size_ = size;
  modified_ = modified;
  handle_ = reinterpret_cast<intptr_t>(h.Release());
  return true;
}

bool InputFile::Changed() const {
  if (memory_) return ChangedInMemory();
  if (handle_ == kClosed) return false;
  uint64_t size = 0;
  int64_t modified = 0;
  if (!IsRegularFile(reinterpret_cast<HANDLE>(handle_), &size, &modified)) return true;
  return size != size_ || modified != modified_;
}

int64_t InputFile::Read(char* buf, size_t size) {
  if (memory_) return ReadInMemory(buf, size);
  if (!IsOpen()) return -1;
  const DWORD want = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
  DWORD got = 0;
  if (!::ReadFile(reinterpret_cast<HANDLE>(handle_), buf, want, &got, nullptr)) return -1;
  return got;
}

bool InputFile::Rewind() {
  memoryPos_ = 0;
  if (memory_) return true;
  LARGE_INTEGER zero{};
  return IsOpen() &&
         ::SetFilePointerEx(reinterpret_cast<HANDLE>(handle_), zero, nullptr, FILE_BEGIN) != 0;
}

void InputFile::Close() {
  memory_.reset();
  if (handle_ != kClosed) ::CloseHandle(reinterpret_cast<HANDLE>(std::exchange(handle_, kClosed)));
  size_ = 0;
}

bool Native::FileExists(const std::u16string& name) {
  Handle h = OpenForAttributes(WidePath(name));
  return h.ok() && IsRegularFile(h.get(), nullptr);
}

PathKind Native::InspectPath(const std::u16string& name) {
  Handle h = OpenForAttributes(WidePath(name));
  if (!h.ok()) {
    switch (::GetLastError()) {
      case ERROR_FILE_NOT_FOUND:
      case ERROR_PATH_NOT_FOUND:
        return MissingOrBelowAFile(ToWide(name));
      case ERROR_ACCESS_DENIED:
        return PathKind::NoAccess;
      case ERROR_CANT_RESOLVE_FILENAME:
        return PathKind::LinkLoop;
      case ERROR_FILENAME_EXCED_RANGE:
        return PathKind::TooLong;
      case ERROR_DIRECTORY:
        return PathKind::NotAFolder;
      default:
        return PathKind::Other;
    }
  }
  switch (::GetFileType(h.get())) {
    case FILE_TYPE_CHAR:
      return PathKind::Device;
    case FILE_TYPE_PIPE:
      return PathKind::Fifo;
    case FILE_TYPE_DISK:
      break;
    default:
      return PathKind::Other;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(h.get(), &info)) return PathKind::Other;
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return PathKind::Folder;
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) return PathKind::ReadOnly;
  return PathKind::File;
}

int Native::StandardStreamOf(const std::u16string& name) {
  Handle h = OpenForAttributes(WidePath(name));
  BY_HANDLE_FILE_INFORMATION file{};
  if (!h.ok() || !::GetFileInformationByHandle(h.get(), &file)) return 0;
  const DWORD streams[] = {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  for (int k = 0; k < 2; ++k) {
    BY_HANDLE_FILE_INFORMATION stream{};
    const HANDLE s = ::GetStdHandle(streams[k]);
    if (s == nullptr || s == INVALID_HANDLE_VALUE || !::GetFileInformationByHandle(s, &stream)) {
      continue;
    }
    if (stream.dwVolumeSerialNumber == file.dwVolumeSerialNumber &&
        stream.nFileIndexHigh == file.nFileIndexHigh &&
        stream.nFileIndexLow == file.nFileIndexLow) {
      return k + 1;
    }
  }
  return 0;
}

bool Native::WriteToStream(const std::u16string& name, std::string_view data) {
  Handle h(::CreateFileW(WidePath(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h.ok()) return false;
  const DWORD type = ::GetFileType(h.get());
  if (type != FILE_TYPE_CHAR && type != FILE_TYPE_PIPE) return false;
  const bool written = WriteAll(h.get(), data);
  return h.Close() && written;
}

bool Native::RemoveFile(const std::u16string& name) {
  return ::DeleteFileW(WidePath(name).c_str()) != 0;
}

}  // namespace Platform
