// Writing the CSV row by row.
#include "tools/charts/csv_table.h"

#include <array>
#include <vector>

#include "tools/charts/number_text.h"

namespace {

// The overload is chosen by the argument's static type, so a whole number held in a double has to
// be cast to int before the call to be written without the nine-digit formatting.
void Append(std::string& text, double value) { text += SignificantText(value, 9); }

void Append(std::string& text, int value) { text += std::to_string(value); }

// The setting's columns, the generation and the seeds, each followed by a comma.
void AppendSetting(std::string& text, const SettingSummary& setting, int generation) {
    // The order has to match the first five names of the AllelesTable header. The last field
    // leaves a comma behind it, so the caller must append at least one more value before ending
    // the row.
    for (const int field :
         {setting.discard, setting.mutation, setting.crossover, generation, setting.seeds}) {
        Append(text, field);
        text += ',';
    }
}

// The reference points into the summary itself and nothing checks the index, so generation has to
// stay within 0 to GENERATIONS - 1 and the setting has to outlive the use.
const GenerationSummary& Row(const SettingSummary& setting, int generation) {
    return setting.generations[static_cast<std::size_t>(generation)];
}

constexpr auto WHOLE = CsvColumn::Kind::WHOLE;
constexpr auto REAL = CsvColumn::Kind::REAL;
// The array order is both the header's order and the order of the values in a row. The lambdas
// capture nothing, which is what lets them convert to the plain function pointer in CsvColumn.
const std::array MEANS_COLUMNS{
    CsvColumn{"discard", WHOLE, false,
              [](const SettingSummary& s, int) { return double(s.discard); }},
    CsvColumn{"mutation", WHOLE, false,
              [](const SettingSummary& s, int) { return double(s.mutation); }},
    CsvColumn{"crossover", WHOLE, false,
              [](const SettingSummary& s, int) { return double(s.crossover); }},
    CsvColumn{"generation", WHOLE, false, [](const SettingSummary&, int g) { return double(g); }},
    CsvColumn{"seeds", WHOLE, false, [](const SettingSummary& s, int) { return double(s.seeds); }},
    CsvColumn{"mean", REAL, false, [](const SettingSummary& s, int g) { return Row(s, g).mean; }},
    CsvColumn{"p10", REAL, false, [](const SettingSummary& s, int g) { return Row(s, g).p10; }},
    CsvColumn{"p50", REAL, false, [](const SettingSummary& s, int g) { return Row(s, g).p50; }},
    CsvColumn{"p90", REAL, false, [](const SettingSummary& s, int g) { return Row(s, g).p90; }},
    CsvColumn{
        "diversity", REAL, true,
        [](const SettingSummary& s, int g) { return s.diversity[static_cast<std::size_t>(g)]; }},
};

std::string MeansTable(std::span<const SettingSummary> settings) {
    // Only the first setting decides whether the diversity column appears, so all settings of one
    // table have to agree on hasOnes. With no settings the result is the header alone, without
    // diversity.
    const bool withOnes = !settings.empty() && settings.front().hasOnes;
    std::vector<const CsvColumn*> columns;
    for (const CsvColumn& column : MEANS_COLUMNS) {
        if (withOnes || !column.needsOnes) columns.push_back(&column);
    }
    std::string text;
    for (const CsvColumn* column : columns) {
        // The text is empty only before the first name, so every later name gets a comma in front
        // and none trails.
        if (!text.empty()) text += ',';
        text.append(column->name);
    }
    text += '\n';
    for (const SettingSummary& setting : settings) {
        for (int generation = 0; generation < GENERATIONS; ++generation) {
            for (const CsvColumn* column : columns) {
                // This compares addresses within MEANS_COLUMNS, not names, to find the first
                // column of the row.
                if (column != columns.front()) text += ',';
                const double value = column->value(setting, generation);
                if (column->kind == WHOLE) {
                    Append(text, static_cast<int>(value));
                } else {
                    Append(text, value);
                }
            }
            text += '\n';
        }
    }
    return text;
}

std::string AllelesTable(std::span<const SettingSummary> settings) {
    std::string text = "discard,mutation,crossover,generation,seeds,gene,share\n";
    for (const SettingSummary& setting : settings) {
        for (int generation = 0; generation < GENERATIONS; ++generation) {
            for (int gene = 0; gene < GENE_POSITIONS; ++gene) {
                AppendSetting(text, setting, generation);
                Append(text, gene);
                text += ',';
                // The shares are indexed by generation first, then gene. Unlike MeansTable, this
                // form does not look at hasOnes, so the summaries passed in must hold the shares.
                Append(text, setting.shareOfOnes[static_cast<std::size_t>(generation)]
                                                [static_cast<std::size_t>(gene)]);
                text += '\n';
            }
        }
    }
    return text;
}

}  // namespace

// The span views an array with static storage, so a caller may keep it for the life of the
// program.
std::span<const CsvColumn> MeansColumns() { return MEANS_COLUMNS; }

std::string CsvTable(std::span<const SettingSummary> settings, CsvForm form) {
    return form == CsvForm::ALLELES ? AllelesTable(settings) : MeansTable(settings);
}
