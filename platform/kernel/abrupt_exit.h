// Ending the process at once, when carrying on is impossible (the display's connection is gone,
// and every call that would tidy up through it could hang): files that must not outlive the
// process are removed, one line goes to stderr, and the process exits without running any
// destructor. Knows nothing of what the files are or why the end came.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// path is removed by ExitAbruptly, until ForgetOnAbruptExit(path).
void RemoveOnAbruptExit(const std::string& path);
void ForgetOnAbruptExit(const std::string& path);

// Removes the files, writes "<program name>: <reason>" and a newline to stderr, and _exit()s.
[[noreturn]] void ExitAbruptly(int status, std::string_view reason);

}  // namespace platform
