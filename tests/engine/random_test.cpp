// The generator's sequences and the rejection limits of RandomBelow.
#include <gtest/gtest.h>

#include <vector>

#include "engine/random.h"
#include "tests/engine/bare_generator.h"

namespace {

TEST(Generator, SequencesForKnownSeeds) {
    const struct {
        std::uint16_t seed;
        std::vector<int> values;
    } cases[] = {
        {1, {41, 18467, 6334, 26500, 19169}},
        {0, {38, 7719, 21238, 2437, 8855}},
        {65535, {17440, 23604, 14611, 31702, 3417}},
        {12345, {7584, 19164, 25795, 22125, 5828}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed);
        randomState = 0xDEADBEEF;  // seeding must clear the upper half, whatever was there
        SeedRandom(c.seed);
        EXPECT_EQ(randomState, c.seed);
        std::vector<int> drawn;
        for (std::size_t index = 0; index < c.values.size(); ++index) {
            drawn.push_back(NextRandom());
        }
        EXPECT_EQ(drawn, c.values);
    }
}

TEST(Generator, ValuesNeverExceedRandomMax) {
    // Bit 31 of the state is set about half the time; it must not reach the result.
    SeedRandom(7);
    bool sawTopBit = false;
    for (int draw = 0; draw < 1000; ++draw) {
        const int value = NextRandom();
        sawTopBit = sawTopBit || (randomState & 0x80000000u) != 0;
        ASSERT_GE(value, 0);
        ASSERT_LE(value, RANDOM_MAX);
    }
    EXPECT_TRUE(sawTopBit);
}

TEST(RandomBelow, FirstDrawsAfterSeedOne) {
    SeedRandom(1);
    const int first = RandomBelow(100);
    const int second = RandomBelow(100);
    const int third = RandomBelow(100);
    EXPECT_EQ(first, 41);
    EXPECT_EQ(second, 67);
    EXPECT_EQ(third, 34);
}

// The limit is RANDOM_MAX / n * n: values at or above it are drawn again, each costing a step.
TEST(RandomBelow, RejectsFromTheLimitUp) {
    const struct {
        std::int16_t bound;
        int limit;
    } cases[] = {{1, 32767}, {2, 32766}, {100, 32700}, {70, 32760}};
    for (const auto& c : cases) {
        for (const int firstValue : {0, c.limit - 1, c.limit, 32767}) {
            SCOPED_TRACE(testing::Message() << "n " << c.bound << ", first value " << firstValue);
            const std::uint32_t start = bare::StateBefore(firstValue);
            randomState = start;
            const int result = RandomBelow(c.bound);

            std::uint32_t state = bare::Step(start);
            int expectedSteps = 1;
            while (bare::ValueOf(state) >= c.limit) {
                state = bare::Step(state);
                ++expectedSteps;
            }
            EXPECT_EQ(expectedSteps > 1, firstValue >= c.limit);
            EXPECT_EQ(result, bare::ValueOf(state) % c.bound);
            EXPECT_EQ(bare::StepsBetween(start, randomState), expectedSteps);
        }
    }
}

TEST(RandomBelow, OneAlwaysGivesZeroAndStillDraws) {
    SeedRandom(99);
    const std::uint32_t start = randomState;
    for (int call = 0; call < 50; ++call) {
        ASSERT_EQ(RandomBelow(1), 0);
    }
    EXPECT_GE(bare::StepsBetween(start, randomState), 50);
}

// PercentChance answers RandomBelow(100) < percent without dividing; it must agree for every
// value the generator can give, and consume the same values.
TEST(PercentChance, AgreesWithRandomBelowForEveryValue) {
    for (const std::int16_t percent : {-32768, -1, 0, 1, 2, 37, 50, 99, 100, 101, 32767}) {
        SCOPED_TRACE(testing::Message() << "percent " << percent);
        const PercentChance chance(percent);
        for (int firstValue = 0; firstValue <= RANDOM_MAX; ++firstValue) {
            randomState = bare::StateBefore(firstValue);
            const bool expected = RandomBelow(100) < percent;
            const std::uint32_t after = randomState;
            randomState = bare::StateBefore(firstValue);
            ASSERT_EQ(chance.Draw(), expected) << "first value " << firstValue;
            ASSERT_EQ(randomState, after) << "first value " << firstValue;
        }
        // The four-lane form, for every accepted value in every lane.
        for (std::uint32_t value = 0; value < PercentChance::LIMIT; ++value) {
            const RandomLanes met = chance.AreMetBy(
                RandomLanes{value, value + 1, value + 2, value + 3} % PercentChance::LIMIT);
            for (std::uint32_t lane = 0; lane < RANDOM_LANES; ++lane) {
                const std::uint32_t laneValue = (value + lane) % PercentChance::LIMIT;
                ASSERT_EQ(met[lane], static_cast<int>(laneValue % 100) < percent ? ~0u : 0u)
                    << "value " << laneValue << ", lane " << lane;
            }
        }
    }
}

// BoundedDraw is RandomBelow without the division: the same results and the same values consumed,
// for every value the generator can give, including the bound 1, whose inverse wraps to 0.
TEST(BoundedDraw, AgreesWithRandomBelowForEveryValue) {
    for (const std::int16_t bound : {1, 2, 3, 7, 64, 70, 99, 100, 101, 1000, 16384, 32767}) {
        SCOPED_TRACE(testing::Message() << "bound " << bound);
        const BoundedDraw draw(bound);
        for (int firstValue = 0; firstValue <= RANDOM_MAX; ++firstValue) {
            randomState = bare::StateBefore(firstValue);
            const std::int16_t expected = RandomBelow(bound);
            const std::uint32_t after = randomState;
            randomState = bare::StateBefore(firstValue);
            ASSERT_EQ(draw.Draw(), expected) << "first value " << firstValue;
            ASSERT_EQ(randomState, after) << "first value " << firstValue;
        }
    }
}

// The states computed ahead are those the generator passes through, in order, and computing them
// leaves the generator where it was.
TEST(RandomStatesAhead, AreTheNextStatesInOrder) {
    for (const std::uint32_t start : {0u, 1u, 0x7FFF0000u, 0xFFFFFFFFu, 0x12345678u}) {
        randomState = start;
        const auto ahead = RandomStatesAhead<4>();
        EXPECT_EQ(randomState, start);
        std::uint32_t state = start;
        for (int step = 0; step < 16; ++step) {
            state = bare::Step(state);
            EXPECT_EQ(ahead[step / RANDOM_LANES][step % RANDOM_LANES], state)
                << "start " << start << ", step " << step + 1;
        }
    }
}

}  // namespace
