// The SDL2 display backend; see sdl_display.h.
#include "platform/backend/sdl/sdl_display.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/backend/sdl/ansi_text.h"
#include "platform/backend/sdl/event_translation.h"
#include "platform/backend/sdl/scale_factor.h"
#include "platform/backend/sdl/window_identity.h"
#include "platform/backend/sdl/x_server_name.h"

namespace platform {
namespace {

InputEvent QuitFor(DisplayWindowId window) {
    InputEvent quit;
    quit.kind = InputKind::Quit;
    quit.window = window;
    return quit;
}

// Before SDL starts: the program, not SDL, decides what ends it. SIGINT and SIGTERM are the
// host's to handle, and a window's close request reaches the window system as its own Quit
// instead of SDL's "last window closed".
void SetSdlHints() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // SDL would otherwise draw window surfaces through an OpenGL texture: software GL on Xvfb
    // and a GPU context for a program that never needs one.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The first click on an inactive window is a click, as on the classic desktop.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
}

}  // namespace

SdlOpenResult SdlOpenResult::Success(std::unique_ptr<SdlDisplay> display) {
    SdlOpenResult result;
    result.display = std::move(display);
    return result;
}

SdlOpenResult SdlOpenResult::Failure(std::string reason) {
    assert(!reason.empty() && "a failure needs its reason");
    SdlOpenResult result;
    result.reason = std::move(reason);
    return result;
}

std::unique_ptr<SdlDisplay> SdlOpenResult::TakeDisplay() {
    assert(display && "taking the display of a failed open");
    return std::move(display);
}

SdlOpenResult SdlDisplay::Open() {
    SetSdlHints();
    auto display = std::make_unique<SdlDisplay>(ConstructionKey{});
    if (!display->session.Ok()) return SdlOpenResult::Failure(display->session.Reason());
    if (std::string reason = display->Start(); !reason.empty())
        return SdlOpenResult::Failure(std::move(reason));
    return SdlOpenResult::Success(std::move(display));
}

SdlDisplay::SdlDisplay(ConstructionKey) {}

SdlDisplay::~SdlDisplay() {
    if (watching) SDL_DelEventWatch(NoteQueued, this);
    windows.clear();
    arrowCursor.reset();
    if (wakeSignal >= 0) close(wakeSignal);
}

std::string SdlDisplay::Start() {
    wakeEventType = SDL_RegisterEvents(1);
    if (wakeEventType == static_cast<Uint32>(-1)) return "SDL has no user event type left";
    wakeSignal = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeSignal < 0) return "cannot make an eventfd for waking";
    // Every event SDL queues passes its watches first, SDL's own (from reading the display, from
    // its window calls) and Wake()'s alike.
    SDL_AddEventWatch(NoteQueued, this);
    watching = true;

    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return SDL_GetError();
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return SDL_GetError();
    const bool onX11 = std::string_view(SDL_GetCurrentVideoDriver()) == "x11";
    ScreenFigures figures{.diagonalDpi = std::nullopt,
                          .desktopWidth = desktop.w,
                          .desktopHeight = desktop.h,
                          .usableWidth = usable.w,
                          .usableHeight = usable.h,
                          .desktopDpi = onX11 ? X11Link::DesktopDpi() : std::nullopt};
    if (float dpi = 0; SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0) figures.diagonalDpi = dpi;
    scale = ChooseScaleFactor(figures);

    // Without SDL's arrow the screen's own default cursor stays, which is an arrow as well.
    arrowCursor.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW));
    if (arrowCursor) SDL_SetCursor(arrowCursor.get());
    SDL_StartTextInput();
    if (onX11) {
        errors.TakeOverFromSdl();
        // The X events themselves as well, for the one SDL passes over: another client
        // destroying a window of ours.
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    }
    return {};
}

SDL_Rect SdlDisplay::UsableBounds() {
    // Panels come and go; should SDL no longer tell, the last bounds it told still stand.
    SDL_Rect now;
    if (SDL_GetDisplayUsableBounds(0, &now) == 0) usable = now;
    return usable;
}

std::string SdlDisplay::ScreenName() const {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    const char* display = std::getenv(driver == "wayland" ? "WAYLAND_DISPLAY" : "DISPLAY");
    std::string name = display ? display : "";
    if (driver == "x11") {
        name = XServerName(name);
    } else if (driver == "wayland" && name.empty()) {
        name = "wayland-0";
    }
    return std::string(driver) + "-" + name;
}

int SdlDisplay::ScreenWidth() { return UsableBounds().w / scale; }
int SdlDisplay::ScreenHeight() { return UsableBounds().h / scale; }

