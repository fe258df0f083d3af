// The file and key helpers: thin guards around the platform layer that never throw.
#pragma once

#include <string>

/// True when a file (not a folder) of that name exists, links followed; false for an empty name.
bool FileThere(const std::u16string& name);
/// Deletes the file; false for an empty name or when the deletion fails. Never throws.
bool TryDeleteFile(const std::u16string& name);
/// True when the Escape key is held down at the moment of the call.
bool EscPressed();
