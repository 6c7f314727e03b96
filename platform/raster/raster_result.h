// Results of rasteriser operations: a value or the reason there is none.
#pragma once

#include "platform/kernel/result.h"

namespace platform {

template <class T>
using RasterResult = Result<T>;
using RasterStatus = Result<void>;

}  // namespace platform
