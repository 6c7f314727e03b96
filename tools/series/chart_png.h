// The chart of one experiment as the program shows it once its animation is over (the white
// 256 x 220 chart area with axes, labels, titles and all 60 points), drawn by the program's own
// chart code into a window of the headless window system and encoded as a PNG in memory.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/generation.h"
#include "platform/kernel/result.h"
#include "platform/raster/png_facts.h"

// scale whole program pixels to a chart pixel; the PNG records facts with that scale.
platform::Result<std::vector<std::uint8_t>> ChartPng(
    std::span<const float, GENERATION_COUNT> series, int scale, platform::PngFacts facts);
