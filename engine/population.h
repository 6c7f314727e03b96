// The genetic engine's records: the individuals of the current generation and of the one being
// bred, the fitness scale, and the steps that fill and score a generation.
// Leans on the generator of random.h. Draws nothing, touches no file and allocates nothing: the
// state lives in static storage and is used from one thread only, without guards.
#pragma once

#include <array>
#include <cstdint>

constexpr std::int16_t GENE_COUNT = 16;
constexpr std::int16_t POPULATION_SIZE = 100;

// A plain value, copied whole. Gene j holds 0 or 1 and stands for bit j of the genome's value.
struct Individual {
    std::array<std::int16_t, GENE_COUNT> genes;
    // The genome's value divided by fitnessValueScale; set only by EvaluatePopulation.
    float fitness;
};

// The current generation; after RankPopulation the index is the rank, 0 the lowest fitness.
extern std::array<Individual, POPULATION_SIZE> population;
// The children being bred; only their genes are used.
extern std::array<Individual, POPULATION_SIZE> offspring;
// 65536 once an experiment has started, 0 before.
extern std::int32_t fitnessValueScale;

// Draws every gene of population with RandomBelow(2), individual by individual, gene 0 first.
void InitPopulation();
// The genome of population[index] read as a 16-bit unsigned number, gene 0 lowest: 0 to 65535.
// A gene that holds anything but 1 adds nothing.
std::int32_t DecodeGenome(std::int16_t index);
// Sets every fitness of population from its genome; needs fitnessValueScale set.
void EvaluatePopulation();