DisplayWindowId SdlDisplay::AddWindow(const std::string& title, const Rect& screenRect) {
    assert(!screenRect.IsEmpty() && "a window has a size");
    const SDL_Rect bounds = UsableBounds();
    UniqueSdlWindow window(SDL_CreateWindow(title.c_str(), bounds.x + screenRect.left * scale,
                                            bounds.y + screenRect.top * scale,
                                            screenRect.Width() * scale, screenRect.Height() * scale,
                                            SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN));
    if (!window) return 0;
    IdentifyWindow(window.get());
    if (!link) link = X11Link::Of(window.get(), errors);
    const unsigned long xWindow = link ? link->Adopt(window.get()) : 0;
    auto entry = std::make_unique<SdlWindow>(std::move(window), link.get(), scale,
                                             screenRect.Width(), screenRect.Height());
    const DisplayWindowId id = entry->Id();
    if (xWindow) xWindows[xWindow] = id;
    windows.emplace(id, std::move(entry));
    return id;
}

SdlWindow& SdlDisplay::WindowFor(DisplayWindowId window) {
    const auto found = windows.find(window);
    assert(found != windows.end() && "a window id this display never made or already destroyed");
    return *found->second;
}

SDL_Window* SdlDisplay::SdlWindowFor(DisplayWindowId window) const {
    const auto found = windows.find(window);
    return found == windows.end() ? nullptr : found->second->Get();
}

void SdlDisplay::RemoveWindow(DisplayWindowId window) {
    WindowFor(window);
    windows.erase(window);
    if (keyboardWanted == window) keyboardWanted.reset();
    if (activeWindow == window) activeWindow.reset();
    std::erase_if(xWindows, [window](const auto& entry) { return entry.second == window; });
    // Input already translated for the window is stale now.
    std::erase_if(pending, [window](const InputEvent& input) { return input.window == window; });
}

void SdlDisplay::SetTitle(DisplayWindowId window, const std::string& title) {
    SDL_SetWindowTitle(WindowFor(window).Get(), title.c_str());
    // Out to the server now, not at the next wait: a desktop's task list reads it meanwhile.
    if (link) link->Flush();
}

