// The CSV of grelvian-compare and of the web page's export, numbers with nine significant digits
// and "." as the decimal point whatever the locale. Two forms: a header, then one row per setting
// and generation (with the diversity when the summaries hold the counts of 1s); or, for the
// alleles, one row per setting, generation and gene position with the share of 1s.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "tools/charts/summary.h"

enum class CsvForm { MEANS, ALLELES };

// A column of the MEANS form, whose table anything that shows the same numbers in the same layout
// reads too.
struct CsvColumn {
    enum class Kind { WHOLE, REAL };
    std::string_view name;
    Kind kind;
    // Present only when the summaries hold the counts of 1s.
    bool needsOnes;
    // The value in the row of this setting's generation; a whole number for a WHOLE column.
    double (*value)(const SettingSummary& setting, int generation);
};

// The MEANS form's columns, in the order of its header.
std::span<const CsvColumn> MeansColumns();

std::string CsvTable(std::span<const SettingSummary> settings, CsvForm form);
