// Formatting through to_chars where the standard library has it for floating point (the native
// builds'), since it is several times faster than snprintf, which a large CSV notices; through
// snprintf elsewhere (the web build's). Both round exactly, and to_chars with a precision is
// defined to give what printf gives with it in the C locale, so every build writes the same text.
#include "tools/charts/number_text.h"

#include <charconv>
#include <cstdio>

namespace {

#if defined(__cpp_lib_to_chars)
std::string Formatted(double value, std::chars_format form, int precision) {
    char text[400];  // the longest "%.*f" a chart asks for, with 309 digits before the point
    const auto written = std::to_chars(text, text + sizeof text, value, form, precision);
    return std::string(text, written.ptr);
}

}  // namespace

std::string SignificantText(double value, int digits) {
    return Formatted(value, std::chars_format::general, digits);
}

std::string FixedText(double value, int decimals) {
    return Formatted(value, std::chars_format::fixed, decimals);
}
#else
std::string Formatted(const char* format, double value, int precision) {
    char text[400];
    const int length = std::snprintf(text, sizeof text, format, precision, value);
    return std::string(text, static_cast<std::size_t>(length));
}

}  // namespace

std::string SignificantText(double value, int digits) { return Formatted("%.*g", value, digits); }

std::string FixedText(double value, int decimals) { return Formatted("%.*f", value, decimals); }
#endif
