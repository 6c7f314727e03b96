// Lists of whole numbers as grelvian-compare takes them: "0,30,60,90", ranges "0-99", ranges with
// a step "0-99:10", in any mix ("0,10-20:5"). Every number is digits only, as the program's edit
// box reads them. Leans on the tools' whole-number reader.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

// The values in the order written; empty optional when the text is not such a list, a value lies
// outside low to high, a range runs backwards, a step is 0, or a value comes twice.
std::optional<std::vector<int>> ReadParameterList(std::string_view text, int low, int high);
