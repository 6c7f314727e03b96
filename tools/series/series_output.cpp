// The text of a series of means.
#include "tools/series/series_output.h"

#include <cstdio>

// Formats values in order into one string; an empty series yields just the CSV header, or nothing
// in plain form.
std::string SeriesText(std::span<const float> series, SeriesFormat format) {
    std::string text = format == SeriesFormat::CSV ? "generation,mean_fitness\n" : "";
    for (std::size_t generation = 0; generation < series.size(); ++generation) {
        // The longest CSV line needs 38 bytes: 20 index digits, comma, 15 for -1.17549435e-38,
        // newline, terminator.
        char line[48];
        if (format == SeriesFormat::CSV) {
            std::snprintf(line, sizeof line, "%zu,%.9g\n", generation,
                          static_cast<double>(series[generation]));
        } else {
            std::snprintf(line, sizeof line, "%.9g\n", static_cast<double>(series[generation]));
        }
        text += line;
    }
    return text;
}
