// The canonical name of an X server; see x_server_name.h.
#include "platform/backend/sdl/x_server_name.h"

#include <algorithm>

namespace platform {

std::string XServerName(std::string_view display) {
    const std::size_t colon = display.rfind(':');
    if (colon == std::string_view::npos) return std::string(display);
    std::string_view host = display.substr(0, colon);
    std::string_view number = display.substr(colon + 1);
    number = number.substr(0, number.find('.'));
    if (number.empty() || !std::all_of(number.begin(), number.end(),
                                       [](char digit) { return digit >= '0' && digit <= '9'; })) {
        return std::string(display);
    }
    // "[protocol/]host": the local socket is "unix/", "unix" or no host at all.
    if (host.starts_with("unix/")) host.remove_prefix(5);
    if (host == "unix") host = {};
    number.remove_prefix(std::min(number.find_first_not_of('0'), number.size() - 1));
    return std::string(host) + ":" + std::string(number);
}

}  // namespace platform
