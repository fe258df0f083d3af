// The Win32 row editor's controls: creation at the design's places, the mirror of a row's data,
// the copy of each user change into that data, and a left number box shown as it is saved.
#include "RowEditor.h"

#include <algorithm>
#include <utility>

#include "DisplayScale.h"

namespace {

using DialogLayout::Place;
using DialogLayout::Scale;
using Win32::W;

/// Height of a combo box's dropped-down list, in 96-DPI pixels.
constexpr int DropDownHeight = 300;
/// Room on either side of an entry's text in an open list (its frame and the gap the list leaves
/// before the text), in 96-DPI pixels.
constexpr int ListTextPadding = 4;

Place Offset(Place p, Place frame) {
  return {frame.left + p.left, frame.top + p.top, p.width, p.height};
}

HWND NewCheck(HWND parent, int id) {
  return Win32::NewControl(parent, L"BUTTON", L"", WS_TABSTOP | BS_AUTOCHECKBOX, id);
}

HWND NewEdit(HWND parent, int id) {
  HWND h =
      Win32::NewControl(parent, L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL, id, WS_EX_CLIENTEDGE);
  Win32::InputMethodOff(h);
  return h;
}

HWND NewCombo(HWND parent, int id, bool typing, const std::vector<std::u16string>& items) {
  const DWORD kind = typing ? CBS_DROPDOWN | CBS_AUTOHSCROLL : CBS_DROPDOWNLIST;
  HWND h = Win32::NewControl(parent, WC_COMBOBOXW, L"", WS_TABSTOP | WS_VSCROLL | kind, id);
  for (const auto& item : items)
    ::SendMessageW(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(W(item)));
  Win32::InputMethodOff(h);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (typing && ::GetComboBoxInfo(h, &info) && info.hwndItem != nullptr) {
    Win32::InputMethodOff(info.hwndItem);
  }
  return h;
}

}  // namespace

TRowControls CreateRowEditor(HWND parent, int r, Place frame, const TFrame2Data& data,
                             std::vector<Win32::Placed>& placed) {
  using namespace DialogLayout;
  TRowControls row{};
  row[Win32::ColCH1] = NewCheck(parent, Win32::RowControlId(r, Win32::ColCH1));
  row[Win32::ColEdit1] = NewEdit(parent, Win32::RowControlId(r, Win32::ColEdit1));
  row[Win32::ColEdit2] = NewEdit(parent, Win32::RowControlId(r, Win32::ColEdit2));
  row[Win32::ColCH2] = NewCheck(parent, Win32::RowControlId(r, Win32::ColCH2));
  row[Win32::ColCB1] =
      NewCombo(parent, Win32::RowControlId(r, Win32::ColCB1), false, data.CB1.Items);
  row[Win32::ColCB2] =
      NewCombo(parent, Win32::RowControlId(r, Win32::ColCB2), false, data.CB2.Items);
  row[Win32::ColCB3] =
      NewCombo(parent, Win32::RowControlId(r, Win32::ColCB3), true, data.CB3.Items);
  const std::array<Place, Win32::ColCount> places{CH1, Edit1, Edit2, CH2, CB1, CB2, CB3};
  for (size_t k = 0; k < row.size(); ++k) {
    Place p = Offset(places[k], frame);
    // A combo box's height is that of its dropped-down list; its field is sized by the window.
    if (k >= Win32::ColCB1) p.height = DropDownHeight;
    placed.push_back({row[k], p});
  }
  return row;
}

