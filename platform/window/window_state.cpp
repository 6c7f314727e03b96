// The list of every ResettableState; see window_state.h.
#include "platform/window/window_state.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

// Made on first use, so that states of files initialised earlier find it there.
std::vector<ResettableStateBase*>& Registered() {
    static std::vector<ResettableStateBase*> states;
    return states;
}

}  // namespace

ResettableStateBase::ResettableStateBase() { Registered().push_back(this); }

ResettableStateBase::~ResettableStateBase() { std::erase(Registered(), this); }

void ResetWindowState() {
    for (ResettableStateBase* state : Registered()) state->Reset();
}

}  // namespace platform
