// Refused: a benchmark may not use the tests' helpers.
#include "tests/support/scratch_directory.h"
