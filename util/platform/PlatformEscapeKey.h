// The platform layer: the state of the Escape key, answered by the test hook of TestSeams.h
// when one is set (Platform.cpp), else by EscapeKeyPosix.cpp or EscapeKeyWin.cpp.
#pragma once

namespace Platform {

/// True when the Escape key is down at this moment.
bool EscapeDown();

}  // namespace Platform
