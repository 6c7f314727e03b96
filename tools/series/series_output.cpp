// Printing a series of means.
#include "tools/series/series_output.h"

void WriteSeries(std::FILE* out, std::span<const float> series, SeriesFormat format) {
    if (format == SeriesFormat::CSV) {
        std::fputs("generation,mean_fitness\n", out);
    }
    for (std::size_t generation = 0; generation < series.size(); ++generation) {
        if (format == SeriesFormat::CSV) {
            std::fprintf(out, "%zu,%.9g\n", generation, static_cast<double>(series[generation]));
        } else {
            std::fprintf(out, "%.9g\n", static_cast<double>(series[generation]));
        }
    }
}
