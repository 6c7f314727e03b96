// Refused: every kind of C++ source is read, not only .h and .cpp.
#include "platform/controls/edit.h"
