// Formatting through snprintf, whose %g and %f round exactly.
#include "tools/charts/number_text.h"

#include <cstdio>

std::string SignificantText(double value, int digits) {
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%.*g", digits, value);
    return std::string(text, static_cast<std::size_t>(length));
}

std::string FixedText(double value, int decimals) {
    char text[400];
    const int length = std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return std::string(text, static_cast<std::size_t>(length));
}
