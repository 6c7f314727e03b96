// The words on the comparison's pictures: titles that say what was run, and the legend's labels.
#pragma once

#include <optional>
#include <string>

#include "tools/charts/chart_settings.h"
#include "tools/charts/summary.h"

// "discard 30 %".
std::string SettingLabel(Parameter parameter, int value);
// The value of the parameter in a setting.
int ValueIn(const SettingSummary& setting, Parameter parameter);
// "Mean fitness, 1000 seeds, mutation 2 %, crossover 100 %": the subject, then the seeds and every
// parameter but the varied one (every one when none varies).
std::string PictureTitle(const std::string& subject, const SettingSummary& setting, int seeds,
                         std::optional<Parameter> varied);
// The varied parameter as an axis or legend title: "Discard (%)".
std::string ParameterTitle(Parameter parameter);
