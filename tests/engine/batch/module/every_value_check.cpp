// The WebAssembly build's vector primitives judging every value at every percentage
// (every_value_fill.h), as a program for Node that ctest runs: prints the first wrong bit and
// exits 1, or says so and exits 0.
// Leans on the batch engine and every_value_fill.h.
#include <cstdio>
#include <string>

#include "engine/batch/kernels.h"
#include "tests/engine/batch/every_value_fill.h"

int main() {
    const std::string wrong =
        batch::test::FirstWrongBitOfEveryValue(batch::detail::VectorPrimitives());
    if (!wrong.empty()) {
        std::fprintf(stderr, "every_value_check: %s\n", wrong.c_str());
        return 1;
    }
    std::printf("every_value_check: every value judged right at every percentage\n");
    return 0;
}
