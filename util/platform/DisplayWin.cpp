// Whether a window can be shown on Windows: a desktop with at least one monitor.
#include "PlatformDisplay.h"
#include "WinDetail.h"

namespace Platform {

bool DisplayAvailable() { return ::GetSystemMetrics(SM_CMONITORS) > 0; }

}  // namespace Platform
