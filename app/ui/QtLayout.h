// The dialog's 96-DPI places and colours as the toolkit's rectangles and colours.
#pragma once

#include <QColor>
#include <QRect>

#include "DialogLayout.h"

inline QRect ToQRect(DialogLayout::Place p) { return {p.left, p.top, p.width, p.height}; }

inline QColor ToQColor(DialogLayout::Rgb c) { return {c.r, c.g, c.b}; }