void SdlDisplay::Show(DisplayWindowId window, WindowShow show) {
    SDL_Window* sdlWindow = WindowFor(window).Get();
    // SDL gives a window it shows the keyboard when it found no window manager at its start,
    // which fails while one that started since takes the window over. And it waits for the
    // window's map for as long as that takes, which is for ever when a starting manager passed
    // over the request: the map is ours first, and SDL is left out while it has not happened.
    const auto work = [this, sdlWindow, show] {
        if (show != WindowShow::Hidden && link && !link->Map(sdlWindow)) return;
        switch (show) {
        case WindowShow::Hidden: SDL_HideWindow(sdlWindow); break;
        case WindowShow::Normal:
            SDL_ShowWindow(sdlWindow);
            if (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(sdlWindow);
            break;
        case WindowShow::Minimized:
            SDL_ShowWindow(sdlWindow);
            SDL_MinimizeWindow(sdlWindow);
            break;
        }
    };
    // Put away by the program itself: the keyboard is not to come back to it when it shows.
    if (show != WindowShow::Normal) {
        if (keyboardWanted == window) keyboardWanted.reset();
        if (activeWindow == window) activeWindow.reset();
    }
    InSdl(work);
}

void SdlDisplay::InSdl(const std::function<void()>& work) {
    if (link) {
        link->Trapped(work);
    } else {
        work();
    }
}

void SdlDisplay::Raise(DisplayWindowId window) {
    SDL_Window* sdlWindow = WindowFor(window).Get();
    // With a window manager, raising is also the request to activate it.
    InSdl([sdlWindow] { SDL_RaiseWindow(sdlWindow); });
    if (!link) return;
    activeWindow = window;
    if (link->HasWindowManager() && link->IsInView(sdlWindow)) return;
    keyboardWanted = window;
    GiveKeyboardIfWanted();
}

void SdlDisplay::Activate(DisplayWindowId window) {
    SDL_Window* sdlWindow = WindowFor(window).Get();
    if (!link) {
        if (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_SHOWN) SDL_RaiseWindow(sdlWindow);
        return;
    }
    activeWindow = window;
    keyboardWanted = window;
    GiveKeyboardIfWanted();
}

void SdlDisplay::GiveKeyboardIfWanted() {
    if (!keyboardWanted || !link) return;
    SDL_Window* sdlWindow = WindowFor(*keyboardWanted).Get();
    if (link->HasKeyboard(sdlWindow)) {
        keyboardWanted.reset();
        return;
    }
    // Until the window is viewable any request would fail or be passed over; its map or
    // expose tries again.
    if (!link->IsInView(sdlWindow)) return;
    if (link->HasWindowManager()) {
        // The manager hands out the keyboard: asked once, the choice is its own.
        InSdl([sdlWindow] { SDL_RaiseWindow(sdlWindow); });
        keyboardWanted.reset();
    } else if (link->GiveKeyboard(sdlWindow)) {
        // Without a window manager nobody else hands out the keyboard, and raising is ours to
        // decide: only the keyboard moves.
        keyboardWanted.reset();
    }
}

void SdlDisplay::SetOwner(DisplayWindowId window, DisplayWindowId owner) {
    SDL_Window* sdlWindow = WindowFor(window).Get();
    SDL_SetWindowModalFor(sdlWindow, WindowFor(owner).Get());
    if (link) link->MarkAsModalDialog(sdlWindow);
}

void SdlDisplay::Present(DisplayWindowId window, const Surface& surface, const Rect& changed) {
    WindowFor(window).Present(surface, changed);
}

void SdlDisplay::FinishPresenting() {
    if (link) link->Sync();
}

std::optional<InputEvent> SdlDisplay::WaitInput(std::optional<std::uint32_t> deadline) {
    if (RunPostedWork()) return std::nullopt;
    if (auto input = TakePending()) return input;
    for (;;) {
        const bool woken = link ? WaitOnConnection(deadline) : WaitInSdl(deadline);
        if (TakeQueuedEvents() || woken) {
            RunPostedWork();
            return std::nullopt;
        }
        if (auto input = TakePending()) return input;
        // What the display sent was answered here (an expose) or was nothing of the program's:
        // the wait goes on to its deadline.
        if (deadline && MillisecondsUntil(*deadline) <= 0) return std::nullopt;
    }
}

// Signed, so that a deadline already past (and the wrap of the clock) reads as due.
std::int32_t SdlDisplay::MillisecondsUntil(std::uint32_t deadline) const {
    return static_cast<std::int32_t>(deadline - clock.Now());
}

bool SdlDisplay::WaitOnConnection(std::optional<std::uint32_t> deadline) {
    const std::uint32_t now = clock.Now();
    int timeout = -1;
    if (deadline) timeout = std::max(MillisecondsUntil(*deadline), std::int32_t{0});
    if (followUp)
        timeout = std::min<int>(timeout < 0 ? INT32_MAX : timeout,
                                std::max(MillisecondsUntil(*followUp), std::int32_t{0}));
    // SDL reads the display with many system calls; a look (a deadline that is due) hands out
    // what the last reading found and reads again only when a while has passed since it, which a
    // program busy between its waits still gets its input by.
    const bool look = deadline && MillisecondsUntil(*deadline) <= 0;
    if (look && now - lastRead < REREAD_MS) return false;

    // Flushing first: it may read what the server has sent, which the descriptor then no longer
    // shows.
    link->Flush();
    const bool holding = sdlHoldsEvents.load() || link->HasQueuedEvents();
    if (holding) timeout = 0;
    pollfd waiting[2] = {{link->Descriptor(), POLLIN, 0}, {wakeSignal, POLLIN, 0}};
    const int ready = poll(waiting, 2, timeout);
    bool woken = false;
    if (ready > 0 && (waiting[1].revents & POLLIN) != 0) {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t read = ::read(wakeSignal, &count, sizeof count);
        woken = true;
    }
    const bool followUpDue = followUp && MillisecondsUntil(*followUp) <= 0;
    const bool sent = holding || (ready > 0 && waiting[0].revents != 0);
    if (sent || followUpDue) {
        // SDL puts some of what it reads off until a moment later (a change of keyboard focus):
        // one more reading then lets it finish, however quiet the display stays.
        followUp = sent ? std::optional(clock.Now() + SDL_FOLLOW_UP_MS) : std::nullopt;
        SDL_PumpEvents();
    }
    lastRead = clock.Now();
    return woken;
}

bool SdlDisplay::WaitInSdl(std::optional<std::uint32_t> deadline) {
    SDL_Event event;
    bool got = false;
    if (!deadline) {
        got = SDL_WaitEvent(&event) != 0;
    } else if (const std::int32_t left = MillisecondsUntil(*deadline); left > 0) {
        // One millisecond more than our clock asks: SDL counts its own milliseconds, and a wait
        // that ended a moment short of our deadline would only be followed by another.
        got = SDL_WaitEventTimeout(&event, left + 1) != 0;
    } else {
        got = SDL_PollEvent(&event) != 0;
    }
    if (!got) return false;
    if (event.type == wakeEventType) return true;
    Handle(event);
    return false;
}

int SdlDisplay::NoteQueued(void* display, SDL_Event*) {
    static_cast<SdlDisplay*>(display)->sdlHoldsEvents.store(true);
    return 0;  // a watch's answer is not asked for
}

bool SdlDisplay::TakeQueuedEvents() {
    // Cleared before the queue is emptied: an event queued meanwhile sets it again.
    if (!sdlHoldsEvents.exchange(false)) return false;
    bool woken = false;
    SDL_Event event;
    // Only what SDL already holds: no reading of the display here.
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        if (event.type == wakeEventType) {
            woken = true;
        } else {
            Handle(event);
        }
    }
    return woken;
}

