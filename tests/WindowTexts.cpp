// A probe of the Win32 dialog tests, run beside the dialog under the same Wine: prints, as UTF-8,
// the texts of the static controls of every visible dialog box (the window class of a message
// box) whose title is the first argument, each text followed by a line of its own holding "--".
// With a second argument, a control id, it prints instead the text of the control of that id in
// every visible window of that title (a combo box gives the text its field shows).
// Exit status 0 when such a box or control was found, 1 when none was.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

/// The text of a window of any process, through WM_GETTEXT; empty when it does not answer.
std::wstring TextOf(HWND h) {
  DWORD_PTR length = 0;
  if (::SendMessageTimeoutW(h, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length) == 0) {
    return {};
  }
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  DWORD_PTR got = 0;
  ::SendMessageTimeoutW(h, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 2000, &got);
  text.resize(static_cast<size_t>(got));
  return text;
}

std::wstring ClassOf(HWND h) {
  wchar_t name[64] = {};
  ::GetClassNameW(h, name, 64);
  return name;
}

void PrintUtf8(const std::wstring& text) {
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n,
                        nullptr, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fputs("\n--\n", stdout);
}

struct Search {
  std::wstring title;
  int controlId = 0;  // 0: message boxes; else the id of a control in the windows of the title
  std::vector<HWND> boxes;
};

BOOL CALLBACK CollectBox(HWND h, LPARAM lp) {
  auto* search = reinterpret_cast<Search*>(lp);
  if (!::IsWindowVisible(h) || TextOf(h) != search->title) return TRUE;
  if (search->controlId == 0) {
    if (ClassOf(h) == L"#32770") search->boxes.push_back(h);
  } else if (HWND control = ::GetDlgItem(h, search->controlId); control != nullptr) {
    search->boxes.push_back(control);
  }
  return TRUE;
}

BOOL CALLBACK PrintStatic(HWND h, LPARAM) {
  if (ClassOf(h) == L"Static") {
    const std::wstring text = TextOf(h);
    if (!text.empty()) PrintUtf8(text);
  }
  return TRUE;
}

}  // namespace

int main() {
  int argc = 0;
  LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
  if (argv == nullptr || argc < 2) return 2;
  Search search{argv[1], argc >= 3 ? static_cast<int>(std::wcstol(argv[2], nullptr, 10)) : 0, {}};
  ::EnumWindows(&CollectBox, reinterpret_cast<LPARAM>(&search));
  for (HWND found : search.boxes) {
    if (search.controlId == 0) {
      ::EnumChildWindows(found, &PrintStatic, 0);
    } else {
      PrintUtf8(TextOf(found));
    }
  }
  std::fflush(stdout);
  return search.boxes.empty() ? 1 : 0;
}
