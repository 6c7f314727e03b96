// What the page tells screen readers about the program's screen: the windows on it as JSON, for
// page.js's text mirror of the canvas (its labelled controls, its live region). Read between two
// of the program's waits, never while it runs; it changes nothing.
//
// {"windows": [{"class", "text", "box": [x, y, width, height], "id", "visible", "enabled",
//               "focused", "lines": [the lines of a message box], "children": [...]}, ...]}
// with top-level windows front to back and boxes in screen pixels.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/controls/message_box_window.h"
#include "platform/window/window_outline.h"

namespace {

void AppendQuoted(std::string& json, std::string_view text) {
    json += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            json += escaped;
        } else {
            json += c;
        }
    }
    json += '"';
}

void AppendWindow(std::string& json, const platform::WindowOutline& window) {
    const RECT& box = window.screenRect;
    json += "{\"class\":";
    AppendQuoted(json, window.className);
    json += ",\"text\":";
    AppendQuoted(json, window.text);
    json += ",\"box\":[" + std::to_string(box.left) + "," + std::to_string(box.top) + "," +
            std::to_string(box.right - box.left) + "," + std::to_string(box.bottom - box.top) + "]";
    json += ",\"id\":" + std::to_string(window.id);
    json += std::string(",\"visible\":") + (window.visible ? "true" : "false");
    json += std::string(",\"enabled\":") + (window.enabled ? "true" : "false");
    json += std::string(",\"focused\":") + (window.focused ? "true" : "false");
    json += ",\"lines\":[";
    const auto lines = platform::MessageBoxLines(window.handle);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) json += ',';
        AppendQuoted(json, lines[i]);
    }
    json += "],\"children\":[";
    for (std::size_t i = 0; i < window.children.size(); ++i) {
        if (i > 0) json += ',';
        AppendWindow(json, window.children[i]);
    }
    json += "]}";
}

}  // namespace

// The text lives until the next call; the page copies it at once.
extern "C" EMSCRIPTEN_KEEPALIVE const char* grelvian_screen_text() {
    // Never destroyed: the page may ask until the very end, after main has returned.
    static std::string& json = *new std::string;
    json = "{\"windows\":[";
    const auto windows = platform::OutlineTopLevelWindows();
    for (std::size_t i = 0; i < windows.size(); ++i) {
        if (i > 0) json += ',';
        AppendWindow(json, windows[i]);
    }
    json += "]}";
    return json.c_str();
}
