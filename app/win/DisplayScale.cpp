// Monitor placement, the window's DPI and its outer size, with the per-monitor DPI calls of
// Windows 10 taken from user32 when it has them.
#include "DisplayScale.h"

namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using AdjustForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

template <class Fn>
Fn User32Function(const char* name) {
  const HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
  if (user32 == nullptr) return nullptr;
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(user32, name)));
}

RECT OuterRect(int width, int height, DWORD style, int dpi) {
  RECT r{0, 0, width, height};
  static const auto adjust = User32Function<AdjustForDpiFn>("AdjustWindowRectExForDpi");
  if (adjust != nullptr) {
    adjust(&r, style, FALSE, 0, static_cast<UINT>(dpi));
  } else {
    ::AdjustWindowRectEx(&r, style, FALSE, 0);
  }
  return r;
}

}  // namespace

POINT WindowOrigin(int left, int top, int clientWidth, int clientHeight, DWORD style) {
  const RECT outer = OuterRect(clientWidth, clientHeight, style, 96);
  const RECT stored{left, top, left + (outer.right - outer.left), top + (outer.bottom - outer.top)};
  if (::MonitorFromRect(&stored, MONITOR_DEFAULTTONULL) != nullptr) return {left, top};
  MONITORINFO info{};
  info.cbSize = sizeof info;
  const HMONITOR primary = ::MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
  if (!::GetMonitorInfoW(primary, &info)) return {0, 0};
  const RECT& work = info.rcWork;
  const LONG x = work.left + ((work.right - work.left) - (stored.right - stored.left)) / 2;
  const LONG y = work.top + ((work.bottom - work.top) - (stored.bottom - stored.top)) / 2;
  return {x > work.left ? x : work.left, y > work.top ? y : work.top};
}

int WindowDpi(HWND hwnd) {
  static const auto forWindow = User32Function<GetDpiForWindowFn>("GetDpiForWindow");
  if (forWindow != nullptr) {
    const UINT dpi = forWindow(hwnd);
    if (dpi != 0) return static_cast<int>(dpi);
  }
  const HDC dc = ::GetDC(hwnd);
  const int dpi = dc != nullptr ? ::GetDeviceCaps(dc, LOGPIXELSX) : 96;
  if (dc != nullptr) ::ReleaseDC(hwnd, dc);
  return dpi > 0 ? dpi : 96;
}

void SetClientSize(HWND hwnd, int width, int height, DWORD style, int dpi) {
  const RECT r = OuterRect(width, height, style, dpi);
  ::SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
