// Tokens that stand for pointers in a message's lParam. On the classic platform WM_CREATE,
// WM_SETTEXT and WM_GETTEXT carry a far pointer there; our LPARAM is 32 bits and pointers are 64,
// so the sender registers the pointer for the time of the call and passes a token instead.
//
// Leans on nothing. A token is only good while its PointerParameter lives; it is not meant for
// posted messages, which outlive the sender's frame.
#pragma once

#include "classic/types.h"

namespace platform {

class PointerParameter {
public:
    explicit PointerParameter(const void* pointer);
    ~PointerParameter();
    PointerParameter(const PointerParameter&) = delete;
    PointerParameter& operator=(const PointerParameter&) = delete;

    LPARAM Value() const { return token; }

private:
    LPARAM token;
};

// The pointer a token stands for; null for 0 or a token whose call has ended. WM_GETTEXT's buffer
// is writable; the caller knows from the message whether it may write.
void* PointerFromParameter(LPARAM value);

}  // namespace platform
