// The text of a series of means: one value a line, or CSV with a header.
// Leans on the standard C library's formatting. Knows nothing of the engine or the options.
#pragma once

#include <span>
#include <string>

enum class SeriesFormat { PLAIN, CSV };

// Values with nine significant digits, enough to tell any two single-precision values apart.
std::string SeriesText(std::span<const float> series, SeriesFormat format);
