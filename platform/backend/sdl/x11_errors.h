// Where the X errors of the process go while the SDL display lives: never to Xlib's default
// handlers, which end the process with exit() (whose exit-time destruction can hang inside Xlib's
// error path). A request that may fail for reasons outside the program (the keyboard focus, the
// stacking, a property of another client's window) is sent under an X11ErrorTrap, which keeps its
// failure for the caller to handle. Any other error is said in one line on stderr: X leaves the
// connection intact and the failed request without effect, so the program carries on. A lost
// connection ends the process at once (see abrupt_exit.h).
//
// Xlib's handlers are plain functions of the whole process, so one X11Errors exists at a time and
// they reach it through the one pointer Xlib leaves us no other place for. Leans on Xlib only;
// knows nothing of SDL or of the program's windows beyond their X ids.
#pragma once

#include <mutex>
#include <optional>
#include <set>
#include <vector>

struct _XDisplay;

namespace platform {

class X11ErrorTrap;

class X11Errors {
public:
    // Puts our handlers in place for the process; before SDL starts, so that SDL keeps ours as
    // the one it hands on to and puts back when it ends.
    X11Errors();
    // Puts back the handlers found before.
    ~X11Errors();
    X11Errors(const X11Errors&) = delete;
    X11Errors& operator=(const X11Errors&) = delete;

    // Ours again in place of one SDL put in front of them when it started (its own handler, which
    // hands errors on to Xlib's default); errors then come to us directly.
    void TakeOverFromSdl();
    // A window of ours: an error saying that it is gone (another client destroyed it) is expected
    // and said nowhere, since the display reports the loss as a close.
    void Adopt(unsigned long window);
    // Another client destroyed a window of ours: from now on no error is said, since what SDL
    // tears down for the window fails in ways of no consequence.
    void NoteWindowLost();

private:
    friend class X11ErrorTrap;
    friend struct X11ErrorHandlers;  // Xlib's entry points, in the source file
    struct Trap {
        const X11ErrorTrap* owner;
        _XDisplay* display;
        unsigned long firstRequest;
        std::optional<unsigned char> error;
    };

    // Whether an error (of the request numbered serial, about resource) was expected: a trap's,
    // or about a window of ours that is gone. A trap's is kept in it.
    bool Expected(_XDisplay* display, unsigned long serial, unsigned char code,
                  unsigned long resource);

    std::mutex lock;  // Xlib calls the handler on whichever thread reads a connection
    std::set<unsigned long> ourWindows;
    bool windowLost = false;
    std::vector<Trap> traps;  // innermost last
    // As a plain function pointer: Xlib's error event type cannot be declared here.
    using AnyHandler = void (*)();
    AnyHandler previousErrorHandler = nullptr;
    AnyHandler previousConnectionHandler = nullptr;
};

// While it lives, the errors of the requests sent on display from its making on are caught here
// rather than said: for requests that may fail for reasons outside the program. Traps nest; an
// error goes to the innermost one its request falls in.
class X11ErrorTrap {
public:
    X11ErrorTrap(X11Errors& errors, _XDisplay* display);
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    // Waits for the server to carry out the requests sent so far (one round trip) and tells the
    // error code of the first that failed; nothing when none did.
    std::optional<unsigned char> Failure();

private:
    X11Errors& errors;
    _XDisplay* display;
    unsigned long syncedBefore = 0;  // requests before this one are known carried out
};

}  // namespace platform
