// Writing the CSV with std::to_chars, which never looks at the locale.
#include "tools/compare/csv_table.h"

#include <charconv>

namespace {

// Builds the whole CSV in one string, with the Append overloads writing whole numbers and
// fractions. Nine digits with sign, point and exponent fit well within the buffer, so the
// conversion's error code is not looked at.
void Append(std::string& text, double value) {
    char digits[32];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 9).ptr;
    text.append(digits, end);
}

void Append(std::string& text, int value) { text += std::to_string(value); }

}  // namespace

// No settings give the header alone.
std::string CsvTable(std::span<const SettingSummary> settings) {
    std::string text = "discard,mutation,crossover,generation,seeds,mean,p10,p50,p90\n";
    for (const SettingSummary& setting : settings) {
        for (int generation = 0; generation < GENERATIONS; ++generation) {
            const GenerationSummary& row =
                setting.generations[static_cast<std::size_t>(generation)];
            // The order here, then the mean and the percentiles, must follow the header. Five
            // commas after these fields and three before the percentiles separate nine columns.
            for (const int field : {setting.discard, setting.mutation, setting.crossover,
                                    generation, setting.seeds}) {
                Append(text, field);
                text += ',';
            }
            Append(text, row.mean);
            for (const double field : {row.p10, row.p50, row.p90}) {
                text += ',';
                Append(text, field);
            }
            text += '\n';
        }
    }
    return text;
}
