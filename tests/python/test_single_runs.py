# series() and population(): one experiment on the program's engine, as grelvian-series runs it.
import numpy as np
import pytest

import grelvian
from conftest import tool

# seed, discard, mutation, crossover: the defaults, the ends of each range, and the switches that
# take whole branches of the breeding out (no mutation, no crossover).
SETTINGS = [
    (1, 30, 2, 100),
    (0, 0, 2, 100),
    (65535, 99, 2, 100),
    (7, 50, 0, 0),
    (123, 10, 100, 100),
    (42, 0, 100, 0),
    (9, 99, 0, 100),
    (31337, 60, 17, 55),
]


@pytest.mark.parametrize("seed, discard, mutation, crossover", SETTINGS)
def test_series_equals_the_tools(seed, discard, mutation, crossover):
    printed = tool("grelvian-series", f"--seed={seed}", f"--discard={discard}",
                   f"--mutation={mutation}", f"--crossover={crossover}").stdout.split()
    series = grelvian.series(seed, discard, mutation=mutation, crossover=crossover)
    assert series.dtype == np.float64 and series.shape == (60,)
    # Nine digits name one single-precision value, and the module's are single-precision values.
    assert np.array_equal(np.float32(printed), series.astype(np.float32))
    assert np.array_equal(series.astype(np.float32).astype(np.float64), series)


def test_population_is_the_series_genomes():
    genomes = grelvian.population(5, 30)
    assert genomes.dtype == np.uint16 and genomes.shape == (60, 100)
    # The mean of the fitnesses, genome / 65536, is the series'.
    np.testing.assert_allclose((genomes / 65536).mean(axis=1), grelvian.series(5, 30), rtol=1e-6)
    assert len(np.unique(genomes[0])) > 90, "generation 0 is drawn at random"


@pytest.mark.parametrize("seed, discard", [(3, 50), (4, 99), (6, 0)])
def test_children_take_their_halves_from_the_parents(seed, discard):
    # Without mutation each child's first 8 genes (the low byte) are a parent's, and with crossover
    # always, its last 8 are a parent's too: the parents being the ranks from discard on.
    genomes = grelvian.population(seed, discard, mutation=0, crossover=100)
    for generation in range(59):
        parents = np.sort(genomes[generation])[discard:]
        children = genomes[generation + 1]
        assert np.isin(children & 0xFF, parents & 0xFF).all()
        assert np.isin(children >> 8, parents >> 8).all()
    if discard == 99:
        # One parent: every child is a copy of the best genome of the generation before.
        assert (genomes[1:] == np.sort(genomes[:-1], axis=1)[:, -1:]).all()


def test_population_counts_the_ones_that_run_counts():
    # Two engines: the program's for population(), the batch engine for run().
    genomes = grelvian.population(11, 40, mutation=5, crossover=70)
    ones = ((genomes[:, :, None] >> np.arange(16)) & 1).sum(axis=1)
    counted = grelvian.run(discard=40, mutation=5, crossover=70, seeds=[11], alleles=True)
    assert counted.alleles.shape == (1, 1, 60, 16) and counted.alleles.dtype == np.uint8
    assert np.array_equal(counted.alleles[0, 0], ones)
