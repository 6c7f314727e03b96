// The registered window classes, found by name without regard to case, and the built-in classes
// ("static" here, and those that layers above add, like the controls), registered on first use.
//
// Leans on nothing but the classic WNDCLASS record. Classes are never unregistered, except all of
// them at a reset of the window system.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "classic/user.h"

namespace platform {

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC procedure = nullptr;
    HCURSOR cursor;
    HBRUSH background;  // 0: the platform never erases the background
};

// Registers the class; false when the name is empty, already taken, or there is no procedure.
bool AddWindowClass(const WNDCLASS& record);
// Shared so that a window keeps what it was made with whatever happens to the registry.
std::shared_ptr<const WindowClass> FindWindowClass(std::string_view name);
bool EqualIgnoringCase(std::string_view first, std::string_view second);

// Adds a set of built-in classes: registerClasses runs before the next window class is looked up
// and again after each reset. Kept across resets; a function added twice runs once.
void AddBuiltInClasses(void (*registerClasses)());
// Registers "static" and the added sets unless done since the last reset.
void EnsureBuiltInClasses();

}  // namespace platform
