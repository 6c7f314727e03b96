// The charts' entry for the web page, compiled to WebAssembly as grelvian-charts.js and .wasm: C
// functions around one ChartSession each, so that the page's script gets the very SVG and CSV
// bytes grelvian-compare writes while its workers run the experiments. Leans on the session; the
// page owns each session it creates and destroys it. Strings passed in are UTF-8 and end in a
// zero byte; strings returned stay valid until the session's next call.
//
// A comparison, from the page's side:
//   session = grelvian_charts_create(regular, regularSize, bold, boldSize)   the two .ttf files
//   n = grelvian_charts_configure(session, "--discard=0,30,60,90\n--seeds=1000")
//       one grelvian-compare option a line; -1 when refused (grelvian_charts_error says why)
//   grelvian_charts_experiments(session): n experiments of 8 bytes (seed u16, discard i16,
//       mutation i16, crossover i16), grelvian_charts_setting_count(session) settings of
//       grelvian_charts_seed_count(session) seeds each, setting after setting; run them with the
//       counts of 1s
//   for each setting s: fill grelvian_charts_results(session, s) with its seeds' results, in
//       order, 1200 bytes each (60 float32 means, then 60 x 16 uint8 counts of 1s), then call
//       grelvian_charts_summarise(session, s)
//   grelvian_charts_svg(session, "means" | "heatmap" | "alleles" | "diversity")
//   grelvian_charts_csv(session, 0) (the means and diversity) or (session, 1) (the alleles)
//   grelvian_charts_destroy(session)
#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tools/charts/chart_session.h"

static_assert(sizeof(batch::Experiment) == 8, "the page reads experiments as 8 bytes");
static_assert(sizeof(batch::ExperimentResult) == 1200, "the page writes results as 1200 bytes");

namespace {

struct Module {
    explicit Module(FontMetrics fonts) : session(std::move(fonts)) {}
    ChartSession session;
    std::vector<batch::ExperimentResult> results;
    std::string text;
    std::string error;
};

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE Module* grelvian_charts_create(const char* regular, int regularSize,
                                                    const char* bold, int boldSize) {
    auto fonts = FontMetrics::Read(std::string_view(regular, static_cast<std::size_t>(regularSize)),
                                   std::string_view(bold, static_cast<std::size_t>(boldSize)));
    if (!fonts) return nullptr;
    return std::make_unique<Module>(std::move(fonts.Value())).release();
}

EMSCRIPTEN_KEEPALIVE void grelvian_charts_destroy(Module* module) {
    const std::unique_ptr<Module> owned(module);
}

EMSCRIPTEN_KEEPALIVE int grelvian_charts_configure(Module* module, const char* options) {
    std::vector<std::string> lines;
    for (std::string_view text = options; !text.empty();) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        if (end > 0) lines.emplace_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    module->results.clear();
    module->error = module->session.Configure(lines);
    if (!module->error.empty()) return -1;
    return static_cast<int>(module->session.Experiments().size());
}

EMSCRIPTEN_KEEPALIVE const batch::Experiment* grelvian_charts_experiments(Module* module) {
    return module->session.Experiments().data();
}

EMSCRIPTEN_KEEPALIVE int grelvian_charts_setting_count(Module* module) {
    return static_cast<int>(module->session.SettingCount());
}

EMSCRIPTEN_KEEPALIVE int grelvian_charts_seed_count(Module* module) {
    return module->session.SeedCount();
}

EMSCRIPTEN_KEEPALIVE batch::ExperimentResult* grelvian_charts_results(Module* module, int setting) {
    if (setting < 0 || static_cast<std::size_t>(setting) >= module->session.SettingCount())
        return nullptr;
    module->results.assign(static_cast<std::size_t>(module->session.SeedCount()), {});
    return module->results.data();
}

EMSCRIPTEN_KEEPALIVE int grelvian_charts_summarise(Module* module, int setting) {
    return setting >= 0 &&
           module->session.Summarise(static_cast<std::size_t>(setting), module->results);
}

EMSCRIPTEN_KEEPALIVE const char* grelvian_charts_svg(Module* module, const char* kind) {
    const auto named = ChartKindNamed(kind);
    module->text = named ? module->session.Svg(*named) : std::string();
    return module->text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* grelvian_charts_csv(Module* module, int alleles) {
    module->text = module->session.Csv(alleles ? CsvForm::ALLELES : CsvForm::MEANS);
    return module->text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* grelvian_charts_error(Module* module) {
    return module->error.c_str();
}

}  // extern "C"
