// Monitors and DPI for the Win32 dialog: where the window opens, the DPI it is shown at, and its
// outer size for a client size at that DPI. The per-monitor calls of newer Windows are looked up
// at run time, so that the program also starts where they are missing.
#pragma once

#include "Win32.h"

/// Top left corner of a window of the given 96-DPI client size and style stored at (left, top):
/// that point when the window would show on some monitor, else a place that centres the window,
/// at the size it takes at the primary monitor's scale, in that monitor's work area (a stored
/// place on a screen that is gone).
POINT WindowOrigin(int left, int top, int clientWidth, int clientHeight, DWORD style);
/// The DPI of a monitor: 96 at 100 % scaling; the system's DPI where Windows cannot tell.
int MonitorDpi(HMONITOR monitor);
/// Width of a vertical scroll bar at dpi, in pixels.
int ScrollBarWidth(int dpi);
/// The DPI the window is shown at: 96 at 100 % scaling, 120 at 125 %, 144 at 150 %.
int WindowDpi(HWND hwnd);
/// Resizes the window (style, no menu) so that its client area is width x height pixels at dpi.
void SetClientSize(HWND hwnd, int width, int height, DWORD style, int dpi);
