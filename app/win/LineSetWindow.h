// The Win32 line-set dialog: TForm1Window builds the window and its controls at the design's
// places scaled by the window's DPI, mirrors a TForm1Dialog and passes each user action to it.
#pragma once

#include <array>
#include <vector>

#include "DialogModel.h"
#include "RowEditor.h"
#include "Win32.h"

/// The main form's window in the dialog run, fixed in size, at the stored position.
class TForm1Window {
 public:
  /// Works on dialog, which must outlive the window.
  explicit TForm1Window(TForm1Dialog& dialog) : dialog_(dialog) {}
  TForm1Window(const TForm1Window&) = delete;
  TForm1Window& operator=(const TForm1Window&) = delete;
  ~TForm1Window();

  /// Shows the window and runs its messages until it closes (OK, Cancel, Escape, the close box);
  /// false when the window could not be created.
  bool Run();
  /// Starts the dialog and shows its window without running its messages (Run does this first);
  /// false when the window could not be created.
  bool Open();
  /// The window; nullptr before Open and after it closed.
  HWND Handle() const { return hwnd_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  bool Create();
  void CreateControls();
  void CreateTabControl();
  void ApplyDpi(int dpi);
  void Paint();
  LRESULT ControlColour(HDC dc, HWND control);
  void Command(int id, int code);
  void TabChanged();
  bool TabKey(const MSG& msg);
  void TakeShownTexts();
  void RefreshPage();
  void Ok();
  void Cancel();
  void Destroy();
  void ShowRefusal();

  TForm1Dialog& dialog_;
  HWND hwnd_ = nullptr;
  HWND tab_ = nullptr;
  HWND editC_ = nullptr;
  HWND memo_ = nullptr;
  std::array<TRowControls, LineRowCount + 1> rows_{};  // rows 1..10 (entry 0 unused)
  std::vector<Win32::Placed> placed_;
  int dpi_ = 96;
  HFONT font_ = nullptr;
  HBRUSH green_ = nullptr;
  HBRUSH memoBrush_ = nullptr;
  HBRUSH rowBrush_ = nullptr;
  bool refreshing_ = false;
  bool closed_ = false;
};
