// The line-set dialog's side of TForm1: the state of the controls that all twenty tabs share,
// and the transfers and events between those controls and the form's line sets.
// Toolkit-free: the window in app/ui/ mirrors Ctl and calls these operations.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Form.h"
#include "NumberBoxes.h"
#include "Platform.h"
#include "RowEditorModel.h"

/// The dialog's controls that all twenty tabs share.
struct TDialogControls {
  int32_t TabIndex = 0;  ///< selected tab, 0..19; tab i shows line set i + 1
  std::u16string EditC;  ///< the set's comment
  std::array<TFrame2Data, LineRowCount + 1> Frame2{};  ///< row editors 1..10 (entry 0 unused)
};

/// A number box whose text did not read at OK: where it is, and the message that says why.
struct TBoxRefusal {
  TBoxPlace place;
  std::u16string message;
};

/// What OK (Button1Click) came to.
enum class TOkResult {
  Closed,      ///< every box read, the settings were saved and the form closed (or was already)
  Refused,     ///< a box did not read: nothing saved, its set shown, Refusal() says which and why
  SaveFailed,  ///< the settings file could not be written: SaveError() says why
};

/// The dialog run of a form whose start-up is done: its controls and event handlers.
class TForm1Dialog {
 public:
  /// Works on form, which must outlive the dialog.
  explicit TForm1Dialog(TForm1& form) : Form(form) {}

  TForm1& Form;
  TDialogControls Ctl;

  /// Dialog start: DataInit on row editors 1..10 in order, tab LinN - 1 selected without a
  /// tab event, set LinN shown.
  void DialogShow();
  /// Copies the controls into line set n (1..20; any other n does nothing). A number box whose
  /// text reads (ReadLengthBox, ReadWidthBox) stores its value and forgets any text remembered
  /// for it; one whose text does not read leaves the set's value as it was, and its text is
  /// remembered for that set, row and box. A list without a selection gives -1.
  void GetTabData(int32_t n);
  /// Shows line set n (1..20; any other n does nothing) in the controls; a number box with a
  /// remembered text shows that text instead of the stored value. A list position outside its
  /// list leaves that list without a selection.
  void SetTabData(int32_t n);
  /// The user is about to leave the selected tab: its page is stored in its set.
  void TabControl1Changing();
  /// The user has selected tab Ctl.TabIndex: its set is shown.
  void TabControl1Change();
  /// A user's change to tab index (0..19; any other index does nothing): Changing, the new
  /// index, Change.
  void SelectTab(int32_t index);
  /// Ctrl+Tab (step 1) and Ctrl+Shift+Tab (step -1): SelectTab of the tab step places on from
  /// the selected one, wrapping around (after tab 20 comes tab 1, before tab 1 tab 20).
  void StepTab(int32_t step);
  /// OK, pressed with the window at left, top (screen pixels): the shown page is stored and
  /// every number box of every set is checked. When one does not read, nothing is saved: the
  /// first box with a remembered text (on the shown set first, then sets 1..20, rows 1..10,
  /// distance, chamfer, width) has its set shown and is named by Refusal(). Otherwise the shown
  /// set becomes LinN, the position goes to Fmx, Fmy, and the settings file is saved; when that
  /// fails, the window must stay open: the file is as it was and SaveError() says which file and
  /// why, for another OK or Cancel. A save that succeeds brings the per-set batch files up to date
  /// where there are any (RefreshSetBatchFiles; CloseNotice() says what failed) and closes the
  /// form (FormClose). OKflag records whether the dialog was left with OK. Once the form is
  /// closed, does nothing.
  TOkResult Button1Click(int32_t left, int32_t top);
  /// Cancel: OKflag is cleared, every remembered text is forgotten, and the message of a refused
  /// OK or of a failed save with it. The caller closes the window.
  void Button2Click();
  /// The window is about to close, by whatever means: the drawing context is freed. Never saves;
  /// only the first call has an effect.
  void FormClose();
  /// FormClose has closed the form.
  bool Closed() const { return closed_; }
  /// The message of the last save that failed (Japanese, several lines); empty otherwise.
  const std::u16string& SaveError() const { return saveError_; }
  /// After an OK that saved and closed: why the per-set batch files beside the executable could
  /// not all be brought up to date (the settings are saved; Japanese, several lines), for a box
  /// the front-end shows before it closes; empty when they were, or when there are none.
  const std::u16string& CloseNotice() const { return closeNotice_; }
  /// The box that kept the last OK from saving, and the message (Japanese, lines separated by
  /// LF) for it; nullopt when the last OK was not refused.
  const std::optional<TBoxRefusal>& Refusal() const { return refusal_; }
  /// The typed texts that did not read, by set, row and box; each is shown again with its set.
  const std::map<TBoxPlace, std::u16string>& RefusedTexts() const { return refused_; }

 private:
  using TRefusedTexts = std::map<TBoxPlace, std::u16string>;
  static void ReadRow(int32_t set, int32_t r, const TFrame2Data& f, TLineRow& row,
                      TRefusedTexts& refused);
  void ShowRow(int32_t set, int32_t r, const TLineRow& row, TFrame2Data& f) const;
  std::optional<TBoxPlace> FirstRefusedBox() const;
  // When a box has a remembered text: names the first in Refusal(), shows its set, true.
  bool RefuseFirstBox(int32_t shown);
  // The position and every set to the settings file; false, with SaveError(), when it fails.
  bool Save(int32_t left, int32_t top);

  bool closed_ = false;
  std::u16string saveError_;
  std::u16string closeNotice_;
  TRefusedTexts refused_;
  std::optional<TBoxRefusal> refusal_;
};

/// The message shown when the settings file could not be saved: the file's path, the reason and
/// what the user can do, in Japanese, lines separated by LF.
std::u16string SaveFailureMessage(std::u16string_view file, Platform::ReplaceFailure why);
