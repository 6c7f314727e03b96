// The display backend for a real screen, through SDL2: each top-level window of the program is
// a borderless SDL window, drawn through SDL's window surface (no GPU needed, so it runs on
// Xvfb). It scales by a whole factor on high-density screens and maps the mouse back, so that
// the window system sees only the program's own pixels.
//
// SDL wants its video calls on the thread that opened it: every member but Wake() belongs to
// the main thread. At most one SdlDisplay exists at a time, since SDL is process-wide state.
#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/backend/sdl/sdl_clock.h"
#include "platform/backend/sdl/sdl_handles.h"
#include "platform/backend/sdl/sdl_window.h"
#include "platform/backend/sdl/x11_link.h"
#include "platform/window/display.h"

namespace platform {

class SdlDisplay;

// An opened display, or the reason there is none ("x11 not available; wayland not available",
// as SDL words it).
class SdlOpenResult {
public:
    static SdlOpenResult Success(std::unique_ptr<SdlDisplay> display);
    static SdlOpenResult Failure(std::string reason);

    bool Ok() const { return display != nullptr; }
    // Hands the display over; only on success.
    std::unique_ptr<SdlDisplay> TakeDisplay();
    const std::string& Reason() const { return reason; }

private:
    std::unique_ptr<SdlDisplay> display;
    std::string reason;
};

class SdlDisplay final : public Display {
    struct ConstructionKey {};
    // How long a look at the input (a wait whose deadline is due) goes on handing out what was
    // read before instead of reading the display again.
    static constexpr std::uint32_t REREAD_MS = 10;
    // How long after reading events SDL is given one more reading to finish what it put off.
    static constexpr std::uint32_t SDL_FOLLOW_UP_MS = 250;

public:
    // Opens the screen the environment names (DISPLAY for X11, WAYLAND_DISPLAY).
    static SdlOpenResult Open();

    explicit SdlDisplay(ConstructionKey);
    ~SdlDisplay() override;
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    Clock& GetClock() override { return clock; }
    // The usable part of the screen (without panels), in program pixels. Program screen
    // coordinates count from its top-left corner.
    int ScreenWidth() override;
    int ScreenHeight() override;

    // The window starts hidden; 0 when SDL could not make it.
    DisplayWindowId AddWindow(const std::string& title, const Rect& screenRect) override;
    void RemoveWindow(DisplayWindowId window) override;
    void SetTitle(DisplayWindowId window, const std::string& title) override;
    void Show(DisplayWindowId window, WindowShow show) override;
    // Raising also gives the window the keyboard, as activating does: through the window
    // manager (_NET_ACTIVE_WINDOW) when one runs, else directly; a window not yet viewable gets
    // it once it is, and the active window gets it back when a window manager taking it over
    // (one starting, or restarting) unmaps and maps it.
    void Raise(DisplayWindowId window) override;
    void Activate(DisplayWindowId window) override;
    // Modal for and transient for the owner, and a dialog to the window manager.
    void SetOwner(DisplayWindowId window, DisplayWindowId owner) override;
    // On X11 the picture goes out without waiting for the server to draw it; see
    // FinishPresenting.
    void Present(DisplayWindowId window, const Surface& surface, const Rect& changed) override;
    // Waits until the server has drawn everything presented so far, for code that reads the
    // screen through a connection of its own (tests): the server may answer that connection
    // first otherwise. One round trip on X11; nothing elsewhere, where presenting waits itself.
    void FinishPresenting();

    // Sleeps in SDL until an event or the deadline: an idle program uses no processor time.
    // Exposes and resizes are answered here from the kept pictures and never reach the caller;
    // work posted to the main thread runs here.
    std::optional<InputEvent> WaitInput(std::optional<std::uint32_t> deadline) override;
    void Wake() override;

    // Converted between the program's code page and the desktop's UTF-8; characters the code
    // page lacks are left out.
    std::string ClipboardText() override;
    void SetClipboardText(const std::string& text) override;

    // Which screen this is, for telling the program's instances on different screens apart:
    // "x11-" and the X display without its screen number (":1", "host:10"), or "wayland-" and the
    // Wayland display's name.
    std::string ScreenName() const;
    // Screen pixels per program pixel, in each direction.
    int ScaleFactor() const { return scale; }
    // The SDL window behind an id, for code that needs SDL itself (tests, measurements); null
    // for an unknown id.
    SDL_Window* SdlWindowFor(DisplayWindowId window) const;

private:
    std::string Start();
    SdlWindow& WindowFor(DisplayWindowId window);
    std::int32_t MillisecondsUntil(std::uint32_t deadline) const;
    // Each sleeps until input, a Wake() or the deadline, and has SDL read what the display sent;
    // whether a Wake() came. The first waits on the X connection itself, the other in SDL, for
    // a screen that is not X or before the first window shows which connection SDL uses.
    bool WaitOnConnection(std::optional<std::uint32_t> deadline);
    bool WaitInSdl(std::optional<std::uint32_t> deadline);
    // Translates every event SDL holds; whether a Wake() was among them. Asks SDL only when an
    // event went into its queue since the queue was last emptied.
    bool TakeQueuedEvents();
    // SDL's watch on every event it queues, on whichever thread queues it.
    static int NoteQueued(void* display, SDL_Event* event);
    std::optional<InputEvent> TakePending();
    void Handle(const SDL_Event& event);
    void HandleKeyPress(const SDL_KeyboardEvent& key);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    bool IsOurs(DisplayWindowId window) const { return windows.contains(window); }
    SDL_Rect UsableBounds();
    // The keyboard to keyboardWanted, when it lacks it and can take it now (it is viewable):
    // directly without a window manager, else through the manager. Tried again at the window's
    // map and expose until it has the keyboard.
    void GiveKeyboardIfWanted();
    // SDL's work for a window, its requests under an error trap on X11 (see X11Link::Trapped).
    void InSdl(const std::function<void()>& work);

    // First of all: SDL keeps our handlers as the ones it hands errors on to and puts back when
    // it ends, so they are in place before SDL starts and after it has ended.
    X11Errors errors;
    SdlVideoSession session;  // next, so that SDL stays up until everything below is gone
    SdlClock clock;
    Uint32 wakeEventType = 0;
    int scale = 1;
    SDL_Rect usable{0, 0, 0, 0};  // screen pixels
    UniqueSdlCursor arrowCursor;
    std::unique_ptr<X11Link> link;  // once the first window shows SDL is on X11; before windows
    std::map<DisplayWindowId, std::unique_ptr<SdlWindow>> windows;
    std::map<unsigned long, DisplayWindowId> xWindows;  // X window -> ours, on X11
    std::deque<InputEvent> pending;                     // translated input not yet handed out
    std::uint32_t lastRead = 0;  // when the display's events were last read, on our clock
    std::optional<std::uint32_t> followUp;  // when SDL reads once more after reading events
    // On X11: the window the window system last activated, and the one still to get the
    // keyboard (see GiveKeyboardIfWanted).
    std::optional<DisplayWindowId> activeWindow;
    std::optional<DisplayWindowId> keyboardWanted;
    int wakeSignal = -1;  // an eventfd that Wake() writes; closed with us
    // Set by NoteQueued, cleared as the queue is emptied: looking into SDL's queue locks it and
    // walks code a tick would otherwise not touch, three times a wake.
    std::atomic<bool> sdlHoldsEvents{true};
    bool watching = false;
};

}  // namespace platform