std::optional<InputEvent> SdlDisplay::TakePending() {
    if (pending.empty()) return std::nullopt;
    const InputEvent input = pending.front();
    pending.pop_front();
    return input;
}

void SdlDisplay::Wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(wakeSignal, &one, sizeof one);
    SDL_Event event{};
    event.type = wakeEventType;
    // SDL's queue is thread-safe, and pushing wakes the main thread's wait. A full queue holds
    // input that will end the wait anyway.
    SDL_PushEvent(&event);
}

void SdlDisplay::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // A click in a window of ours that lacks the keyboard gives it the keyboard, as the
        // window manager would; without one, nobody else does.
        if (event.type == SDL_MOUSEBUTTONDOWN && link && IsOurs(event.button.windowID) &&
            !link->HasKeyboard(WindowFor(event.button.windowID).Get())) {
            Activate(event.button.windowID);
        }
        if (auto input = TranslateMouseEvent(event, scale, SDL_GetModState());
            input && IsOurs(input->window)) {
            pending.push_back(*input);
        }
        break;
    case SDL_KEYDOWN:
        if (IsOurs(event.key.windowID)) HandleKeyPress(event.key);
        break;
    case SDL_KEYUP:
        if (auto input = TranslateKeyRelease(event.key); input && IsOurs(input->window))
            pending.push_back(*input);
        break;
    case SDL_TEXTINPUT:
        if (IsOurs(event.text.windowID)) {
            for (const InputEvent& input : TranslateLooseText(event.text)) pending.push_back(input);
        }
        break;
    case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
    case SDL_SYSWMEVENT:
        // A window another client destroyed is closed as the person closing it would: the
        // program then ends, or carries on, as it does for a close request.
        if (const unsigned long gone = X11Link::DestroyedWindow(*event.syswm.msg)) {
            if (const auto found = xWindows.find(gone); found != xWindows.end() && link) {
                link->NoteWindowLost();
                pending.push_back(QuitFor(found->second));
            }
        }
        break;
    default: break;
    }
}

void SdlDisplay::HandleKeyPress(const SDL_KeyboardEvent& key) {
    // SDL queues the text of a press right behind its key-down; see event_translation.h.
    std::string text;
    SDL_Event next;
    if (KeyPressClaimsText(key) &&
        SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
        next.type == SDL_TEXTINPUT && next.text.windowID == key.windowID) {
        SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
        text = next.text.text;
    }
    for (const InputEvent& input : TranslateKeyPress(key, text)) pending.push_back(input);
}

void SdlDisplay::HandleWindowEvent(const SDL_WindowEvent& event) {
    const auto found = windows.find(event.windowID);
    if (found == windows.end()) return;
    switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
        found->second->Repaint();
        if (keyboardWanted == event.windowID) GiveKeyboardIfWanted();
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: found->second->Repaint(); break;
    case SDL_WINDOWEVENT_SHOWN:
        if (keyboardWanted == event.windowID) GiveKeyboardIfWanted();
        break;
    case SDL_WINDOWEVENT_HIDDEN:
        // Not by the program (see Show): a window manager taking the window over unmaps it for
        // a moment, which sends the keyboard back to the root. It comes back with the window.
        if (activeWindow == event.windowID) keyboardWanted = activeWindow;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (keyboardWanted == event.windowID) keyboardWanted.reset();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Taken by another client while the window stays in view: the desktop's choice, which
        // no later map of the window undoes.
        if (activeWindow == event.windowID && link && link->IsInView(found->second->Get()) &&
            !link->KeyboardWithNobody())
            activeWindow.reset();
        break;
    case SDL_WINDOWEVENT_CLOSE: pending.push_back(QuitFor(event.windowID)); break;
    default: break;
    }
}

// The desktop's clipboard holds UTF-8; the program's text is in its own code page.
std::string SdlDisplay::ClipboardText() {
    const UniqueSdlString text(SDL_GetClipboardText());
    return text ? AnsiFromUtf8(text.get()) : std::string();
}

void SdlDisplay::SetClipboardText(const std::string& text) {
    SDL_SetClipboardText(Utf8FromAnsi(text).c_str());
}

}  // namespace platform
