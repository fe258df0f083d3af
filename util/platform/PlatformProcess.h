// The platform layer: the running program: its own path, its arguments, and the module it
// loads. Defined in ProcessPosix.cpp and ProcessWin.cpp.
#pragma once

#include <string>
#include <vector>

namespace Platform {

/// Full path of the running executable; empty when it cannot be found.
std::u16string ExePath();
/// The program's arguments, argv[0] first, as UTF-8. On Windows they come from the wide command
/// line, so that names in any script survive; elsewhere they are argv as given.
std::vector<std::string> Utf8Arguments(int argc, char** argv);
/// Loads the shared library at path and calls its function `entry`, of type int(void*), with
/// arg. Returns the function's result, or -1 when the library or the function is missing.
int CallModuleEntry(const std::u16string& path, const char* entry, void* arg);
/// File name of the dialog module that lies beside the executable.
std::u16string DialogModuleName();

}  // namespace Platform
