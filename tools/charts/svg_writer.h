// A picture's description written as SVG: real <text> elements in the declared Liberation Sans
// (with metric-compatible fallbacks), so that the words can be selected, searched, edited and read
// aloud, a <title> and a <desc>, and numbers with at most two decimals written the same way in
// every build. Knows nothing of charts.
#pragma once

#include <string>

#include "tools/charts/picture.h"

std::string WriteSvg(const Picture& picture);
