// The result of a rasteriser operation that can fail for a reason worth telling: a value, or the
// precise reason there is none ("PNG file could not be opened for writing: ..."). Holds no
// exception and asserts when a caller takes a value that is not there.
#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace platform {

template <class T>
class RasterResult {
public:
    static RasterResult Success(T value) { return RasterResult(std::move(value), {}); }
    static RasterResult Failure(std::string reason) { return RasterResult(std::nullopt, std::move(reason)); }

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
    // Empty on success.
    const std::string& Reason() const { return reason; }

private:
    RasterResult(std::optional<T> value, std::string reason) : value(std::move(value)), reason(std::move(reason)) {}
    std::optional<T> value;
    std::string reason;
};

template <>
class RasterResult<void> {
public:
    static RasterResult Success() { return RasterResult({}); }
    static RasterResult Failure(std::string reason) {
        assert(!reason.empty() && "a failure needs its reason");
        return RasterResult(std::move(reason));
    }

    bool Ok() const { return reason.empty(); }
    explicit operator bool() const { return Ok(); }
    const std::string& Reason() const { return reason; }

private:
    explicit RasterResult(std::string reason) : reason(std::move(reason)) {}
    std::string reason;
};

using RasterStatus = RasterResult<void>;

}  // namespace platform
