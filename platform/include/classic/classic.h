// Everything of the classic window-system interface: the program's code includes this alone.
#pragma once

#include "classic/gdi.h"
#include "classic/kernel.h"
#include "classic/types.h"
#include "classic/user.h"
#include "classic/winmain.h"
