# Ctrl+C during a long run: the run stops within a second and raises KeyboardInterrupt, and the
# module goes on working after it.
import os
import signal
import threading
import time

import numpy as np
import pytest

import grelvian


@pytest.mark.parametrize("call", [grelvian.run, grelvian.summary])
def test_an_interrupt_stops_a_long_run_promptly(call):
    sent = []

    def interrupt():
        sent.append(time.monotonic())
        os.kill(os.getpid(), signal.SIGINT)

    # 100 x 10,000 experiments take many seconds on any machine.
    timer = threading.Timer(0.3, interrupt)
    timer.start()
    try:
        with pytest.raises(KeyboardInterrupt):
            call(discard="0-99", seeds=10000)
        stopped = time.monotonic()
    finally:
        timer.cancel()
    assert sent, "the run ended before the interrupt"
    assert stopped - sent[0] < 1.0
    assert np.array_equal(grelvian.run(discard=30, seeds=[1]).means[0, 0], grelvian.series(1, 30))
