// Reading and answering the text messages of self-storing controls; see message_text.h.
#include "platform/window/message_text.h"

#include <algorithm>
#include <cstring>

#include "classic/user.h"
#include "platform/window/pointer_parameters.h"

namespace platform {

std::string CreationText(LPARAM lParam) {
    const auto* create = static_cast<const CREATESTRUCT*>(PointerFromParameter(lParam));
    // Both the structure and the name in it may be null, and a std::string must not be built from
    // a null pointer.
    return create && create->lpszName ? std::string(create->lpszName) : std::string();
}

std::string SetTextArgument(LPARAM lParam) {
    const auto* text = static_cast<const char*>(PointerFromParameter(lParam));
    return text ? std::string(text) : std::string();
}

LRESULT CopyTextToGetText(WPARAM count, LPARAM lParam, std::string_view text) {
    auto* buffer = static_cast<char*>(PointerFromParameter(lParam));
    if (!buffer || count == 0) return 0;
    // count includes the terminating zero and is at least 1 here, so the subtraction cannot wrap.
    // With count 4 and the text "Hello", 3 characters are copied and buffer[3] gets the zero.
    const std::size_t copied = std::min<std::size_t>(text.size(), count - 1u);
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = '\0';
    return static_cast<LRESULT>(copied);
}

}  // namespace platform
