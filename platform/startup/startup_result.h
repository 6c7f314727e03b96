// Results of start-up steps: a value or the reason there is none.
#pragma once

#include "platform/kernel/result.h"

namespace platform {

template <class T>
using StartupResult = Result<T>;

// For steps that give nothing but success.
struct Done {};

}  // namespace platform
