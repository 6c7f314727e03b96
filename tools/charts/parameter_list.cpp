// Reading the lists of parameter_list.h.
#include "tools/charts/parameter_list.h"

#include <algorithm>

#include "tools/common/whole_number.h"

namespace {

// Both limits are inclusive, and they are checked on the number as read, before the cast, so the
// cast only ever sees a value between low and high.
std::optional<int> ReadValue(std::string_view text, int low, int high) {
    const auto value = tools::ReadWholeNumber(text);
    if (!value || *value < low || *value > high) return std::nullopt;
    return static_cast<int>(*value);
}

// One item between commas: N, A-B or A-B:S.
bool AppendItem(std::string_view item, int low, int high, std::vector<int>& values) {
    const std::size_t dash = item.find('-');
    // An item without a dash is one number. A step is looked for only after a dash, so "30:5"
    // reaches the whole-number reader with its colon and is refused.
    if (dash == std::string_view::npos) {
        const auto value = ReadValue(item, low, high);
        if (!value) return false;
        values.push_back(*value);
        return true;
    }
    std::string_view end = item.substr(dash + 1);
    long step = 1;
    if (const std::size_t colon = end.find(':'); colon != std::string_view::npos) {
        const auto readStep = tools::ReadWholeNumber(end.substr(colon + 1));
        if (!readStep || *readStep == 0) return false;
        step = *readStep;
        end = end.substr(0, colon);
    }
    const auto first = ReadValue(item.substr(0, dash), low, high);
    const auto last = ReadValue(end, low, high);
    if (!first || !last || *first > *last) return false;
    // The last value is included only when the step lands on it: "10-20:5" gives 10, 15, 20, but
    // "0-99:10" ends at 90.
    for (long value = *first; value <= *last; value += step)
        values.push_back(static_cast<int>(value));
    return true;
}

}  // namespace

std::optional<std::vector<int>> ReadParameterList(std::string_view text, int low, int high) {
    std::vector<int> values;
    for (;;) {
        const std::size_t comma = text.find(',');
        if (!AppendItem(text.substr(0, comma), low, high, values)) return std::nullopt;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    // Duplicates are looked for in a sorted copy, where equal values are neighbours, so that
    // values keeps the written order for the caller. "0-20:10,10" gives 0, 10, 20, 10 and is
    // refused.
    std::vector<int> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return std::nullopt;
    return values;
}
