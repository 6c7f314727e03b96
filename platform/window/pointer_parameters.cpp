// Registry of the pointers that messages in flight stand for (see pointer_parameters.h). Calls
// nest (a WM_CREATE handler sets a child's text), so registrations form a small stack.
#include "platform/window/pointer_parameters.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace platform {
namespace {

struct Registration {
    LPARAM token;
    const void* pointer;
};

std::vector<Registration> inFlight;
LPARAM lastToken = 0;

LPARAM NextToken() {
    // Positive and never 0, so that a token cannot pass for "no pointer".
    lastToken = lastToken >= 0x7FFFFFFF ? 1 : lastToken + 1;
    return lastToken;
}

}  // namespace

PointerParameter::PointerParameter(const void* pointer) : token(pointer ? NextToken() : 0) {
    if (pointer) inFlight.push_back({token, pointer});
}

PointerParameter::~PointerParameter() {
    if (token == 0) return;
    const auto found =
        std::find_if(inFlight.begin(), inFlight.end(),
                     [this](const Registration& entry) { return entry.token == token; });
    if (found != inFlight.end()) inFlight.erase(found);
}

void* PointerFromParameter(LPARAM value) {
    if (value == 0) return nullptr;
    for (const Registration& entry : inFlight) {
        // The registry hands back what the sender lent; whether it may be written is the message's
        // rule.
        if (entry.token == value) return const_cast<void*>(entry.pointer);
    }
    return nullptr;
}

void ClearPointerParameters() { inFlight.clear(); }

}  // namespace platform
