// The dialog run on Windows: the Win32 line-set dialog, linked into the executable.
#include "DialogRun.h"
#include "LineSetWindow.h"

int RunDialogMode(TForm1& form) {
  try {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&icc);
    TForm1Dialog dialog(form);
    TForm1Window window(dialog);
    window.Run();
  } catch (...) {
    // Out of memory while building the window: the dialog ends without saving.
  }
  return 0;
}
