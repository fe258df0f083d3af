// The row editor's model: the state of one row editor (TFrame2) of the line-set dialog and its
// three lists. Toolkit-free: the widget in app/ui/ only mirrors these values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "NumberBoxes.h"

/// A drop-down list without a typing field: its entries and the selected position.
struct TListState {
  std::vector<std::u16string> Items;
  int32_t ItemIndex = -1;  ///< selected position; -1 = nothing selected
};

/// A combo box with a typing field: its suggestions and the text in its field.
struct TComboTextState {
  std::vector<std::u16string> Items;
  std::u16string Text;
};

/// The controls of one row editor, left to right.
struct TFrame2Data {
  bool CH1 = false;      ///< draw flag
  std::u16string Edit1;  ///< distance, as typed
  std::u16string Edit2;  ///< chamfer amount, as typed
  bool CH2 = false;      ///< paper-millimetre flag
  TListState CB1;        ///< colour list
  TListState CB2;        ///< line-type list
  TComboTextState CB3;   ///< width suggestions and the width as typed

  /// Fills the three lists and resets the controls: boxes cleared, both edits "0.0", colour
  /// and line type at position 0, width "-1".
  void DataInit();
  /// The text of number box `box` as typed: Edit1, Edit2 or CB3.Text.
  std::u16string& TypedText(TNumberBox box);
  const std::u16string& TypedText(TNumberBox box) const;
  /// The cursor has left number box `box`: its text becomes the number as it is saved
  /// (ShownLengthText, ShownWidthText: "－１２．５" becomes "-12.5", an empty box "0" or "-1"); a
  /// text that does not read stays as typed.
  void BoxLeft(TNumberBox box);
};

/// Selects position idx of list; a position outside the list leaves it without a selection.
void SelectListPosition(TListState& list, int32_t idx);

/// The colour list, 266 entries; the position is what a row stores as its colour.
const std::vector<std::u16string>& ColorListTexts();
/// The line-type list, 51 entries; the position is what a row stores as its line type.
const std::vector<std::u16string>& LtpListTexts();
/// The 26 width suggestions, in list order (some of them twice).
const std::vector<std::u16string>& WidthListTexts();
