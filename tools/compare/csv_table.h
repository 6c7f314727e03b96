// The CSV of grelvian-compare: a header, then one row per setting and generation, numbers with
// nine significant digits and "." as the decimal point whatever the locale.
#pragma once

#include <span>
#include <string>

#include "tools/compare/summary.h"

std::string CsvTable(std::span<const SettingSummary> settings);
