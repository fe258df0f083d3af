// The Win32 line-set dialog's window inside the test process, at the DPI the system is set to:
// the help memo's lines whole (none cut, none wrapped) and its wrapping of a line too long for it,
// lists that open wide enough for their widest entry while the closed boxes keep the design's
// size, and number boxes that show the number as it is saved once the cursor leaves them. It
// needs a display: tests/WindowsDialog.sh runs it under Wine on its own X server.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DialogTestUtil.h"
#include "DisplayScale.h"
#include "LineSetWindow.h"

namespace {

using DialogLayout::Scale;

class Win32Window : public ::testing::Test {
 protected:
  void SetUp() override {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&icc);
    StartForm(form_, dir_);
    window_ = std::make_unique<TForm1Window>(dialog_);
    ASSERT_TRUE(window_->Open());
    Pump();
    dpi_ = WindowDpi(window_->Handle());
  }

  /// Handles the messages that are waiting, as the window's own loop would.
  static void Pump() {
    MSG msg{};
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
  }
  HWND Control(int id) const { return ::GetDlgItem(window_->Handle(), id); }
  int Dpi() const { return dpi_; }
  /// The model of row editor r (1..10).
  TFrame2Data& Row(int r) { return dialog_.Ctl.Frame2[static_cast<size_t>(r)]; }

 private:
  TempDir dir_{"tesuri-win32-window"};
  TForm1 form_;
  TForm1Dialog dialog_{form_};
  std::unique_ptr<TForm1Window> window_;
  int dpi_ = 96;
};

/// Width in pixels of text drawn in the font of control.
LONG TextWidth(HWND control, const std::u16string& text) {
  const HDC dc = ::GetDC(control);
  const auto font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
  const HGDIOBJ old = ::SelectObject(dc, font);
  SIZE size{};
  ::GetTextExtentPoint32W(dc, Win32::W(text), static_cast<int>(text.size()), &size);
  ::SelectObject(dc, old);
  ::ReleaseDC(control, dc);
  return size.cx;
}

