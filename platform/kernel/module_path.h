// Where the program believes its executable lives. GetModuleFileName reports it in classic form;
// tests move it into a temporary directory so that the files the program looks for beside its
// executable can be provided there.
#pragma once

#include <string>

namespace platform {

// The executable's POSIX path: the one set for testing, else the real one from /proc/self/exe;
// empty when it cannot be read.
std::string ModulePosixPath();

// Pretends the executable is at posixPath; an empty path restores the real one.
void SetModulePathForTesting(std::string posixPath);

}  // namespace platform
