# What the module's tests share: a time limit on every test, and the built command-line tools whose
# numbers and messages the module must give. The build (tests.cmake) sets GRELVIAN_BUILD and puts
# the built module on PYTHONPATH.
import os
import signal
import subprocess
from pathlib import Path

import pytest

# Far beyond what any test here takes, even on a small, busy machine.
TEST_SECONDS = 120


class TimeLimitExceeded(Exception):
    pass


@pytest.fixture(autouse=True)
def time_limit():
    # SIGALRM's handler raises in the main thread; the module runs Python's signal handlers while
    # it waits for the engine, so a run that never ends is stopped too.
    def expire(signum, frame):
        raise TimeLimitExceeded(f"the test took more than {TEST_SECONDS} s")

    previous = signal.signal(signal.SIGALRM, expire)
    signal.alarm(TEST_SECONDS)
    yield
    signal.alarm(0)
    signal.signal(signal.SIGALRM, previous)


BUILD = Path(os.environ.get("GRELVIAN_BUILD", Path(__file__).parents[2] / "build"))


def tool(name, *arguments, check=True):
    """Runs a built tool; returns its completed process, with its output as text."""
    done = subprocess.run([str(BUILD / name), *arguments], capture_output=True, text=True,
                          timeout=TEST_SECONDS)
    if check:
        assert done.returncode == 0, done.stderr
    return done