/// The code units of line `line` of a multi-line edit control as it has laid them out.
std::u16string EditLine(HWND edit, int line) {
  const auto start = ::SendMessageW(edit, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
  const auto length = ::SendMessageW(edit, EM_LINELENGTH, static_cast<WPARAM>(start), 0);
  const std::u16string all = Win32::WindowText(edit);
  return all.substr(static_cast<size_t>(start), static_cast<size_t>(length));
}

// The fourth help line lost its last character under Wine's fonts at 96 DPI.
TEST_F(Win32Window, EveryHelpLineIsShownWhole) {
  const HWND memo = Control(Win32::IdMemo1);
  ASSERT_NE(memo, nullptr);
  RECT room{};
  ::SendMessageW(memo, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
  ASSERT_EQ(::SendMessageW(memo, EM_GETLINECOUNT, 0, 0), 28);
  for (int i = 0; i < 28; ++i) {
    const std::u16string line = DialogLayout::HelpLines[static_cast<size_t>(i)];
    SCOPED_TRACE("line " + std::to_string(i + 1));
    EXPECT_EQ(EditLine(memo, i), line);
    EXPECT_LE(TextWidth(memo, line), room.right - room.left);
  }
}

TEST_F(Win32Window, HelpMemoWrapsALineTooLongForIt) {
  const HWND memo = Control(Win32::IdMemo1);
  ASSERT_NE(memo, nullptr);
  const std::u16string before = Win32::WindowText(memo);
  ::SetWindowPos(memo, nullptr, 0, 0, Scale(120, Dpi()), Scale(308, Dpi()),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Pump();
  EXPECT_GT(::SendMessageW(memo, EM_GETLINECOUNT, 0, 0), 28);
  // Wrapping changes only the layout: the text stays as it is.
  EXPECT_EQ(Win32::WindowText(memo), before);
}

struct ListCase {
  const char* name;
  int column;
  int designWidth;
};

// "三点二短鎖線" was cut in the open line-type list; every list now opens as wide as its
// widest entry.
TEST_F(Win32Window, OpenListsFitTheirWidestEntryAndClosedBoxesKeepTheirSize) {
  const ListCase cases[] = {{"colour", Win32::ColCB1, 88},
                            {"line type", Win32::ColCB2, 97},
                            {"width", Win32::ColCB3, 68}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const HWND combo = Control(Win32::RowControlId(1, c.column));
    ASSERT_NE(combo, nullptr);
    ::SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    Pump();
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(::GetComboBoxInfo(combo, &info));
    ASSERT_TRUE(::IsWindowVisible(info.hwndList));
    RECT list{};
    ::GetClientRect(info.hwndList, &list);
    const auto count = ::SendMessageW(combo, CB_GETCOUNT, 0, 0);
    ASSERT_GT(count, 0);
    for (LRESULT i = 0; i < count; ++i) {
      const auto n = ::SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
      std::u16string text(static_cast<size_t>(n) + 1, u'\0');
      ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(text.data()));
      text.resize(static_cast<size_t>(n));
      // The list draws each entry a pixel inside its row on either side.
      EXPECT_LE(TextWidth(combo, text) + 2, list.right - list.left) << Utf16ToUtf8(text);
    }
    ::SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    Pump();
    RECT box{};
    ::GetWindowRect(combo, &box);
    EXPECT_EQ(box.right - box.left, Scale(c.designWidth, Dpi()));
  }
}

struct LeftBoxCase {
  const char* name;
  int row;
  int column;
  TNumberBox box;
  std::u16string typed;
  std::u16string shown;
};

// A full-width "－１２．５" pasted into a 49-pixel box showed only "２．５"; once the cursor
// leaves, the box shows the number as it is saved, and the model holds the text the box shows.
TEST_F(Win32Window, ALeftNumberBoxShowsTheNumberAsItIsSaved) {
  using Win32::ColCB3, Win32::ColEdit1, Win32::ColEdit2;
  const LeftBoxCase cases[] = {
      {"full-width distance", 1, ColEdit1, TNumberBox::Dist, u"－１２．５", u"-12.5"},
      {"chamfer with blanks", 2, ColEdit2, TNumberBox::Chamfer, u" 12.50 ", u"12.5"},
      {"full-width width", 3, ColCB3, TNumberBox::Width, u"\u3000０５０", u"50"},
      {"empty width", 4, ColCB3, TNumberBox::Width, u"", u"-1"},
      {"distance that does not read", 5, ColEdit1, TNumberBox::Dist, u" 150mm ", u" 150mm "},
      {"width out of range", 6, ColCB3, TNumberBox::Width, u"40000", u"40000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const HWND box = Control(Win32::RowControlId(c.row, c.column));
    ASSERT_NE(box, nullptr);
    ::SetFocus(box);
    ::SetWindowTextW(box, Win32::W(c.typed));
    Pump();
    ASSERT_EQ(Win32::WindowText(box), c.typed);
    ::SetFocus(Control(Win32::IdEditC));
    Pump();
    EXPECT_EQ(Win32::WindowText(box), c.shown);
    EXPECT_EQ(Row(c.row).TypedText(c.box), c.shown);
  }
}

// The width box's field may change when its list closes, before or after it loses the cursor; the
// box and the model end with the same text, the number as it is saved.
TEST_F(Win32Window, AWidthBoxLeftAfterItsListClosedShowsWhatTheModelHolds) {
  const HWND width = Control(Win32::RowControlId(1, Win32::ColCB3));
  ASSERT_NE(width, nullptr);
  ::SetFocus(width);
  ::SetWindowTextW(width, L"\xFF15");  // full-width 5
  Pump();
  ::SendMessageW(width, CB_SHOWDROPDOWN, TRUE, 0);
  Pump();
  ::SendMessageW(width, CB_SHOWDROPDOWN, FALSE, 0);
  ::SetFocus(Control(Win32::IdEditC));
  Pump();
  const std::u16string shown = Win32::WindowText(width);
  EXPECT_EQ(Row(1).CB3.Text, shown);
  EXPECT_EQ(ShownWidthText(shown), shown);
  EXPECT_TRUE(ReadWidthBox(shown));
}

}  // namespace
