// A picture's description written as SVG: real <text> elements in the declared Liberation Sans
// (with metric-compatible fallbacks), so that the words can be selected, searched, edited and read
// aloud, a <title> and a <desc>, each mark and labelled box with a <title> of its own that
// viewers show as a tooltip, and numbers with at most two decimals written the same way in every
// build. Knows nothing of charts.
#pragma once

#include <string>

#include "tools/charts/picture.h"

std::string WriteSvg(const Picture& picture);
