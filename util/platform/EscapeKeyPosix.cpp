// The Escape key on POSIX systems: Linux has no asynchronous key state for a process without a
// window, so the key never counts as down; only the test hook (TestSeams.h) answers otherwise.
#include "PlatformNative.h"

namespace Platform {

bool Native::EscapeDown() { return false; }

}  // namespace Platform
