// The chart of one experiment as the program shows it once its animation is over (the white
// 256 x 220 chart area with axes, labels, titles and all 60 points), drawn by the program's own
// chart code into a window of the headless window system and saved as a PNG.
#pragma once

#include <span>
#include <string>

#include "engine/generation.h"
#include "platform/kernel/result.h"

platform::Status SaveChartPng(std::span<const float, GENERATION_COUNT> series,
                              const std::string& path, int scale);
