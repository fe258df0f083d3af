// The line-set dialog's window: TForm1Window, the line-set dialog. It builds the controls, mirrors
// the dialog state of a TForm1Dialog and passes each user action to one of its operations.
#pragma once

#include <QDialog>
#include <array>

#include "DialogModel.h"

class QLineEdit;
class QTabBar;
class TFrame2;

/// The main form's window in the dialog run, at the stored position, fixed in size.
class TForm1Window : public QDialog {
  Q_OBJECT

 public:
  /// Starts the dialog on dialog (which must outlive the window) and builds its controls.
  explicit TForm1Window(TForm1Dialog& dialog, QWidget* parent = nullptr);
  /// Closes the form first when the window goes away without having been closed.
  ~TForm1Window() override;

  /// Cancel, Escape, the close box and the system menu: Cancel, then close.
  void reject() override;
  /// Every close ends here: the form closes (it never saves; OK has saved before).
  void done(int result) override;

 private:
  void BuildPanels();
  QWidget* BuildTabControl(QWidget* panel1);
  void BuildTabBar(QWidget* tabControl);
  void BuildLabels(QWidget* tabControl);
  void BuildMemo(QWidget* panel1);
  void BuildButtons(QWidget* panel2);
  void SetKeyboardOrder();
  void BindTabKeys();
  void StepTab(int step);
  void TakeShownTexts();
  void RefreshPage();
  void Ok();
  void ShowRefusal();
  void ShowSaveError();
  void ShowCloseNotice();

  TForm1Dialog& dialog_;
  QTabBar* tabBar_ = nullptr;
  QLineEdit* editC_ = nullptr;
  std::array<TFrame2*, LineRowCount + 1> frames_{};  // rows 1..10 (entry 0 unused)
  QWidget* button1_ = nullptr;
  QWidget* button2_ = nullptr;
};
