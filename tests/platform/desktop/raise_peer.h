// For the instance tests: a peer of the raise listener that sends its bytes and then waits for the
// listener to hang up, so that the test knows the listener is done with them.
#pragma once

#include <string>

namespace platform {

// Whether the connection was made and the listener hung up on it.
bool SendAndWaitForHangUp(const std::string& socketPath, const std::string& bytes);

}  // namespace platform
