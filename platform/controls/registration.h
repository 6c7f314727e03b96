// The built-in control classes written on top of the window system ("button", "edit" and the
// message box's own window class). The window system registers them once, before the first window
// is created; "static" belongs to the window core itself.
#pragma once

namespace platform {

void RegisterControlClasses();

}  // namespace platform
