// The steps a headless test plays while the program waits for input: code to run, input events
// to deliver, and stretches of virtual time to let pass. Steps are taken in order, one each time
// the program would otherwise sleep.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "platform/window/display.h"

namespace platform::headless {

struct RunCode {
    std::function<void()> code;
};

// Events are made when the step is reached, so that they can depend on the windows of that moment.
struct SendInput {
    std::function<std::vector<InputEvent>()> make;
};

struct LetTimePass {
    std::uint32_t milliseconds = 0;
};

using ScriptStep = std::variant<RunCode, SendInput, LetTimePass>;

class InputScript {
public:
    void Add(ScriptStep step) { steps.push_back(std::move(step)); }
    std::optional<ScriptStep> TakeNext() {
        if (steps.empty()) return std::nullopt;
        ScriptStep next = std::move(steps.front());
        steps.pop_front();
        return next;
    }
    bool Empty() const { return steps.empty(); }
    int Size() const { return static_cast<int>(steps.size()); }
    void Clear() { steps.clear(); }

private:
    std::deque<ScriptStep> steps;
};

}  // namespace platform::headless
