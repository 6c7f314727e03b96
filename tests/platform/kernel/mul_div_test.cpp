// MulDiv: the chart's tick positions, rounding of halves in both directions, and the failures.
#include <gtest/gtest.h>

#include <limits>

#include "classic/kernel.h"

namespace {

// One row of the tables below: number * numerator / denominator should give `expected`.
struct MulDivCase {
    LONG number;
    LONG numerator;
    LONG denominator;
    LONG expected;
};

// LONG has 32 bits here: its limits are 2^31 - 1 and -2^31, which the overflow cases build on.
constexpr LONG MAX = std::numeric_limits<LONG>::max();
constexpr LONG MIN = std::numeric_limits<LONG>::min();

TEST(MulDiv, ChartTickPositions) {
    // 191 * 2 / 5 = 76.4 gives 76 and 191 * 3 / 5 = 114.6 gives 115, while 165 divides by 5
    // exactly.
    const LONG across[] = {0, 38, 76, 115, 153, 191};
    const LONG down[] = {0, 33, 66, 99, 132, 165};
    for (LONG i = 0; i <= 5; ++i) {
        EXPECT_EQ(MulDiv(191, i, 5), across[i]) << "i = " << i;
        EXPECT_EQ(MulDiv(165, i, 5), down[i]) << "i = " << i;
    }
}

TEST(MulDiv, RoundsToNearestWithHalvesAwayFromZero) {
    // The sign comes from all three arguments: -7 * 3 / -2 = 10.5 becomes 11, and 1 * 1 / -2 =
    // -0.5 becomes -1. Away from halves the nearest wins: 5 / 4 = 1.25 gives 1, 7 / 4 = 1.75 gives
    // 2.
    const MulDivCase cases[] = {
        {1, 1, 2, 1}, {-1, 1, 2, -1}, {1, -1, 2, -1}, {-1, -1, 2, 1},  {1, 1, -2, -1},
        {3, 1, 2, 2}, {-3, 1, 2, -2}, {1, 1, 3, 0},   {2, 1, 3, 1},    {-2, 1, 3, -1},
        {5, 1, 4, 1}, {7, 1, 4, 2},   {0, 5, -3, 0},  {-7, 3, -2, 11}, {10, 10, 10, 10},
    };
    for (const MulDivCase& c : cases) {
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
    }
}

TEST(MulDiv, KeepsTheFullProductBeforeDividing) {
    // The products exceed 32 bits although the quotients fit: 65536 * 65536 is 2^32, and MIN * MIN
    // / MIN is 2^62 / -2^31 = -2^31.
    const MulDivCase cases[] = {
        {MAX, MAX, MAX, MAX},         {MIN, MIN, MIN, MIN},    {MIN, 1, 1, MIN},
        {65536, 65536, 65536, 65536}, {MAX, 2, 4, 1073741824},  // 2^31 - 1 halved: 1073741823.5
                                                                // rounds up
    };
    for (const MulDivCase& c : cases) {
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
    }
}

TEST(MulDiv, FailsWithMinusOneOnZeroDenominatorOrOverflow) {
    // A zero denominator fails even for 0 / 0. The value -1 is also an ordinary quotient, as in -1
    // * 1 / 2 above, so a caller cannot tell a failure from the result alone.
    const MulDivCase cases[] = {
        {1, 1, 0, -1},    {0, 0, 0, -1},
        {MAX, 2, 1, -1},  {MIN, 1, -1, -1},  // 2^31 does not fit
        {MIN, -1, 1, -1}, {MAX, MAX, 1, -1},
    };
    for (const MulDivCase& c : cases) {
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
    }
}

}  // namespace
