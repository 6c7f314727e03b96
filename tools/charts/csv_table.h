// The CSV of grelvian-compare and of the web page's export, numbers with nine significant digits
// and "." as the decimal point whatever the locale. Two forms: a header, then one row per setting
// and generation (with the diversity when the summaries hold the counts of 1s); or, for the
// alleles, one row per setting, generation and gene position with the share of 1s.
#pragma once

#include <span>
#include <string>

#include "tools/charts/summary.h"

enum class CsvForm { MEANS, ALLELES };

std::string CsvTable(std::span<const SettingSummary> settings, CsvForm form);
