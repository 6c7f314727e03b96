// Refused: the tools' engine shares nothing with the program's.
#include "engine/random.h"
