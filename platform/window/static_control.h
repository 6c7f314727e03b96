// The built-in "static" class: SS_WHITERECT, a plain rectangle in the window colour, and SS_LEFT,
// SS_CENTER and SS_RIGHT, a text on the window colour.
#pragma once

namespace platform {

void RegisterStaticClass();

}  // namespace platform
