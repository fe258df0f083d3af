// The platform layer: whether a window can be shown at all. Defined in DisplayPosix.cpp and
// DisplayWin.cpp.
#pragma once

namespace Platform {

/// True when a window can be shown: the toolkit is told to draw on a platform other than X11, a
/// Wayland display is named, or the X server named by DISPLAY answers a connection within two
/// seconds. False without any of these, or when that X server cannot be reached: the dialog
/// cannot open then.
bool DisplayAvailable();

}  // namespace Platform
