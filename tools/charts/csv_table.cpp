// Writing the CSV row by row.
#include "tools/charts/csv_table.h"

#include "tools/charts/number_text.h"

namespace {

void Append(std::string& text, double value) { text += SignificantText(value, 9); }

void Append(std::string& text, int value) { text += std::to_string(value); }

// The setting's columns, the generation and the seeds, each followed by a comma.
void AppendSetting(std::string& text, const SettingSummary& setting, int generation) {
    for (const int field :
         {setting.discard, setting.mutation, setting.crossover, generation, setting.seeds}) {
        Append(text, field);
        text += ',';
    }
}

std::string MeansTable(std::span<const SettingSummary> settings) {
    const bool diversity = !settings.empty() && settings.front().hasOnes;
    std::string text = "discard,mutation,crossover,generation,seeds,mean,p10,p50,p90";
    text += diversity ? ",diversity\n" : "\n";
    for (const SettingSummary& setting : settings) {
        for (int generation = 0; generation < GENERATIONS; ++generation) {
            const auto g = static_cast<std::size_t>(generation);
            const GenerationSummary& row = setting.generations[g];
            AppendSetting(text, setting, generation);
            Append(text, row.mean);
            for (const double field : {row.p10, row.p50, row.p90}) {
                text += ',';
                Append(text, field);
            }
            if (diversity) {
                text += ',';
                Append(text, setting.diversity[g]);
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
                Append(text, setting.shareOfOnes[static_cast<std::size_t>(generation)]
                                                [static_cast<std::size_t>(gene)]);
                text += '\n';
            }
        }
    }
    return text;
}

}  // namespace

std::string CsvTable(std::span<const SettingSummary> settings, CsvForm form) {
    return form == CsvForm::ALLELES ? AllelesTable(settings) : MeansTable(settings);
}
