// TForm1Window: the Win32 dialog's window, layout and DPI scaling, colours and font, and the
// bindings of the tab control, the comment, the rows and the buttons to the dialog model.
#include "LineSetWindow.h"

#include <optional>

#include "DisplayScale.h"

namespace {

using namespace DialogLayout;
using Win32::W;

constexpr wchar_t ClassName[] = L"TesuriForm1";
constexpr DWORD Style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

COLORREF Colour(Rgb c) { return RGB(c.r, c.g, c.b); }

/// Posted with the row (1..10) when a width box's list has closed: the box's text is read once
/// the combo box has updated its field.
constexpr UINT ReadWidthMessage = WM_APP + 1;

/// The memo's left and right margin inside its frame, in 96-DPI pixels.
constexpr int MemoMargin = 2;

int CALLBACK FaceFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

/// The first face of FontFaces that is installed; Tahoma when none is (the font mapper decides).
const wchar_t* DialogFontFace() {
  const HDC dc = ::GetDC(nullptr);
  if (dc == nullptr) return W(FontFaces[0]);
  const wchar_t* chosen = W(FontFaces[0]);
  for (const char16_t* name : FontFaces) {
    const wchar_t* face = W(name);
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    ::lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
    bool found = false;
    ::EnumFontFamiliesExW(dc, &wanted, &FaceFound, reinterpret_cast<LPARAM>(&found), 0);
    if (found) {
      chosen = face;
      break;
    }
  }
  ::ReleaseDC(nullptr, dc);
  return chosen;
}

/// Panel1 and Panel2 in the client area.
constexpr Place Panel1{0, 0, ClientWidth, ClientHeight - Panel2Height};
constexpr Place Panel2{0, ClientHeight - Panel2Height, ClientWidth, Panel2Height};

/// A place on the tab control, in the client area.
constexpr Place OnTab(Place p) {
  return {TabControl1.left + p.left, TabControl1.top + p.top, p.width, p.height};
}
/// The page under the tab row, framed like a tab page.
constexpr Place TabPage{TabControl1.left, TabControl1.top + TabRowHeight - 1, TabControl1.width,
                        TabControl1.height - TabRowHeight + 1};

RECT Scaled(Place p, int dpi) {
  const LONG l = Scale(p.left, dpi);
  const LONG t = Scale(p.top, dpi);
  return {l, t, l + Scale(p.width, dpi), t + Scale(p.height, dpi)};
}

std::u16string HelpText() {
  std::u16string text;
  for (const char16_t* line : HelpLines) {
    if (!text.empty()) text += u"\r\n";
    text += line;
  }
  return text;
}

}  // namespace

TForm1Window::~TForm1Window() {
  if (hwnd_ != nullptr) ::DestroyWindow(hwnd_);
  for (HGDIOBJ o : {static_cast<HGDIOBJ>(font_), static_cast<HGDIOBJ>(green_),
                    static_cast<HGDIOBJ>(memoBrush_), static_cast<HGDIOBJ>(rowBrush_)}) {
    if (o != nullptr) ::DeleteObject(o);
  }
}

bool TForm1Window::Open() {
  dialog_.DialogShow();
  if (!Create()) return false;
  RefreshPage();
  ::ShowWindow(hwnd_, SW_SHOWNORMAL);
  ::SetFocus(::GetNextDlgTabItem(hwnd_, nullptr, FALSE));
  return true;
}

