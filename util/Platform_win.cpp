// The platform layer on Windows: executable path and arguments through the wide API, the ANSI
// code page through MultiByteToWideChar / WideCharToMultiByte, wide text to a console,
// wide-character file I/O with the atomic replace, module loading, the Escape key and large blocks.
// This is the only file of the Windows build, besides the Win32 dialog, that includes windows.h.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// windows.h first: shellapi.h and io.h rely on its types.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>

#include "CodePage932.h"
#include "Platform.h"
#include "Utf.h"

namespace Platform {

namespace {

// ---- Console -------------------------------------------------------------------------------

/// Code units handed to one WriteConsoleW call; older consoles refuse much larger writes.
constexpr size_t kConsolePiece = 8192;

HANDLE StdHandle(StdStream stream) {
  return ::GetStdHandle(stream == StdStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

// ---- Wide paths ---------------------------------------------------------------------------

/// Paths at least this long get the "\\?\" prefix, which lifts the 260-character limit; the
/// margin leaves room for the suffix of a temporary file beside them.
constexpr size_t kLongPath = 200;
/// Tries and first pause of a replace that another program's open handle blocks; the pause
/// doubles each time (20 + 40 + ... + 640 ms, about 1.3 s in all).
constexpr int kShareRetries = 6;
constexpr DWORD kShareFirstPauseMs = 20;

std::wstring ToWide(std::u16string_view s) { return std::wstring(s.begin(), s.end()); }
std::u16string FromWide(std::wstring_view s) { return std::u16string(s.begin(), s.end()); }

bool IsSlash(wchar_t c) { return c == L'\\' || c == L'/'; }

/// The path as the wide API takes it: backslashes, and for a long path the full "\\?\" form.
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

/// Closes a handle when it goes out of scope.
class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  Handle(Handle&& other) noexcept : h_(other.Release()) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  Handle& operator=(Handle&&) = delete;
  ~Handle() {
    if (ok()) ::CloseHandle(h_);
  }
  bool ok() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
  HANDLE get() const { return h_; }
  HANDLE Release() { return std::exchange(h_, INVALID_HANDLE_VALUE); }
  bool Close() {
    const HANDLE h = Release();
    return h == INVALID_HANDLE_VALUE || h == nullptr || ::CloseHandle(h) != 0;
  }

 private:
  HANDLE h_;
};

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
/// ERROR_DIRECTORY_NOT_SUPPORTED, which MinGW-w64's headers lack: a folder where a file is meant.
constexpr DWORD kErrorDirectoryNotSupported = 336;

/// A handle that only asks for the attributes of whatever the path names, links followed.
Handle OpenForAttributes(const std::wstring& path) {
  return Handle(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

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

bool WriteAll(HANDLE h, std::string_view data) {
  while (!data.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(data.size(), 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(h, data.data(), chunk, &written, nullptr) || written == 0) return false;
    data.remove_prefix(written);
  }
  return true;
}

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

// ---- ANSI code page ------------------------------------------------------------------------

bool IsLeadByte(unsigned char b) { return ::IsDBCSLeadByteEx(CP_ACP, b) != 0; }

/// Length of the ANSI character at bytes[k]: 2 for a lead byte with a trail byte, else 1.
size_t CharLength(std::string_view bytes, size_t k) {
  if (!IsLeadByte(static_cast<unsigned char>(bytes[k])) || k + 1 >= bytes.size()) return 1;
  return Cp932::IsTrailByte(static_cast<unsigned char>(bytes[k + 1])) ? 2 : 1;
}

/// Decodes bytes strictly into out at dst; the count of code units, 0 when any is undefined.
int DecodeStrict(std::string_view bytes, char16_t* dst, int room) {
  return ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(),
                               static_cast<int>(bytes.size()), reinterpret_cast<wchar_t*>(dst),
                               room);
}

/// Decodes a run of whole characters; each undefined character becomes U+FFFD.
void DecodeRun(std::string_view run, std::u16string& out) {
  const size_t base = out.size();
  out.resize(base + run.size());  // never more code units than bytes
  const int n = DecodeStrict(run, out.data() + base, static_cast<int>(run.size()));
  if (n > 0) {
    out.resize(base + static_cast<size_t>(n));
    return;
  }
  // Some character is undefined: one at a time.
  size_t used = 0;
  for (size_t k = 0; k < run.size();) {
    const size_t len = CharLength(run, k);
    const int m = DecodeStrict(run.substr(k, len), out.data() + base + used, 2);
    if (m > 0) {
      used += static_cast<size_t>(m);
    } else {
      out[base + used++] = kReplacement;
    }
    k += len;
  }
  out.resize(base + used);
}

/// Encodes a run of code units of the Basic Multilingual Plane without surrogates; each
/// character the code page cannot hold becomes "?".
void EncodeRun(std::u16string_view run, std::string& out) {
  const size_t base = out.size();
  // Room for three bytes a code unit, for a system whose ANSI code page is UTF-8.
  const int room = static_cast<int>(run.size() * 3);
  out.resize(base + static_cast<size_t>(room));
  const auto* src = reinterpret_cast<const wchar_t*>(run.data());
  const int len = static_cast<int>(run.size());
  int n = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, src, len, out.data() + base, room,
                                "?", nullptr);
  // Code pages such as UTF-8 take neither the flag nor a default character.
  if (n <= 0)
    n = ::WideCharToMultiByte(CP_ACP, 0, src, len, out.data() + base, room, nullptr, nullptr);
  out.resize(base + static_cast<size_t>(n > 0 ? n : 0));
}

// ---- Escape key ------------------------------------------------------------------------------

std::mutex escapeMutex;
std::function<bool()> escapeHook;

}  // namespace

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

void BinaryStandardOutput() {
  std::fflush(stdout);
  _setmode(_fileno(stdout), _O_BINARY);
}

bool IsConsole(StdStream stream) {
  DWORD mode = 0;
  return ::GetConsoleMode(StdHandle(stream), &mode) != 0;
}

bool WriteConsoleText(StdStream stream, std::u16string_view text) {
  const HANDLE h = StdHandle(stream);
  DWORD mode = 0;
  if (::GetConsoleMode(h, &mode) == 0) return false;
  while (!text.empty()) {
    size_t n = std::min(text.size(), kConsolePiece);
    // A piece never ends between the two halves of a surrogate pair.
    if (n < text.size() && IsHighSurrogate(text[n - 1])) --n;
    DWORD written = 0;
    const std::wstring piece = ToWide(text.substr(0, n));
    if (::WriteConsoleW(h, piece.data(), static_cast<DWORD>(n), &written, nullptr) == 0 ||
        written == 0) {
      return false;
    }
    text.remove_prefix(std::min<size_t>(written, n));
  }
  return true;
}

void TellUser(std::u16string_view caption, std::u16string_view text) {
  const std::wstring title = ToWide(caption);
  const std::wstring body = ToWide(text);
  // A box that was shown gives the button that closed it; one that could not be shown gives 0,
  // and Wine without a display -1.
  if (::MessageBoxW(nullptr, body.c_str(), title.c_str(),
                    MB_OK | MB_ICONWARNING | MB_SETFOREGROUND | MB_TOPMOST) > 0) {
    return;
  }
  // No box (no desktop to show it on): the text goes where a console or a log would find it.
  const std::u16string line = std::u16string(text) + u"\n";
  if (WriteConsoleText(StdStream::Error, line)) return;
  const HANDLE h = StdHandle(StdStream::Error);
  if (h == nullptr || h == INVALID_HANDLE_VALUE) return;
  const std::string bytes = Utf16ToUtf8(line);
  DWORD written = 0;
  ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

void AnsiToUtf16(std::string_view bytes, std::u16string& out) {
  size_t k = 0;
  while (k < bytes.size()) {
    const size_t asciiStart = k;
    while (k < bytes.size() && Cp932::IsAscii(static_cast<unsigned char>(bytes[k]))) ++k;
    for (size_t i = asciiStart; i < k; ++i) out.push_back(static_cast<unsigned char>(bytes[i]));
    const size_t runStart = k;
    while (k < bytes.size() && !Cp932::IsAscii(static_cast<unsigned char>(bytes[k]))) {
      k += CharLength(bytes, k);
    }
    if (k > runStart) DecodeRun(bytes.substr(runStart, k - runStart), out);
  }
}

void Utf16ToAnsi(std::u16string_view s, std::string& out) {
  size_t k = 0;
  while (k < s.size()) {
    const size_t start = k;
    while (k < s.size() && !IsHighSurrogate(s[k]) && !IsLowSurrogate(s[k])) ++k;
    if (k > start) EncodeRun(s.substr(start, k - start), out);
    if (k == s.size()) break;
    // No ANSI code page holds a character outside the BMP; a pair or a lone half is one "?".
    out.push_back('?');
    const bool pair = k + 1 < s.size() && IsHighSurrogate(s[k]) && IsLowSurrogate(s[k + 1]);
    k += pair ? 2 : 1;
  }
}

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

namespace {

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

bool WriteFileBytes(const std::u16string& name, std::string_view data) {
  return ReplaceFileAtomically(name, data);
}

bool ReplaceFileAtomically(const std::u16string& name, const ContentSource& content,
                           ReplaceFailure* why) {
  if (MemoryFiles* files = InstalledMemoryFiles()) return files->Replace(name, content, why);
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

bool FileExists(const std::u16string& name) {
  if (const MemoryFiles* files = InstalledMemoryFiles()) return files->Find(name) != nullptr;
  if (name.empty()) return false;
  Handle h = OpenForAttributes(WidePath(name));
  return h.ok() && IsRegularFile(h.get(), nullptr);
}

namespace {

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

PathKind InspectPath(const std::u16string& name) {
  if (const MemoryFiles* files = InstalledMemoryFiles()) {
    return files->Find(name) != nullptr ? PathKind::File : PathKind::Missing;
  }
  if (name.empty()) return PathKind::Missing;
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

int StandardStreamOf(const std::u16string& name) {
  if (name.empty() || InstalledMemoryFiles() != nullptr) return 0;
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

bool WriteToStream(const std::u16string& name, std::string_view data) {
  if (name.empty() || InstalledMemoryFiles() != nullptr) return false;
  Handle h(::CreateFileW(WidePath(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h.ok()) return false;
  const DWORD type = ::GetFileType(h.get());
  if (type != FILE_TYPE_CHAR && type != FILE_TYPE_PIPE) return false;
  const bool written = WriteAll(h.get(), data);
  return h.Close() && written;
}

bool RemoveFile(const std::u16string& name) {
  if (MemoryFiles* files = InstalledMemoryFiles()) return files->Remove(name);
  return !name.empty() && ::DeleteFileW(WidePath(name).c_str()) != 0;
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

bool DisplayAvailable() { return ::GetSystemMetrics(SM_CMONITORS) > 0; }

bool EscapeDown() {
  std::function<bool()> hook;
  {
    std::lock_guard<std::mutex> lock(escapeMutex);
    hook = escapeHook;
  }
  if (hook) return hook();
  return (::GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0;
}

void SetEscapeHook(std::function<bool()> hook) {
  std::lock_guard<std::mutex> lock(escapeMutex);
  escapeHook = std::move(hook);
}

void* AllocLarge(size_t bytes) {
  return ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void FreeLarge(void* block, size_t bytes) {
  static_cast<void>(bytes);  // VirtualFree releases the whole reservation
  if (block != nullptr) ::VirtualFree(block, 0, MEM_RELEASE);
}

void PreferHugePages(void* p, size_t bytes) {
  // Large pages need a privilege that a drafter's account does not hold.
  static_cast<void>(p);
  static_cast<void>(bytes);
}

}  // namespace Platform
