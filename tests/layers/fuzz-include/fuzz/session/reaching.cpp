// Refused: a fuzzer knows the desktop host only by its public header.
#include "platform/desktop/raise_client.h"
