// The built-in control classes written on top of the window system ("button", "edit" and the
// message box's own window class). Hosts install them into the window system, which then
// registers them before the first window is created and after each reset; "static" belongs to
// the window core itself.
#pragma once

namespace platform {

void RegisterControlClasses();
// Adds RegisterControlClasses to the window system's built-in classes; once is enough.
void InstallControls();

}  // namespace platform
