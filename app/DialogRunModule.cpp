// The dialog run on Linux: the Qt dialog lives in a module beside the executable, so that only
// this run mode loads the toolkit.
#include "DialogRun.h"
#include "Form.h"
#include "Platform.h"

int RunDialogMode(TForm1& form) {
  if (!Platform::DisplayAvailable()) return 0;
  Platform::CallModuleEntry(form.ExeDir + Platform::DialogModuleName(), "TesuriDialogMain", &form);
  return 0;
}
