// A rasteriser header that reaches up into the window system: the layer check must refuse it.
#pragma once

#include "platform/raster/surface.h"
#include "platform/window/display.h"
