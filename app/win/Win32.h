// windows.h for the Win32 front-end, with the common controls and the input-method API, and the
// small helpers its files share: wide-text views of UTF-16 text and the control table entry.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// windows.h first: these rely on its types.
#include <commctrl.h>
#include <imm.h>

#include <string>

#include "DialogLayout.h"

namespace Win32 {

/// UTF-16 text as the wide API takes it (wchar_t is UTF-16 on Windows).
inline const wchar_t* W(const char16_t* s) { return reinterpret_cast<const wchar_t*>(s); }
inline const wchar_t* W(const std::u16string& s) {
  return reinterpret_cast<const wchar_t*>(s.c_str());
}

/// The text of a window as UTF-16.
inline std::u16string WindowText(HWND h) {
  const int n = ::GetWindowTextLengthW(h);
  std::u16string s(static_cast<size_t>(n) + 1, u'\0');
  const int got = ::GetWindowTextW(h, reinterpret_cast<wchar_t*>(s.data()), n + 1);
  s.resize(static_cast<size_t>(got > 0 ? got : 0));
  return s;
}

/// A control and its place in the window's client area at 96 DPI.
struct Placed {
  HWND hwnd;
  DialogLayout::Place place;
};

/// Creates a child control of class cls with the given style and id; its place is set later.
inline HWND NewControl(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, int id,
                       DWORD exStyle = 0) {
  return ::CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           ::GetModuleHandleW(nullptr), nullptr);
}

/// The row editor's values are numbers and list choices: no input method for them.
inline void InputMethodOff(HWND h) { ::ImmAssociateContext(h, nullptr); }

/// Control ids; row r's controls are RowBase + 10 * r + column (CH1 0 ... CB3 6).
enum ControlId : int {
  IdTabControl1 = 100,
  IdEditC = 101,
  IdMemo1 = 102,
  IdLabelM = 103,
  IdLabel1 = 110,  // Label1..Label4: 110..113
  IdRowBase = 1000,
};
enum RowColumn : int { ColCH1, ColEdit1, ColEdit2, ColCH2, ColCB1, ColCB2, ColCB3, ColCount };
inline constexpr int RowControlId(int row, int column) { return IdRowBase + 10 * row + column; }

}  // namespace Win32
