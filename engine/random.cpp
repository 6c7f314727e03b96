// The generator's state. The draws themselves are inline in random.h.
#include "engine/random.h"

std::uint32_t randomState = 1;

void SeedRandom(std::uint16_t seed) { randomState = seed; }