bool TForm1Window::Run() {
  if (!Open()) return false;
  MSG msg{};
  while (!closed_ && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    // Ctrl+Tab first: the dialog manager would take it for a plain Tab.
    if (TabKey(msg)) continue;
    if (!::IsDialogMessageW(hwnd_, &msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
  }
  return true;
}

bool TForm1Window::Create() {
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  green_ = ::CreateSolidBrush(Colour(MoneyGreen));
  memoBrush_ = ::CreateSolidBrush(Colour(MemoColour));
  rowBrush_ = ::CreateSolidBrush(Colour(RowColour));
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &TForm1Window::WindowProc;
  wc.hInstance = instance;
  wc.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(1));
  wc.hIconSm = wc.hIcon;
  wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = green_;
  wc.lpszClassName = ClassName;
  ::RegisterClassExW(&wc);
  // Created at the stored place (or on the primary monitor when that lies off every monitor);
  // the size follows once the window knows its DPI.
  const POINT at =
      WindowOrigin(dialog_.Form.Fmx, dialog_.Form.Fmy, ClientWidth, ClientHeight, Style);
  hwnd_ = ::CreateWindowExW(WS_EX_CONTROLPARENT, ClassName, W(Caption), Style, at.x, at.y,
                            ClientWidth, ClientHeight, nullptr, nullptr, instance, this);
  if (hwnd_ == nullptr) return false;
  CreateControls();
  ApplyDpi(WindowDpi(hwnd_));
  return true;
}

void TForm1Window::CreateControls() {
  const auto label = [this](Place p, const char16_t* text, int id, DWORD style) {
    placed_.push_back({Win32::NewControl(hwnd_, L"STATIC", W(text), style, id), p});
  };
  CreateTabControl();
  for (size_t k = 0; k < Labels.size(); ++k) {
    const LabelPlace& l = Labels[k];
    label(OnTab({l.left, l.top, l.width, FontPixels + 3}), l.text,
          Win32::IdLabel1 + static_cast<int>(k), SS_LEFT | SS_NOPREFIX);
  }
  editC_ = Win32::NewControl(hwnd_, L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL, Win32::IdEditC,
                             WS_EX_CLIENTEDGE);
  placed_.push_back({editC_, OnTab(EditC)});
  for (int r = 1; r <= LineRowCount; ++r) {
    rows_[static_cast<size_t>(r)] = CreateRowEditor(
        hwnd_, r, OnTab(RowFrame(r)), dialog_.Ctl.Frame2[static_cast<size_t>(r)], placed_);
  }
  // Without ES_AUTOHSCROLL a line too long for the memo wraps instead of being cut off.
  memo_ =
      Win32::NewControl(hwnd_, L"EDIT", W(HelpText().c_str()),
                        ES_MULTILINE | ES_READONLY | WS_VSCROLL, Win32::IdMemo1, WS_EX_CLIENTEDGE);
  placed_.push_back({memo_, Memo1});
  label({0, Panel1.height - LabelMHeight, ClientWidth, LabelMHeight}, u"", Win32::IdLabelM,
        SS_CENTER);
  const Place b1{Panel2.left + Button1.left, Panel2.top + Button1.top, Button1.width,
                 Button1.height};
  const Place b2{Panel2.left + Button2.left, Panel2.top + Button2.top, Button2.width,
                 Button2.height};
  placed_.push_back(
      {Win32::NewControl(hwnd_, L"BUTTON", W(Button1Text), WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK),
       b1});
  placed_.push_back(
      {Win32::NewControl(hwnd_, L"BUTTON", W(Button2Text), WS_TABSTOP, IDCANCEL), b2});
}

void TForm1Window::CreateTabControl() {
  tab_ =
      Win32::NewControl(hwnd_, WC_TABCONTROLW, L"",
                        WS_TABSTOP | TCS_FIXEDWIDTH | TCS_FOCUSONBUTTONDOWN, Win32::IdTabControl1);
  for (int n = 1; n <= LineSetCount; ++n) {
    wchar_t label[2] = {static_cast<wchar_t>(TabLabel(n)), L'\0'};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = label;
    ::SendMessageW(tab_, TCM_INSERTITEMW, static_cast<WPARAM>(n - 1),
                   reinterpret_cast<LPARAM>(&item));
  }
  // Chosen by the program: no tab event.
  ::SendMessageW(tab_, TCM_SETCURSEL, static_cast<WPARAM>(dialog_.Ctl.TabIndex), 0);
  placed_.push_back({tab_, {TabControl1.left, TabControl1.top, TabControl1.width, TabRowHeight}});
}

void TForm1Window::ApplyDpi(int dpi) {
  dpi_ = dpi;
  if (font_ != nullptr) ::DeleteObject(font_);
  static const wchar_t* const face = DialogFontFace();
  font_ = ::CreateFontW(-Scale(FontPixels, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                        DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                        DEFAULT_PITCH | FF_SWISS, face);
  SetClientSize(hwnd_, Scale(ClientWidth, dpi), Scale(ClientHeight, dpi), Style, dpi);
  for (const Win32::Placed& p : placed_) {
    const RECT r = Scaled(p.place, dpi);
    ::SendMessageW(p.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    ::SetWindowPos(p.hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ::SendMessageW(tab_, TCM_SETITEMSIZE, 0,
                 MAKELPARAM(Scale(TabWidth, dpi), Scale(TabRowHeight - 2, dpi)));
  // The font resets the memo's margins; narrow ones leave its longest help line room.
  const int margin = Scale(MemoMargin, dpi);
  ::SendMessageW(memo_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(margin, margin));
  for (int r = 1; r <= LineRowCount; ++r) {
    const TRowControls& row = rows_[static_cast<size_t>(r)];
    for (int k = Win32::ColCB1; k <= Win32::ColCB3; ++k) {
      // The field of a combo box as high as the design's 24 pixels.
      ::SendMessageW(row[static_cast<size_t>(k)], CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
                     Scale(24, dpi) - 6);
    }
    FitListWidths(row, dialog_.Ctl.Frame2[static_cast<size_t>(r)], font_, dpi);
  }
  ::InvalidateRect(hwnd_, nullptr, TRUE);
}

void TForm1Window::Paint() {
  PAINTSTRUCT ps{};
  const HDC dc = ::BeginPaint(hwnd_, &ps);
  for (const Place& panel : {Panel1, Panel2}) {
    RECT r = Scaled(panel, dpi_);
    ::DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
  }
  RECT page = Scaled(TabPage, dpi_);
  ::DrawEdge(dc, &page, EDGE_RAISED, BF_RECT);
  for (int r = 1; r <= LineRowCount; ++r) {
    const RECT row = Scaled(OnTab(RowFrame(r)), dpi_);
    ::FillRect(dc, &row, rowBrush_);
  }
  ::EndPaint(hwnd_, &ps);
}

LRESULT TForm1Window::ControlColour(HDC dc, HWND control) {
  const int id = ::GetDlgCtrlID(control);
  if (control == memo_) {
    ::SetBkColor(dc, Colour(MemoColour));
    return reinterpret_cast<LRESULT>(memoBrush_);
  }
  // The check boxes stand on the white rows; the labels on the green page and panels.
  const bool onRow = id >= Win32::IdRowBase;
  ::SetBkColor(dc, Colour(onRow ? RowColour : MoneyGreen));
  return reinterpret_cast<LRESULT>(onRow ? rowBrush_ : green_);
}

void TForm1Window::Command(int id, int code) {
  if (id == IDOK && code == BN_CLICKED) return Ok();
  if (id == IDCANCEL && code == BN_CLICKED) return Cancel();
  // While the window is destroyed, its focused box still reports that it lost the focus.
  if (refreshing_ || closed_) return;
  if (id == Win32::IdEditC && code == EN_CHANGE) {
    dialog_.Ctl.EditC = Win32::WindowText(editC_);
    return;
  }
  const int r = (id - Win32::IdRowBase) / 10;
  const int column = (id - Win32::IdRowBase) % 10;
  if (id < Win32::IdRowBase || r < 1 || r > LineRowCount || column >= Win32::ColCount) return;
  if (column == Win32::ColCB3 && WidthListClosing(code)) {
    // A closing list may put its nearest entry into the field ("50" for a typed "5") without a
    // change notification: the field is read once the combo box is done.
    ::PostMessageW(hwnd_, ReadWidthMessage, static_cast<WPARAM>(r), 0);
    return;
  }
  if (const std::optional<TNumberBox> box = LeftBox(column, code)) {
    // The box's own change notification for the text it is given is no user's change.
    refreshing_ = true;
    ShowLeftBox(rows_[static_cast<size_t>(r)], *box, dialog_.Ctl.Frame2[static_cast<size_t>(r)]);
    refreshing_ = false;
    return;
  }
  ReadRowControl(rows_[static_cast<size_t>(r)], column, code,
                 dialog_.Ctl.Frame2[static_cast<size_t>(r)]);
}

void TForm1Window::TabChanged() {
  // The page still shows the set being left.
  TakeShownTexts();
  dialog_.SelectTab(static_cast<int32_t>(::SendMessageW(tab_, TCM_GETCURSEL, 0, 0)));
  RefreshPage();
}

bool TForm1Window::TabKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB || ::GetKeyState(VK_CONTROL) >= 0) {
    return false;
  }
  if (msg.hwnd != hwnd_ && ::IsChild(hwnd_, msg.hwnd) == FALSE) return false;
  // An open list closes first, so that it does not stay open over another set.
  const HWND focus = ::GetFocus();
  for (HWND h : {focus, ::GetParent(focus)}) {
    if (h != nullptr && ::SendMessageW(h, CB_GETDROPPEDSTATE, 0, 0) != 0) {
      ::SendMessageW(h, CB_SHOWDROPDOWN, FALSE, 0);
    }
  }
  TakeShownTexts();
  dialog_.StepTab(::GetKeyState(VK_SHIFT) < 0 ? -1 : 1);
  // Set by the program: no tab event, the model has already changed the page.
  ::SendMessageW(tab_, TCM_SETCURSEL, static_cast<WPARAM>(dialog_.Ctl.TabIndex), 0);
  RefreshPage();
  return true;
}

void TForm1Window::TakeShownTexts() {
  dialog_.Ctl.EditC = Win32::WindowText(editC_);
  for (int r = 1; r <= LineRowCount; ++r) {
    ::TakeShownTexts(rows_[static_cast<size_t>(r)], dialog_.Ctl.Frame2[static_cast<size_t>(r)]);
  }
}

void TForm1Window::RefreshPage() {
  refreshing_ = true;
  ::SetWindowTextW(editC_, W(dialog_.Ctl.EditC));
  for (int r = 1; r <= LineRowCount; ++r) {
    ShowRow(rows_[static_cast<size_t>(r)], dialog_.Ctl.Frame2[static_cast<size_t>(r)]);
  }
  refreshing_ = false;
}

void TForm1Window::Ok() {
  if (closed_) return;
  TakeShownTexts();
  RECT r{};
  ::GetWindowRect(hwnd_, &r);
  switch (dialog_.Button1Click(r.left, r.top)) {
    case TOkResult::Refused:
      ShowRefusal();
      return;
    case TOkResult::SaveFailed:
      // Not saved: the window stays open with the edits, for another OK or Cancel.
      ::MessageBoxW(hwnd_, W(dialog_.SaveError()), W(Caption), MB_OK | MB_ICONERROR);
      return;
    case TOkResult::Closed:
      // Saved: what the per-set batch files could not follow is told before the window goes.
      if (!dialog_.CloseNotice().empty()) {
        ::MessageBoxW(hwnd_, W(dialog_.CloseNotice()), W(Caption), MB_OK | MB_ICONWARNING);
      }
      Destroy();
      return;
  }
}

void TForm1Window::Cancel() {
  if (closed_) return;
  dialog_.Button2Click();
  dialog_.FormClose();
  Destroy();
}

void TForm1Window::Destroy() {
  closed_ = true;
  ::DestroyWindow(hwnd_);
  hwnd_ = nullptr;
}

void TForm1Window::ShowRefusal() {
  // The model has already shown the box's set: set by the program, no tab event.
  ::SendMessageW(tab_, TCM_SETCURSEL, static_cast<WPARAM>(dialog_.Ctl.TabIndex), 0);
  RefreshPage();
  const std::optional<TBoxRefusal> refusal = dialog_.Refusal();
  if (!refusal) return;
  ::MessageBoxW(hwnd_, W(refusal->message), W(Caption), MB_OK | MB_ICONWARNING);
  FocusBox(rows_[static_cast<size_t>(refusal->place.row)], refusal->place.box);
}

LRESULT CALLBACK TForm1Window::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lp);
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<TForm1Window*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self == nullptr || self->hwnd_ == nullptr) {
    if (self != nullptr && msg == WM_NCCREATE) self->hwnd_ = hwnd;
    return ::DefWindowProcW(hwnd, msg, wp, lp);
  }
  return self->Handle(msg, wp, lp);
}

LRESULT TForm1Window::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return ControlColour(reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp));
    case WM_COMMAND:
      Command(LOWORD(wp), HIWORD(wp));
      return 0;
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lp);
      if (n->hwndFrom == tab_ && n->code == TCN_SELCHANGE) TabChanged();
      // TCN_SELCHANGING: the page is already in the model, and the change is always allowed.
      return 0;
    }
    case WM_DPICHANGED: {
      const auto* r = reinterpret_cast<const RECT*>(lp);
      ::SetWindowPos(hwnd_, nullptr, r->left, r->top, 0, 0,
                     SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
      ApplyDpi(HIWORD(wp));
      return 0;
    }
    case WM_CLOSE:
      Cancel();
      return 0;
    case ReadWidthMessage: {
      const auto r = static_cast<size_t>(wp);
      if (!refreshing_ && r >= 1 && r <= static_cast<size_t>(LineRowCount)) {
        dialog_.Ctl.Frame2[r].CB3.Text = Win32::WindowText(rows_[r][Win32::ColCB3]);
      }
      return 0;
    }
    default:
      return ::DefWindowProcW(hwnd_, msg, wp, lp);
  }
}
