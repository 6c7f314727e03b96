// Refused: the engine may not see the packaging.
#include "packaging/screenshot/shot.h"
