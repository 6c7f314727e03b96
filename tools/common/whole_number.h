// Whole numbers on a tool's command line, read by the rule the program's edit box follows: one to
// eight decimal digits and nothing else, so "-0", "+5", " 7", "3.5" and "0x10" are all refused.
// Leans on the standard library only.
#pragma once

#include <optional>
#include <string_view>

namespace tools {

std::optional<long> ReadWholeNumber(std::string_view text);

}  // namespace tools
