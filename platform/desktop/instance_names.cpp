// Lock and socket names per screen; see instance_names.h.
#include "platform/desktop/instance_names.h"

#include <cstdint>
#include <cstdio>

namespace platform {
namespace {

// A socket's whole path must fit about a hundred bytes, the runtime directory's included.
constexpr std::size_t LONGEST_SCREEN_PART = 40;

std::string ScreenPart(std::string_view screen) {
    if (screen.empty()) return {};
    std::string part;
    for (const char character : screen) part += character == '/' ? '_' : character;
    if (part.size() > LONGEST_SCREEN_PART) {
        std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
        for (const unsigned char byte : screen) hash = (hash ^ byte) * 1099511628211ull;
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
        part = hex;
    }
    return "-" + part;
}

}  // namespace

std::string LockFileName(std::string_view screen) {
    return "grelvian" + ScreenPart(screen) + ".lock";
}

std::string SocketFileName(std::string_view screen) {
    return "grelvian" + ScreenPart(screen) + ".sock";
}

}  // namespace platform