void FitListWidths(const TRowControls& row, const TFrame2Data& data, HFONT font, int dpi) {
  const std::pair<int, const std::vector<std::u16string>*> lists[] = {
      {Win32::ColCB1, &data.CB1.Items},
      {Win32::ColCB2, &data.CB2.Items},
      {Win32::ColCB3, &data.CB3.Items}};
  for (const auto& [column, items] : lists) {
    const HWND combo = row[static_cast<size_t>(column)];
    const HDC dc = ::GetDC(combo);
    if (dc == nullptr) continue;
    const HGDIOBJ old = ::SelectObject(dc, font);
    LONG widest = 0;
    for (const auto& item : *items) {
      SIZE size{};
      if (::GetTextExtentPoint32W(dc, W(item), static_cast<int>(item.size()), &size) != 0) {
        widest = std::max(widest, size.cx);
      }
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(combo, dc);
    // A list narrower than its box opens as wide as the box.
    const int width = widest + 2 * Scale(ListTextPadding, dpi) + ScrollBarWidth(dpi);
    ::SendMessageW(combo, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(width), 0);
  }
}

void ShowRow(const TRowControls& row, const TFrame2Data& data) {
  ::SendMessageW(row[Win32::ColCH1], BM_SETCHECK, data.CH1 ? BST_CHECKED : BST_UNCHECKED, 0);
  ::SetWindowTextW(row[Win32::ColEdit1], W(data.Edit1));
  ::SetWindowTextW(row[Win32::ColEdit2], W(data.Edit2));
  ::SendMessageW(row[Win32::ColCH2], BM_SETCHECK, data.CH2 ? BST_CHECKED : BST_UNCHECKED, 0);
  ::SendMessageW(row[Win32::ColCB1], CB_SETCURSEL, static_cast<WPARAM>(data.CB1.ItemIndex), 0);
  ::SendMessageW(row[Win32::ColCB2], CB_SETCURSEL, static_cast<WPARAM>(data.CB2.ItemIndex), 0);
  ::SetWindowTextW(row[Win32::ColCB3], W(data.CB3.Text));
}

namespace {

/// The text of the width box after a change: a picked suggestion, or what was typed.
std::u16string WidthText(HWND combo, int code) {
  if (code != CBN_SELCHANGE) return Win32::WindowText(combo);
  const LRESULT sel = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
  if (sel < 0) return Win32::WindowText(combo);
  const LRESULT n = ::SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(sel), 0);
  std::u16string s(static_cast<size_t>(n > 0 ? n : 0) + 1, u'\0');
  ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(s.data()));
  s.resize(static_cast<size_t>(n > 0 ? n : 0));
  return s;
}

int32_t Selected(HWND combo) {
  return static_cast<int32_t>(::SendMessageW(combo, CB_GETCURSEL, 0, 0));
}

bool Checked(HWND box) { return ::SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }

/// The row's control that holds number box `box`.
size_t BoxColumn(TNumberBox box) {
  if (box == TNumberBox::Dist) return Win32::ColEdit1;
  return box == TNumberBox::Chamfer ? Win32::ColEdit2 : Win32::ColCB3;
}

}  // namespace

void ReadRowControl(const TRowControls& row, int column, int code, TFrame2Data& data) {
  const HWND h = row[static_cast<size_t>(column)];
  switch (column) {
    case Win32::ColCH1:
      if (code == BN_CLICKED) data.CH1 = Checked(h);
      break;
    case Win32::ColEdit1:
      if (code == EN_CHANGE) data.Edit1 = Win32::WindowText(h);
      break;
    case Win32::ColEdit2:
      if (code == EN_CHANGE) data.Edit2 = Win32::WindowText(h);
      break;
    case Win32::ColCH2:
      if (code == BN_CLICKED) data.CH2 = Checked(h);
      break;
    case Win32::ColCB1:
      if (code == CBN_SELCHANGE) data.CB1.ItemIndex = Selected(h);
      break;
    case Win32::ColCB2:
      if (code == CBN_SELCHANGE) data.CB2.ItemIndex = Selected(h);
      break;
    case Win32::ColCB3:
      if (code == CBN_EDITCHANGE || code == CBN_SELCHANGE) data.CB3.Text = WidthText(h, code);
      break;
    default:
      break;
  }
}

void TakeShownTexts(const TRowControls& row, TFrame2Data& data) {
  data.Edit1 = Win32::WindowText(row[Win32::ColEdit1]);
  data.Edit2 = Win32::WindowText(row[Win32::ColEdit2]);
  data.CB3.Text = Win32::WindowText(row[Win32::ColCB3]);
}

bool WidthListClosing(int code) {
  return code == CBN_CLOSEUP || code == CBN_SELENDOK || code == CBN_SELENDCANCEL;
}

std::optional<TNumberBox> LeftBox(int column, int code) {
  if (column == Win32::ColEdit1 && code == EN_KILLFOCUS) return TNumberBox::Dist;
  if (column == Win32::ColEdit2 && code == EN_KILLFOCUS) return TNumberBox::Chamfer;
  if (column == Win32::ColCB3 && code == CBN_KILLFOCUS) return TNumberBox::Width;
  return std::nullopt;
}

void ShowLeftBox(const TRowControls& row, TNumberBox box, TFrame2Data& data) {
  const HWND h = row[BoxColumn(box)];
  const std::u16string shown = Win32::WindowText(h);
  // What the box shows, even where the width box changed its field without saying so.
  data.TypedText(box) = shown;
  data.BoxLeft(box);
  if (data.TypedText(box) != shown) ::SetWindowTextW(h, W(data.TypedText(box)));
}

void FocusBox(const TRowControls& row, TNumberBox box) {
  if (box == TNumberBox::Width) {
    // The combo box passes the focus on to its field.
    ::SetFocus(row[Win32::ColCB3]);
    ::SendMessageW(row[Win32::ColCB3], CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    return;
  }
  const HWND edit = row[BoxColumn(box)];
  ::SetFocus(edit);
  ::SendMessageW(edit, EM_SETSEL, 0, -1);
}
