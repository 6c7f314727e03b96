// The pictures and tables of a comparison, made from its settings and its summaries, one entry
// for grelvian-compare and the web page alike, so that both give the same bytes for the same
// settings: the picture's description (for the PNG drawer), its SVG text and the CSV text.
// Leans on the charts' layouts and the SVG writer.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "tools/charts/chart_settings.h"
#include "tools/charts/csv_table.h"
#include "tools/charts/font_metrics.h"
#include "tools/charts/picture.h"
#include "tools/charts/summary.h"

// The chart of the means (--png, --svg), the heatmap, the alleles and the diversity.
enum class ChartKind { MEANS, HEATMAP, ALLELES, DIVERSITY };

// The kind named "means", "heatmap", "alleles" or "diversity".
std::optional<ChartKind> ChartKindNamed(std::string_view name);

// The summaries hold one setting per value of the varied parameter, in the order given; the
// alleles and the diversity need summaries made with the counts of 1s.
Picture ChartPicture(ChartKind kind, const ChartSettings& settings,
                     std::span<const SettingSummary> summaries, const FontMetrics& fonts);
std::string ChartSvg(ChartKind kind, const ChartSettings& settings,
                     std::span<const SettingSummary> summaries, const FontMetrics& fonts);
