// Whole sessions replayed through the session fuzzer's own interpreter and rules: the seeds of
// its corpus, each of which must still reach what it was made for, and every script the fuzzer
// found a fault with, each of which must now pass every rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/session/session_run.h"
#include "fuzz/session/session_script.h"

namespace {

using session_fuzz::SessionOutcome;

std::vector<std::uint8_t> ReadScript(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SessionReplay : public testing::Test {
protected:
    SessionOutcome Replay(const std::filesystem::path& path) {
        actions = session_fuzz::DecodeScript(ReadScript(path));
        return session_fuzz::RunSession(actions, place);
    }
    std::string Script() const { return session_fuzz::DescribeScript(actions); }

    session_fuzz::SessionPlace place{GRELVIAN_BUILD_DIR "/BKGND.BMP"};
    std::vector<session_fuzz::Action> actions;
};

const std::filesystem::path SEEDS =
    std::filesystem::path(GRELVIAN_SOURCE_DIR) / "fuzz/corpus/session";
const std::filesystem::path FINDINGS =
    std::filesystem::path(GRELVIAN_SOURCE_DIR) / "tests/session_replay/findings";

TEST_F(SessionReplay, SeedsReachWhatTheyWereMadeFor) {
    struct Seed {
        const char* name;
        int plots;  // at least
        int boxes;
        int mostPointsShown;  // exactly
        std::size_t endedByAction;
    };
    const Seed seeds[] = {
        {"type-30-and-plot", 1, 0, 60, 5},      {"refused-text-and-ok", 0, 1, 0, 8},
        {"plot-during-box", 1, 1, 16, 12},      {"close-during-animation", 1, 0, 16, 3},
        {"paste-10-kilobytes", 0, 1, 0, 0},     {"second-start-and-raise", 1, 1, 7, 14},
        {"select-cut-and-paste", 1, 0, 21, 13},
    };
    for (const Seed& seed : seeds) {
        const SessionOutcome outcome = Replay(SEEDS / (std::string(seed.name) + ".session"));
        EXPECT_EQ(outcome.failure, "") << seed.name << ":\n" << Script();
        EXPECT_GE(outcome.counts.plots, seed.plots) << seed.name;
        EXPECT_EQ(outcome.counts.boxes, seed.boxes) << seed.name;
        EXPECT_EQ(outcome.counts.mostPointsShown, seed.mostPointsShown) << seed.name;
        EXPECT_EQ(outcome.counts.endedByAction, seed.endedByAction) << seed.name;
        EXPECT_EQ(outcome.counts.actionsPlayed, static_cast<int>(actions.size())) << seed.name;
    }
    // The long paste is cut to what fits the box, never taken whole.
    const SessionOutcome paste = Replay(SEEDS / "paste-10-kilobytes.session");
    EXPECT_GT(paste.counts.longestEditText, 0u);
    EXPECT_LT(paste.counts.longestEditText, 40u);
}

TEST_F(SessionReplay, EveryScriptKeptPassesEveryRule) {
    int replayed = 0;
    for (const std::filesystem::path& folder : {SEEDS, FINDINGS}) {
        if (!std::filesystem::exists(folder)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() != ".session") continue;
            const SessionOutcome outcome = Replay(entry.path());
            EXPECT_EQ(outcome.failure, "") << entry.path().filename() << ":\n" << Script();
            ++replayed;
        }
    }
    EXPECT_GE(replayed, 7);
}

}  // namespace
