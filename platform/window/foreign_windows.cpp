// The hooks through which FindWindow and BringWindowToTop reach another instance's window.
#include "platform/window/foreign_windows.h"

#include <utility>

namespace platform {
namespace {

std::function<HWND(std::string_view)> foreignFinder;
std::function<bool(HWND)> foreignRaiser;

}  // namespace

void SetForeignWindowFinder(std::function<HWND(std::string_view className)> finder) {
    foreignFinder = std::move(finder);
}

void SetForeignWindowRaiser(std::function<bool(HWND)> raiser) { foreignRaiser = std::move(raiser); }

HWND FindForeignWindow(std::string_view className) {
    return foreignFinder ? foreignFinder(className) : HWND{};
}

bool RaiseForeignWindow(HWND hwnd) { return foreignRaiser && hwnd && foreignRaiser(hwnd); }

}  // namespace platform
