// MulDiv: a scaled product with a 64-bit intermediate, as the chart uses it to place ticks.
// Rounds to the nearest integer, halves away from zero; -1 for a zero denominator or a result
// outside 32 bits (so a true result of -1 cannot be told from the failure, as on the classic
// platform).
#include <cstdint>
#include <limits>

#include "classic/kernel.h"

LONG MulDiv(LONG number, LONG numerator, LONG denominator) {
    if (denominator == 0) return -1;
    // Every magnitude here fits: |product| <= 2^62 and |denominator| <= 2^31.
    const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    const std::int64_t magnitude = product < 0 ? -product : product;
    const std::int64_t divisor = denominator < 0 ? -static_cast<std::int64_t>(denominator)
                                                 : static_cast<std::int64_t>(denominator);
    std::int64_t quotient = magnitude / divisor;
    if (2 * (magnitude % divisor) >= divisor) ++quotient;
    const bool negative = (product < 0) != (denominator < 0);
    const std::int64_t result = negative ? -quotient : quotient;
    if (result < std::numeric_limits<LONG>::min() || result > std::numeric_limits<LONG>::max()) {
        return -1;
    }
    return static_cast<LONG>(result);
}
