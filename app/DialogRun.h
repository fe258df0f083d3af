// The dialog run's seam: one implementation per platform, chosen by CMake (the Qt module on
// Linux, DialogRunModule.cpp; the Win32 window linked into the executable, win/DialogRunWin.cpp).
#pragma once

class TForm1;

/// Run mode 0: shows the line-set dialog on form (start-up done) until it closes; OK saves the
/// settings. Start-up has read the exchange file, which this mode never rewrites. Returns the
/// program's exit status, 0; without a display or without the dialog it ends at once, saving
/// nothing.
int RunDialogMode(TForm1& form);
