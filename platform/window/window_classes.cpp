// The class registry. Names compare without regard to case, as on the classic platform, where
// "Static" and "STATIC" name the same class.
#include "platform/window/window_classes.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/window/static_control.h"
#include "platform/window/window_state.h"

namespace platform {
namespace {

// The registered classes, and whether the built-in ones are among them.
struct Registry {
    std::vector<std::shared_ptr<const WindowClass>> classes;
    bool builtInsRegistered = false;
};
ResettableState<Registry> registry;
// The sets of built-in classes of the layers above, which the window core does not know.
std::vector<void (*)()> builtInSets;

}  // namespace

bool EqualIgnoringCase(std::string_view first, std::string_view second) {
    return std::equal(first.begin(), first.end(), second.begin(), second.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

bool AddWindowClass(const WNDCLASS& record) {
    if (!record.lpszClassName || !*record.lpszClassName || !record.lpfnWndProc) return false;
    if (FindWindowClass(record.lpszClassName)) return false;
    auto added = std::make_shared<WindowClass>();
    added->name = record.lpszClassName;
    added->style = record.style;
    added->procedure = record.lpfnWndProc;
    added->cursor = record.hCursor;
    added->background = record.hbrBackground;
    registry->classes.push_back(std::move(added));
    return true;
}

std::shared_ptr<const WindowClass> FindWindowClass(std::string_view name) {
    for (const auto& entry : registry->classes) {
        if (EqualIgnoringCase(entry->name, name)) return entry;
    }
    return nullptr;
}

void AddBuiltInClasses(void (*registerClasses)()) {
    if (std::find(builtInSets.begin(), builtInSets.end(), registerClasses) != builtInSets.end())
        return;
    builtInSets.push_back(registerClasses);
    // Registered at once when the others are: the set is to be there at the next lookup.
    if (registry->builtInsRegistered) registerClasses();
}

void EnsureBuiltInClasses() {
    if (registry->builtInsRegistered) return;
    // Set first: the added sets register through RegisterClass, which comes back here.
    registry->builtInsRegistered = true;
    RegisterStaticClass();
    for (const auto registerClasses : builtInSets) registerClasses();
}

}  // namespace platform
