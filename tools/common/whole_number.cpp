// The digits-only rule of whole_number.h.
#include "tools/common/whole_number.h"

namespace tools {

namespace {

// The longest text the program's edit box reads; longer texts are refused, not cut.
constexpr std::size_t LONGEST_NUMBER = 8;

}  // namespace

std::optional<long> ReadWholeNumber(std::string_view text) {
    if (text.empty() || text.size() > LONGEST_NUMBER) return std::nullopt;
    long value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9') return std::nullopt;
        value = value * 10 + (digit - '0');
    }
    return value;
}

}  // namespace tools
