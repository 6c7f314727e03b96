// Refused: a tool uses the headless driver's Session, not the window core's insides.
#include "platform/window/window_system.h"
