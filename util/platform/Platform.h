// The platform layer: every call into the operating system that Tesuri needs. Each concern is
// declared in a header of its own, included here, and defined once per platform in a source
// named after it (FilesPosix.cpp, FilesWin.cpp, ...); CMake picks the platform's sources, and
// Platform.cpp holds what both share. The seams for tests and fuzzing are in TestSeams.h.
#pragma once

#include "PlatformCodePage.h"
#include "PlatformConsole.h"
#include "PlatformDisplay.h"
#include "PlatformEscapeKey.h"
#include "PlatformFiles.h"
#include "PlatformMemory.h"
#include "PlatformProcess.h"
