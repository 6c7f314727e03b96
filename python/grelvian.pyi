# Type stub of the grelvian module, for editors and type checkers; the module itself is compiled.
from typing import Iterable, Optional, Union

import numpy as np
import numpy.typing as npt
import pandas

__version__: str

# One value, several (a list, range or numpy array), or a str as grelvian-compare takes it
# ("0-99:10", "0,30,60").
Values = Union[int, str, Iterable[int]]
# N for seeds 1 to N, "A-B", or any sequence of seeds from 0 to 65535.
Seeds = Union[int, str, Iterable[int]]

def series(seed: int, discard: int, mutation: int = 2,
           crossover: int = 100) -> npt.NDArray[np.float64]: ...
def population(seed: int, discard: int, mutation: int = 2,
               crossover: int = 100) -> npt.NDArray[np.uint16]: ...

class Runs:
    @property
    def means(self) -> npt.NDArray[np.float64]: ...
    @property
    def alleles(self) -> Optional[npt.NDArray[np.uint8]]: ...
    @property
    def diversity(self) -> Optional[npt.NDArray[np.float64]]: ...
    @property
    def discard(self) -> npt.NDArray[np.int64]: ...
    @property
    def mutation(self) -> npt.NDArray[np.int64]: ...
    @property
    def crossover(self) -> npt.NDArray[np.int64]: ...
    @property
    def seeds(self) -> npt.NDArray[np.uint16]: ...
    @property
    def varied(self) -> str: ...
    def summary(self) -> pandas.DataFrame: ...

def run(discard: Optional[Values] = None, seeds: Seeds = range(1, 1001), mutation: Values = 2,
        crossover: Values = 100, jobs: Optional[int] = None, alleles: bool = False) -> Runs: ...
def summary(discard: Optional[Values] = None, seeds: Seeds = range(1, 1001),
            mutation: Values = 2, crossover: Values = 100,
            jobs: Optional[int] = None) -> pandas.DataFrame: ...
