// A picture's description painted with Cairo into a PNG file's bytes: antialiased, text in the
// given faces unhinted, so that it sits where the layout measured it. Knows nothing of charts.
#pragma once

#include <string>

#include "platform/kernel/result.h"
#include "tools/charts/picture.h"
#include "tools/compare/liberation_fonts.h"

platform::Result<std::string> PaintPng(const Picture& picture, const LiberationFonts& fonts);
