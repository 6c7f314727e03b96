# run() and summary(): many experiments on the batch engine, equal to the program's engine and to
# grelvian-compare's CSV in every number.
import csv
import io
import threading
import time

import numpy as np
import pytest

import grelvian
from conftest import tool


def tool_csv(*arguments):
    text = tool("grelvian-compare", *arguments, "--csv=-").stdout
    return list(csv.reader(io.StringIO(text)))


def frame_rows(frame):
    # The tool writes whole numbers as digits and the others with nine significant digits.
    header = list(frame.columns)
    rows = [[str(value) if isinstance(value, (int, np.integer)) else format(value, ".9g")
             for value in row] for row in frame.itertuples(index=False)]
    return [header] + rows


@pytest.fixture(scope="module")
def four_settings():
    # With the counts of 1s, which the tool's CSV reads its diversity from.
    return grelvian.run(discard=[0, 30, 60, 90], alleles=True)


def test_run_equals_the_program_engine_seed_by_seed(four_settings):
    means = four_settings.means
    assert means.shape == (4, 1000, 60) and means.dtype == np.float64
    assert list(four_settings.discard) == [0, 30, 60, 90]
    assert list(four_settings.seeds) == list(range(1, 1001))
    # The engines agree on every seed (the batch engine's own tests); here each result must land
    # at its own setting and seed, which a sample through both ends and every slice shows.
    for setting, discard in enumerate([0, 30, 60, 90]):
        for seed in [1, 2, *range(37, 1000, 37), 999, 1000]:
            assert np.array_equal(means[setting, seed - 1], grelvian.series(seed, discard)), \
                f"seed {seed}, discard {discard}"


def test_summaries_equal_the_tools_csv(four_settings):
    expected = tool_csv("--discard=0,30,60,90")
    assert len(expected) == 1 + 4 * 60
    assert frame_rows(four_settings.summary()) == expected
    assert frame_rows(grelvian.summary(discard=[0, 30, 60, 90])) == expected


# Python's ways of giving the values, beside the tool's, varying each parameter in turn.
@pytest.mark.parametrize("given, arguments, varied", [
    (dict(mutation="0-10:5", seeds="5-60"), ["--mutation=0-10:5", "--seeds=5-60"], "mutation"),
    (dict(crossover=range(0, 101, 50), discard=60, seeds=40),
     ["--crossover=0,50,100", "--discard=60", "--seeds=40"], "crossover"),
    (dict(discard=np.arange(5, 100, 47), mutation=7, crossover=90, seeds=range(300, 351)),
     ["--discard=5,52,99", "--mutation=7", "--crossover=90", "--seeds=300-350"], "discard"),
])
def test_each_varied_parameter_equals_the_tool(given, arguments, varied):
    runs = grelvian.run(**given, alleles=True)
    assert runs.varied == varied
    assert frame_rows(runs.summary()) == tool_csv(*arguments)
    assert frame_rows(grelvian.summary(**given)) == tool_csv(*arguments)


def test_diversity_counts_the_genes_two_individuals_differ_in(four_settings):
    # Straight from one run's genomes (seed 17, discard 60): over every pair of distinct
    # individuals, how many of the 16 genes differ.
    genomes = grelvian.population(17, 60)
    pairs = genomes[:, :, None] ^ genomes[:, None, :]
    bits = ((pairs[..., None] >> np.arange(16)) & 1).sum(axis=-1)
    expected = bits.sum(axis=(1, 2)) / (100 * 99)
    assert np.allclose(four_settings.diversity[2, 16], expected, rtol=1e-12)
    assert four_settings.diversity.shape == (4, 1000, 60)


def test_seeds_in_any_order_are_the_seeds_themselves():
    runs = grelvian.run(discard=30, seeds=[9, 2, 9, 65535, 0])
    assert list(runs.seeds) == [9, 2, 9, 65535, 0]
    for index, seed in enumerate(runs.seeds):
        assert np.array_equal(runs.means[0, index], grelvian.series(int(seed), 30))


def test_the_engine_runs_without_the_gil():
    counted = 0
    running = True

    def count():
        nonlocal counted
        while running:
            counted += 1

    counter = threading.Thread(target=count)
    counter.start()
    try:
        time.sleep(0.05)
        before = counted
        grelvian.run(discard=[0, 30, 60, 90], seeds=500, jobs=1)
        during = counted - before
    finally:
        running = False
        counter.join()
    # Holding the GIL, the run would leave the counter a few switches at most.
    assert during > 10000


def test_summary_alone_needs_pandas(monkeypatch):
    runs = grelvian.run(discard=30, seeds=3)
    monkeypatch.setitem(__import__("sys").modules, "pandas", None)
    with pytest.raises(ImportError, match="python3-pandas"):
        runs.summary()
    with pytest.raises(ImportError, match="python3-pandas"):
        grelvian.summary(discard=30, seeds=3)
