// The desktop's numbers that the WebAssembly modules must give: writes to standard output the
// experiment table as the modules lay experiments out (a 32-bit count, then 8 bytes each) and the
// native batch engine's results with the counts of 1s (1200 bytes each), in the byte order of the
// machine, which is little-endian like WebAssembly's.
// Leans on the batch engine and the shared experiment table.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/batch/batch_engine.h"
#include "tests/engine/batch/experiment_table.h"

int main() {
    const std::vector<batch::Experiment> table = batch::test::ExperimentTable();
    std::vector<batch::ExperimentResult> results(table.size());
    batch::BatchOptions options;
    options.wantOnes = true;
    if (!batch::RunBatch(table, results, options)) return 1;
    const auto count = static_cast<std::uint32_t>(table.size());
    const bool written = std::fwrite(&count, sizeof count, 1, stdout) == 1 &&
                         std::fwrite(table.data(), sizeof table[0], count, stdout) == count &&
                         std::fwrite(results.data(), sizeof results[0], count, stdout) == count;
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}
