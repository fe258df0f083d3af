// What each platform's own sources answer for the part of the platform layer that Platform.cpp
// shares: the file functions on the disk, without the memory files of TestSeams.h, and the
// Escape key's own state, without the test hook.
#pragma once

#include <string>
#include <string_view>

#include "PlatformFiles.h"

namespace Platform::Native {

/// FileExists on the disk, for a name that is not empty.
bool FileExists(const std::u16string& name);
/// InspectPath on the disk, for a name that is not empty.
PathKind InspectPath(const std::u16string& name);
/// StandardStreamOf on the disk, for a name that is not empty.
int StandardStreamOf(const std::u16string& name);
/// WriteToStream on the disk, for a name that is not empty.
bool WriteToStream(const std::u16string& name, std::string_view data);
/// RemoveFile on the disk, for a name that is not empty.
bool RemoveFile(const std::u16string& name);
/// ReplaceFileAtomically on the disk (an empty name fails there as Other).
bool ReplaceFileAtomically(const std::u16string& name, const ContentSource& content,
                           ReplaceFailure* why);
/// True when the Escape key is down at this moment, as the system tells it.
bool EscapeDown();

}  // namespace Platform::Native
