// Registers the built-in control classes with the window system.
#include "platform/controls/registration.h"

namespace platform {

void RegisterControlClasses() {}

}  // namespace platform
