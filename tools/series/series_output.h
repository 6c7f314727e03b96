// Printing a series of means: one value a line, or CSV with a header.
// Leans on the standard C library's formatting. Knows nothing of the engine or the options.
#pragma once

#include <cstdio>
#include <span>

enum class SeriesFormat { PLAIN, CSV };

// Values with nine significant digits, enough to tell any two single-precision values apart.
void WriteSeries(std::FILE* out, std::span<const float> series, SeriesFormat format);
