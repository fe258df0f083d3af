// Monitor placement, the window's DPI and its outer size, with the per-monitor DPI calls of
// Windows 10 taken from user32 when it has them.
#include "DisplayScale.h"

namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using AdjustForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
using MetricsForDpiFn = int(WINAPI*)(int, UINT);
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
/// MDT_EFFECTIVE_DPI: the DPI a window on that monitor is drawn at.
constexpr int EffectiveDpi = 0;

template <class Fn>
Fn FunctionOf(HMODULE module, const char* name) {
  if (module == nullptr) return nullptr;
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

template <class Fn>
Fn User32Function(const char* name) {
  return FunctionOf<Fn>(::GetModuleHandleW(L"user32.dll"), name);
}

/// The DPI of the whole system (of the primary monitor when the program started).
int SystemDpi() {
  const HDC dc = ::GetDC(nullptr);
  const int dpi = dc != nullptr ? ::GetDeviceCaps(dc, LOGPIXELSX) : 96;
  if (dc != nullptr) ::ReleaseDC(nullptr, dc);
  return dpi > 0 ? dpi : 96;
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
  // There the window takes the primary monitor's scale, and with it this size.
  const int dpi = MonitorDpi(primary);
  const RECT sized = OuterRect(DialogLayout::Scale(clientWidth, dpi),
                               DialogLayout::Scale(clientHeight, dpi), style, dpi);
  const RECT& work = info.rcWork;
  const LONG x = work.left + ((work.right - work.left) - (sized.right - sized.left)) / 2;
  const LONG y = work.top + ((work.bottom - work.top) - (sized.bottom - sized.top)) / 2;
  return {x > work.left ? x : work.left, y > work.top ? y : work.top};
}

int MonitorDpi(HMONITOR monitor) {
  // shcore.dll is there from Windows 8.1 on; the program does not depend on it. Only the
  // system's own copy is loaded, never one that lies beside the executable.
  static const auto forMonitor = FunctionOf<GetDpiForMonitorFn>(
      ::LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32), "GetDpiForMonitor");
  UINT x = 0;
  UINT y = 0;
  if (forMonitor != nullptr && forMonitor(monitor, EffectiveDpi, &x, &y) == S_OK && x != 0) {
    return static_cast<int>(x);
  }
  return SystemDpi();
}

int ScrollBarWidth(int dpi) {
  static const auto forDpi = User32Function<MetricsForDpiFn>("GetSystemMetricsForDpi");
  if (forDpi != nullptr) return forDpi(SM_CXVSCROLL, static_cast<UINT>(dpi));
  return ::MulDiv(::GetSystemMetrics(SM_CXVSCROLL), dpi, SystemDpi());
}

int WindowDpi(HWND hwnd) {
  static const auto forWindow = User32Function<GetDpiForWindowFn>("GetDpiForWindow");
  if (forWindow != nullptr) {
    const UINT dpi = forWindow(hwnd);
    if (dpi != 0) return static_cast<int>(dpi);
  }
  return SystemDpi();
}

void SetClientSize(HWND hwnd, int width, int height, DWORD style, int dpi) {
  const RECT r = OuterRect(width, height, style, dpi);
  ::SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
