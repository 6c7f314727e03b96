// Signals as close requests; see close_signals.h.
#include "platform/desktop/close_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include "classic/user.h"
#include "platform/kernel/abrupt_exit.h"
#include "platform/window/window_system.h"

namespace platform {
namespace {

constexpr std::array<int, 3> CLOSING_SIGNALS = {SIGTERM, SIGINT, SIGHUP};
// The bytes that tell the watching thread to stop, and that the main loop took up the close
// request; a signal writes its own number.
constexpr unsigned char STOP = 0;
constexpr unsigned char ANSWERED = 255;
// How long the main loop may take to take up a close request, and then to end everything; a
// healthy program needs a small part of either.
constexpr int ANSWER_LIMIT_MS = 500;
constexpr int CLOSE_LIMIT_MS = 5000;

std::atomic<int> signalPipe{-1};
struct sigaction previousActions[CLOSING_SIGNALS.size()];

void OnSignalArrived(int number) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // A full pipe already holds a close request; nothing is lost by dropping this one.
    [[maybe_unused]] const ssize_t written = write(signalPipe.load(), &byte, 1);
    errno = saved;
}

}  // namespace

std::unique_ptr<CloseSignals> CloseSignals::Install(OnSignal onSignal) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return nullptr;
    // The watching thread blocks on its end; only the handler's end must never block.
    fcntl(ends[0], F_SETFL, fcntl(ends[0], F_GETFL) & ~O_NONBLOCK);
    return std::make_unique<CloseSignals>(ConstructionKey{}, ends[0], ends[1], std::move(onSignal));
}

CloseSignals::CloseSignals(ConstructionKey, int readEnd, int writeEnd, OnSignal onSignal)
    : readEnd(readEnd),
      writeEnd(writeEnd),
      onSignal(std::move(onSignal)),
      thread([this] { Watch(); }) {
    signalPipe = writeEnd;
    struct sigaction action {};
    action.sa_handler = OnSignalArrived;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t index = 0; index < CLOSING_SIGNALS.size(); ++index)
        sigaction(CLOSING_SIGNALS[index], &action, &previousActions[index]);
}

CloseSignals::~CloseSignals() {
    for (std::size_t index = 0; index < CLOSING_SIGNALS.size(); ++index)
        sigaction(CLOSING_SIGNALS[index], &previousActions[index], nullptr);
    signalPipe = -1;
    // The pipe is never full of anything but close requests, which the thread is reading.
    const unsigned char stop = STOP;
    while (write(writeEnd, &stop, 1) < 0 && errno == EAGAIN) poll(nullptr, 0, 1);
    thread.join();
    close(readEnd);
    close(writeEnd);
}

void CloseSignals::NoteAnswered() {
    const unsigned char answered = ANSWERED;
    // A full pipe holds close requests the thread is about to read; their answer follows.
    [[maybe_unused]] const ssize_t written = write(writeEnd, &answered, 1);
}

void CloseSignals::StopCalling() {
    const std::lock_guard<std::mutex> guard(callingLock);
    onSignal = {};
}

void CloseSignals::Watch() {
    using Clock = std::chrono::steady_clock;
    int first = 0;  // the signal that asked first, once one has
    bool answered = false;
    Clock::time_point deadline;
    for (;;) {
        int timeout = -1;
        if (first != 0) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            timeout = static_cast<int>(std::max<long>(left.count(), 0));
        }
        pollfd waiting{readEnd, POLLIN, 0};
        const int ready = poll(&waiting, 1, timeout);
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) {
            // The main thread is stuck: nothing of it can be waited for, and no call into the
            // display is safe from here.
            const char* name = sigabbrev_np(first);
            ExitAbruptly(128 + first,
                         std::string("SIG") + (name ? name : "?") +
                             (answered ? " came and the program did not end within "
                                       : " came and the main loop did not answer within ") +
                             std::to_string(answered ? CLOSE_LIMIT_MS : ANSWER_LIMIT_MS) +
                             " ms; ended at once");
        }
        unsigned char byte = STOP;
        const ssize_t count = read(readEnd, &byte, 1);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0 || byte == STOP) return;
        if (byte == ANSWERED) {
            if (first != 0 && !answered)
                deadline = Clock::now() + std::chrono::milliseconds(CLOSE_LIMIT_MS);
            answered = true;
            continue;
        }
        if (first == 0) {
            first = byte;
            deadline = Clock::now() + std::chrono::milliseconds(ANSWER_LIMIT_MS);
        }
        const std::lock_guard<std::mutex> guard(callingLock);
        if (onSignal) onSignal([this] { NoteAnswered(); });
    }
}

void CloseProgramWindows() {
    bool asked = false;
    for (const HWND window : TopLevelWindows()) {
        if (GetParent(window)) continue;
        PostMessage(window, WM_CLOSE, 0, 0);
        asked = true;
    }
    if (!asked) PostQuitMessage(0);
}

}  // namespace platform
