// Registry of the pointers that messages in flight stand for (see pointer_parameters.h). Calls
// nest (a WM_CREATE handler sets a child's text), so registrations form a small stack.
#include "platform/window/pointer_parameters.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/window/serial_numbers.h"
#include "platform/window/window_state.h"

namespace platform {
namespace {

struct Registration {
    LPARAM token;
    const void* pointer;
};

// The pointers that messages being sent stand for, innermost last.
struct InFlight {
    std::vector<Registration> inFlight;
};
ResettableState<InFlight> registry;
// Never 0, so that a token cannot pass for "no pointer".
SerialNumbers tokens;

}  // namespace

PointerParameter::PointerParameter(const void* pointer) : token(pointer ? tokens.Next() : 0) {
    if (pointer) registry->inFlight.push_back({token, pointer});
}

PointerParameter::~PointerParameter() {
    if (token == 0) return;
    const auto found =
        std::find_if(registry->inFlight.begin(), registry->inFlight.end(),
                     [this](const Registration& entry) { return entry.token == token; });
    if (found != registry->inFlight.end()) registry->inFlight.erase(found);
}

void* PointerFromParameter(LPARAM value) {
    if (value == 0) return nullptr;
    for (const Registration& entry : registry->inFlight) {
        // The registry hands back what the sender lent; whether it may be written is the message's
        // rule.
        if (entry.token == value) return const_cast<void*>(entry.pointer);
    }
    return nullptr;
}

}  // namespace platform
