// SIGTERM, SIGINT and SIGHUP as close requests: while an object of this class lives, each of
// them has onSignal called on a thread of the object's own, which hands the close to the main
// thread; the program then ends as Close ends it, tidying up as it goes (the raise socket). The
// signal handler itself only writes a byte to a pipe, which is all a handler may safely do.
// onSignal is given a function for the main thread to call once it has taken the request up;
// should that not come within half a second (the main loop is stuck), or the object still live
// seconds after it (the tidying up is), the thread ends the process at once (see abrupt_exit.h)
// with one line and status 128 + the signal's number.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

class CloseSignals {
    struct ConstructionKey {};

public:
    // Null when the pipe or the thread cannot be made; the signals then keep their old effect.
    using Answer = std::function<void()>;
    using OnSignal = std::function<void(Answer)>;
    static std::unique_ptr<CloseSignals> Install(OnSignal onSignal);

    CloseSignals(ConstructionKey, int readEnd, int writeEnd, OnSignal onSignal);
    // The signals' earlier handlers come back.
    ~CloseSignals();
    // From now on onSignal is not called (what it reaches is going away); a signal still counts
    // towards the time limit.
    void StopCalling();
    CloseSignals(const CloseSignals&) = delete;
    CloseSignals& operator=(const CloseSignals&) = delete;

private:
    void Watch();
    void NoteAnswered();

    int readEnd;
    int writeEnd;
    std::mutex callingLock;  // held while onSignal is called or taken away
    OnSignal onSignal;
    std::thread thread;  // last: it starts once everything it reads is in place
};

// On the main thread: WM_CLOSE to each of the program's windows that no other window owns, or,
// with none, the end of the message loop.
void CloseProgramWindows();

}  // namespace platform
