// A second start's request to the running instance: connect to its socket, send the raise line,
// close.
#pragma once

#include <string>

#include "platform/kernel/result.h"

namespace platform {

// Waits up to a second for a socket that is not there yet or not yet listening: the running
// instance may have taken the lock a moment ago and not bound its socket yet.
Status SendRaiseRequest(const std::string& socketPath);

}  // namespace platform
