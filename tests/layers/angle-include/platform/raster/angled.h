// Refused: an include of the tree's own header in angle brackets counts as well.
#include <platform/window/display.h>
