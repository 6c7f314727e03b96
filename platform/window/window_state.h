// The window system's state, concern by concern: each file that owns a concern (the queue, the
// timers, the classes, focus and capture...) keeps its state in one ResettableState of its own,
// private to that file. ResetWindowSystem returns every one of them to a fresh program's state
// without naming any, so that a new concern cannot be forgotten there.
//
// What must outlive a reset stays outside: the window table (a handle from before a reset stays
// stale), the names of timers and in-flight pointers (unique for the life of the process), the
// built-in class sets the hosts installed, and the display.
#pragma once

namespace platform {

class ResettableStateBase {
public:
    ResettableStateBase(const ResettableStateBase&) = delete;
    ResettableStateBase& operator=(const ResettableStateBase&) = delete;

protected:
    ResettableStateBase();
    ~ResettableStateBase();

private:
    friend void ResetWindowState();
    virtual void Reset() = 0;
};

template <class State>
class ResettableState final : public ResettableStateBase {
public:
    State& operator*() { return state; }
    State* operator->() { return &state; }

private:
    void Reset() override { state = State{}; }
    State state{};
};

// Every ResettableState back to its first value.
void ResetWindowState();

}  // namespace platform
