// What a second instance may say to the running one: one fixed line asking it to bring its
// window to the top. Anything else is not a request and is ignored.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

constexpr std::string_view RAISE_REQUEST = "raise\n";
// The running instance reads no more than this from a connection, and waits no longer.
constexpr std::size_t LONGEST_REQUEST = 16;
constexpr int REQUEST_TIMEOUT_MS = 500;

// The names without a screen (see instance_names.h).
constexpr const char* LOCK_FILE_NAME = "grelvian.lock";
constexpr const char* SOCKET_FILE_NAME = "grelvian.sock";

}  // namespace platform
