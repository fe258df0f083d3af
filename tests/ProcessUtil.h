// Starting a built program from a test: the program and its arguments go straight to the
// system's process call (no shell, so no shell or cmd.exe quoting rules), with standard output
// and standard error sent to files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// windows.h first: tlhelp32.h relies on its types.
#include <tlhelp32.h>

#include <set>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "Utf.h"

/// How a program is started: where its standard output and error go (an empty path discards
/// them), its working folder (empty: the test's own), and whether every window it or a program
/// it starts opens is closed as by its close box (Windows; elsewhere no window opens under the
/// tests).
struct RunOptions {
  std::filesystem::path out;
  std::filesystem::path err;
  std::filesystem::path cwd;
  bool closeWindows = false;
};

#ifdef _WIN32

/// One argument quoted for CommandLineToArgvW and the C runtime: backslashes are literal unless
/// they precede a quote.
inline std::wstring QuoteArgument(const std::wstring& a) {
  if (!a.empty() && a.find_first_of(L" \t\"") == std::wstring::npos) return a;
  std::wstring q = L"\"";
  size_t slashes = 0;
  for (const wchar_t c : a) {
    if (c == L'\\') {
      ++slashes;
    } else if (c == L'"') {
      q.append(slashes * 2 + 1, L'\\');
      slashes = 0;
    } else {
      q.append(slashes, L'\\');
      slashes = 0;
    }
    if (c != L'\\') q += c;
  }
  q.append(slashes * 2, L'\\');
  return q + L"\"";
}

/// Process pid and the processes it started, and those they started, as far as they still run.
inline std::set<DWORD> ProcessTree(DWORD pid) {
  std::set<DWORD> tree{pid};
  const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return tree;
  std::vector<std::pair<DWORD, DWORD>> parents;  // (process, its parent)
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = ::Process32FirstW(snapshot, &entry); more;
       more = ::Process32NextW(snapshot, &entry)) {
    parents.emplace_back(entry.th32ProcessID, entry.th32ParentProcessID);
  }
  ::CloseHandle(snapshot);
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [process, parent] : parents) {
      if (tree.count(parent) != 0 && tree.insert(process).second) grew = true;
    }
  }
  return tree;
}

/// Posts WM_CLOSE to each visible top-level window of process pid and of the processes it
/// started (such as a program that a batch file starts, and its message box).
inline void CloseWindowsOf(DWORD pid) {
  std::set<DWORD> tree = ProcessTree(pid);
  ::EnumWindows(
      [](HWND hwnd, LPARAM lp) -> BOOL {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(hwnd, &owner);
        const auto& processes = *reinterpret_cast<const std::set<DWORD>*>(lp);
        if (processes.count(owner) != 0 && ::IsWindowVisible(hwnd)) {
          ::PostMessageW(hwnd, WM_CLOSE, 0, 0);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&tree));
}

inline HANDLE OpenOutput(const std::filesystem::path& p) {
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  return ::CreateFileW(p.empty() ? L"NUL" : p.wstring().c_str(), GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

/// Runs exe with args (UTF-8); the exit status, or -1 when it could not be started.
inline int RunProgram(const std::filesystem::path& exe, const std::vector<std::string>& args,
                      const RunOptions& options = {}) {
  std::wstring line = QuoteArgument(exe.wstring());
  for (const std::string& a : args) {
    const std::u16string w = Utf8ToUtf16(a);
    line += L" " + QuoteArgument(std::wstring(w.begin(), w.end()));
  }
  const HANDLE out = OpenOutput(options.out);
  const HANDLE err = OpenOutput(options.err);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = nullptr;
  si.hStdOutput = out;
  si.hStdError = err;
  PROCESS_INFORMATION pi{};
  const std::wstring dir = options.cwd.wstring();
  const bool started =
      ::CreateProcessW(exe.wstring().c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                       dir.empty() ? nullptr : dir.c_str(), &si, &pi) != 0;
  ::CloseHandle(out);
  ::CloseHandle(err);
  if (!started) return -1;
  while (::WaitForSingleObject(pi.hProcess, options.closeWindows ? 100 : INFINITE) !=
         WAIT_OBJECT_0) {
    CloseWindowsOf(pi.dwProcessId);
  }
  DWORD code = 0;
  ::GetExitCodeProcess(pi.hProcess, &code);
  ::CloseHandle(pi.hThread);
  ::CloseHandle(pi.hProcess);
  return static_cast<int>(code);
}

#else

/// Runs exe with args; the exit status, or -1 when it could not be started or did not exit
/// normally.
inline int RunProgram(const std::filesystem::path& exe, const std::vector<std::string>& args,
                      const RunOptions& options = {}) {
  std::vector<std::string> all{exe.string()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    const auto redirect = [](const std::filesystem::path& p, int fd) {
      const int f = ::open(p.empty() ? "/dev/null" : p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (f >= 0) ::dup2(f, fd);
    };
    redirect(options.out, 1);
    redirect(options.err, 2);
    if (!options.cwd.empty() && ::chdir(options.cwd.c_str()) != 0) ::_exit(127);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

#endif
