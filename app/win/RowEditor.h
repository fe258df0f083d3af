// The Win32 row editor: one function creates the seven controls of a row, others mirror a
// TFrame2Data into them, copy a user's change back and show a left number box as it is saved.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "NumberBoxes.h"
#include "RowEditorModel.h"
#include "Win32.h"

/// The seven controls of one row editor, left to right (Win32::RowColumn order).
using TRowControls = std::array<HWND, Win32::ColCount>;

/// Creates row r's controls (r = 1..10) on parent, in keyboard order, fills the three lists from
/// data and records each control's place (the row's frame at origin, in 96-DPI pixels) in placed.
TRowControls CreateRowEditor(HWND parent, int r, DialogLayout::Place frame, const TFrame2Data& data,
                             std::vector<Win32::Placed>& placed);
/// Shows data in the row's controls.
void ShowRow(const TRowControls& row, const TFrame2Data& data);
/// Lets each of the row's three lists open wide enough for its widest entry of data in font at
/// dpi, beside the list's scroll bar; the closed boxes keep their size.
void FitListWidths(const TRowControls& row, const TFrame2Data& data, HFONT font, int dpi);
/// Copies the control of column, which the user changed (notification code), into data.
void ReadRowControl(const TRowControls& row, int column, int code, TFrame2Data& data);
/// Copies the texts that the row's distance, chamfer and width boxes show into data.
void TakeShownTexts(const TRowControls& row, TFrame2Data& data);
/// True for a notification after which the width box may show another text than it reported:
/// its list closed (CBN_CLOSEUP, CBN_SELENDOK, CBN_SELENDCANCEL). The combo box changes its
/// field only after it has sent these, so its text is to be read once they are handled.
bool WidthListClosing(int code);
/// The number box of column that the cursor has left by notification code (EN_KILLFOCUS of a
/// distance or chamfer box, CBN_KILLFOCUS of the width box); nullopt for any other.
std::optional<TNumberBox> LeftBox(int column, int code);
/// The cursor has left the row's number box `box`: the text it shows is copied into data and
/// shown as the number it saves (TFrame2Data::BoxLeft); a text that does not read stays. The box
/// is written only when its text changes, and then sends its change notification.
void ShowLeftBox(const TRowControls& row, TNumberBox box, TFrame2Data& data);
/// Puts the cursor into the row's number box `box`, its text selected.
void FocusBox(const TRowControls& row, TNumberBox box);
