// The result of a start-up step that can fail for a reason worth telling: a value, or the precise
// reason there is none ("/run/user/1000 is open to other users"). Holds no exception and asserts
// when a caller takes a value that is not there.
#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace platform {

template <class T>
class StartupResult {
public:
    static StartupResult Success(T value) { return StartupResult(std::move(value), {}); }
    static StartupResult Failure(std::string reason) {
        assert(!reason.empty() && "a failure needs its reason");
        return StartupResult(std::nullopt, std::move(reason));
    }

    bool Ok() const { return value.has_value(); }
    T& Value() {
        assert(value && "taking the value of a failed result");
        return *value;
    }
    const T& Value() const {
        assert(value && "taking the value of a failed result");
        return *value;
    }
    // Empty on success.
    const std::string& Reason() const { return reason; }

private:
    StartupResult(std::optional<T> value, std::string reason) : value(std::move(value)), reason(std::move(reason)) {}
    std::optional<T> value;
    std::string reason;
};

// For steps that give nothing but success.
struct Done {};

}  // namespace platform
