# Bad arguments raise ValueError or TypeError in the words of the tool that takes the same value:
# "NAME accepts WHAT, not VALUE", the value shown as Python shows it.
import pytest

import grelvian
from conftest import tool


def tool_refusal(name, arguments, value_text):
    """The tool's message for a refused value, as the module words it for the Python value."""
    done = tool(name, *arguments, check=False)
    assert done.returncode == 2, done.stderr
    message = done.stderr.strip().split(": ", 1)[1]
    return message.replace("--", "", 1).replace(f'"{value_text}"', "{shown}")


SERIES = ["--seed=1", "--discard=30"]
COMPARE = ["--csv=-"]

# The call, the tool's command line giving the same value, the value as the tool takes it, the
# exception.
REFUSALS = [
    (lambda v: grelvian.series(1, v), 150, "grelvian-series", ["--seed=1", "--discard=150"],
     "150", ValueError),
    (lambda v: grelvian.series(1, v), -1, "grelvian-series", ["--seed=1", "--discard=-1"],
     "-1", ValueError),
    (lambda v: grelvian.series(v, 30), 65536, "grelvian-series", ["--seed=65536", "--discard=30"],
     "65536", ValueError),
    (lambda v: grelvian.population(1, 30, mutation=v), 101, "grelvian-series",
     SERIES + ["--mutation=101"], "101", ValueError),
    (lambda v: grelvian.series(1, 30, crossover=v), 10**30, "grelvian-series",
     SERIES + [f"--crossover={10**30}"], str(10**30), ValueError),
    (lambda v: grelvian.run(discard=v), 150, "grelvian-compare", COMPARE + ["--discard=150"],
     "150", ValueError),
    (lambda v: grelvian.run(discard=v), [0, 30, 30], "grelvian-compare",
     COMPARE + ["--discard=0,30,30"], "0,30,30", ValueError),
    (lambda v: grelvian.run(discard=v), "0-99:0", "grelvian-compare",
     COMPARE + ["--discard=0-99:0"], "0-99:0", ValueError),
    (lambda v: grelvian.summary(mutation=v), [], "grelvian-compare", COMPARE + ["--mutation="],
     "", ValueError),
    (lambda v: grelvian.run(seeds=v), 0, "grelvian-compare", COMPARE + ["--seeds=0"], "0",
     ValueError),
    (lambda v: grelvian.run(seeds=v), "9-3", "grelvian-compare", COMPARE + ["--seeds=9-3"], "9-3",
     ValueError),
    (lambda v: grelvian.run(jobs=v), 5000, "grelvian-compare", COMPARE + ["--jobs=5000"], "5000",
     ValueError),
    # Types the tools cannot be given: the same words, and TypeError.
    (lambda v: grelvian.series(1, v), "30", "grelvian-series", ["--seed=1", "--discard=x"], "x",
     TypeError),
    (lambda v: grelvian.series(1, v), 30.0, "grelvian-series", ["--seed=1", "--discard=x"], "x",
     TypeError),
    (lambda v: grelvian.series(1, v), True, "grelvian-series", ["--seed=1", "--discard=x"], "x",
     TypeError),
    (lambda v: grelvian.run(crossover=v), [50, "100"], "grelvian-compare",
     COMPARE + ["--crossover=x"], "x", TypeError),
    (lambda v: grelvian.run(seeds=v), 2.5, "grelvian-compare", COMPARE + ["--seeds=x"], "x",
     TypeError),
]


@pytest.mark.parametrize("call, value, name, arguments, value_text, error", REFUSALS)
def test_refusals_are_the_tools(call, value, name, arguments, value_text, error):
    with pytest.raises(error) as raised:
        call(value)
    assert str(raised.value) == tool_refusal(name, arguments, value_text).format(shown=repr(value))


def test_refusals_across_parameters_are_the_tools():
    done = tool("grelvian-compare", "--csv=-", "--discard=0,30", "--mutation=1,2", check=False)
    with pytest.raises(ValueError) as raised:
        grelvian.run(discard=[0, 30], mutation=[1, 2])
    assert done.stderr.strip() == "grelvian-compare: " + str(raised.value)


@pytest.mark.parametrize("seeds", [[], [1, 65536], [-1], [1, "2"]])
def test_a_sequence_of_seeds_holds_seeds(seeds):
    error = TypeError if "2" in seeds else ValueError
    with pytest.raises(error, match=r"^seeds accepts whole numbers from 0 to 65535, not "):
        grelvian.run(seeds=seeds)


def test_numpy_integers_are_whole_numbers():
    import numpy as np
    assert np.array_equal(grelvian.series(np.uint16(1), np.int64(30)), grelvian.series(1, 30))
    with pytest.raises(TypeError):
        grelvian.series(1, np.array([30]))
