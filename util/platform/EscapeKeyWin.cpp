// The Escape key on Windows: its asynchronous state, which a run without a window can read too.
#include "PlatformNative.h"
#include "WinDetail.h"

namespace Platform {

bool Native::EscapeDown() { return (::GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0; }

}  // namespace Platform
