// The result of a platform operation that can fail for a reason worth telling: a value, or the
// precise reason there is none ("PNG file could not be opened for writing: ...", "/run/user/1000
// is open to other users"). Holds no exception and asserts when a caller takes a value that is
// not there. Result<void>, or Status, is success or a reason alone. The
// rasteriser, the start-up code and the picture checks all use this one type.
#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace platform {

template <class T>
class Result {
public:
    static Result Success(T value) { return Result(std::move(value), {}); }
    static Result Failure(std::string reason) {
        assert(!reason.empty() && "a failure needs its reason");
        return Result(std::nullopt, std::move(reason));
    }

    bool Ok() const { return value.has_value(); }
    explicit operator bool() const { return Ok(); }
    T& Value() {
        assert(value && "taking the value of a failed result");
        return *value;
    }
    const T& Value() const {
        assert(value && "taking the value of a failed result");
        return *value;
    }
    const T& operator*() const { return Value(); }
    const T* operator->() const { return &Value(); }
    // Empty on success.
    const std::string& Reason() const { return reason; }

private:
    Result(std::optional<T> value, std::string reason)
        : value(std::move(value)), reason(std::move(reason)) {}
    std::optional<T> value;
    std::string reason;
};

template <>
class Result<void> {
public:
    static Result Success() { return Result({}); }
    static Result Failure(std::string reason) {
        assert(!reason.empty() && "a failure needs its reason");
        return Result(std::move(reason));
    }

    bool Ok() const { return reason.empty(); }
    explicit operator bool() const { return Ok(); }
    const std::string& Reason() const { return reason; }

private:
    explicit Result(std::string reason) : reason(std::move(reason)) {}
    std::string reason;
};

// For steps that give nothing but success or a reason.
using Status = Result<void>;

}  // namespace platform
