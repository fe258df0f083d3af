// The row editor's widget: TFrame2, one row editor of the line-set dialog. It mirrors one
// TFrame2Data; every user change is copied straight into that data, and a number box that the
// cursor leaves shows the number as it is saved.
#pragma once

#include <QWidget>

#include "NumberBoxes.h"
#include "RowEditorModel.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

/// One row editor: draw flag, distance, chamfer, paper flag, colour, line type and width.
class TFrame2 : public QWidget {
  Q_OBJECT

 public:
  /// Builds the controls over data, which must outlive the widget; objectName is "Frame2" + row.
  TFrame2(TFrame2Data& data, int row, QWidget* parent);

  /// Fills the three lists from the data's lists (after TFrame2Data::DataInit).
  void LoadLists();
  /// Shows the data's values in the controls, without echoing them back.
  void Refresh();
  /// The controls in keyboard order, left to right.
  QList<QWidget*> KeyboardOrder() const;
  /// Copies the texts the distance, chamfer and width boxes show into the data.
  void TakeShownTexts();
  /// Puts the cursor into the number box `box`, its text selected.
  void FocusBox(TNumberBox box);

 private:
  void Build();
  void Bind();
  QLineEdit* EditOf(TNumberBox box) const;
  void BoxLeft(TNumberBox box);

  TFrame2Data& data_;
  QCheckBox* CH1_ = nullptr;
  QLineEdit* Edit1_ = nullptr;
  QLineEdit* Edit2_ = nullptr;
  QCheckBox* CH2_ = nullptr;
  QComboBox* CB1_ = nullptr;
  QComboBox* CB2_ = nullptr;
  QComboBox* CB3_ = nullptr;
};
