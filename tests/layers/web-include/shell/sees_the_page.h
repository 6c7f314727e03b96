// Refused: the program may not see the browser host.
#include "web/page_host.h"
