// Registers the built-in control classes with the window system, which calls this, once
// installed, before its first window and again after each reset (when every earlier window is
// gone).
#include "platform/controls/registration.h"

#include "platform/controls/button.h"
#include "platform/controls/edit.h"
#include "platform/controls/message_box_window.h"
#include "platform/window/window_classes.h"

namespace platform {

void RegisterControlClasses() {
    RegisterButtonClass();
    RegisterEditClass();
    RegisterMessageBoxClass();
}

void InstallControls() { AddBuiltInClasses(RegisterControlClasses); }

}  // namespace platform
