// Refused: a relative include that leads into another layer.
#include "../platform/window/window_system.h"
