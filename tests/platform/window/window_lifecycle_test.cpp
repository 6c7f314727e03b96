// Creating and destroying windows: the messages and their order, what dies with a window, and
// how stale handles fail.
#include <gtest/gtest.h>

#include "classic/user.h"
#include "platform/window/pointer_parameters.h"
#include "platform/window/window_system.h"
#include "recording_window.h"

namespace windowtest {
namespace {

using LifecycleTest = WindowTest;

TEST_F(LifecycleTest, CreateWindowSendsCreateWhileTheCallRuns) {
    // Each variable starts at the opposite of what is expected, or at 0 instead of 42, so the test
    // also fails if the reaction is not run at all.
    int createParamsSeen = 0;
    bool validInCreate = false;
    bool visibleInCreate = true;
    React("main", WM_CREATE, [&](HWND hwnd, WPARAM, LPARAM lParam) {
        validInCreate = IsWindow(hwnd) != FALSE;
        visibleInCreate = IsWindowVisible(hwnd) != FALSE;
        const auto* create =
            static_cast<const CREATESTRUCT*>(platform::PointerFromParameter(lParam));
        // With a null pointer createParamsSeen stays 0 and the last expectation fails, instead of
        // the test crashing inside the window procedure.
        if (create) createParamsSeen = *static_cast<int*>(create->lpCreateParams);
        return 0;
    });
    int params = 42;
    const HWND main =
        Popup("main", {0, 0, 50, 50}, WS_POPUP | WS_VISIBLE, HWND{}, RECORDER_CLASS, &params);
    ASSERT_TRUE(main);
    EXPECT_EQ(Take({WM_CREATE}), (Log{{"main", WM_CREATE}}));
    EXPECT_TRUE(validInCreate);
    // Visibility comes after WM_CREATE.
    EXPECT_FALSE(visibleInCreate);
    EXPECT_TRUE(IsWindowVisible(main));
    EXPECT_EQ(createParamsSeen, 42);
}

TEST_F(LifecycleTest, CreateFailsAndDestroysTheWindowWhenCreateReturnsMinusOne) {
    React("refused", WM_CREATE, [](HWND, WPARAM, LPARAM) { return -1; });
    EXPECT_FALSE(Popup("refused", {0, 0, 10, 10}));
    // Popup returned no handle, yet the entries carry the name: NameOf stored it when WM_CREATE
    // arrived, while CreateWindow was still running.
    EXPECT_EQ(Take({WM_CREATE, WM_DESTROY, WM_NCDESTROY}),
              (Log{{"refused", WM_CREATE}, {"refused", WM_DESTROY}, {"refused", WM_NCDESTROY}}));
    EXPECT_EQ(platform::LiveWindowCount(), 0);
    EXPECT_TRUE(platform::TopLevelWindows().empty());
}

TEST_F(LifecycleTest, CreateFailsForUnknownClassAndChildWithoutParent) {
    EXPECT_FALSE(CreateWindow("NoSuchClass", "", WS_POPUP, 0, 0, 10, 10, HWND{}, HMENU{},
                              HINSTANCE{}, nullptr));
    // Child passes WS_CHILD by default, so the null parent is what makes this creation fail; the
    // class is a registered one.
    EXPECT_FALSE(Child("orphan", HWND{}, 1, {0, 0, 10, 10}));
    EXPECT_EQ(platform::LiveWindowCount(), 0);
}

TEST_F(LifecycleTest, DestroyTellsParentsFirstThenFinishesChildrenFirst) {
    const HWND main = Popup("main", {0, 0, 200, 100});
    const HWND first = Child("first", main, 1, {0, 0, 50, 50});
    Child("inner", first, 3, {0, 0, 10, 10});
    Child("second", main, 2, {60, 0, 110, 50});
    Take({});

    EXPECT_TRUE(DestroyWindow(main));
    // WM_DESTROY goes down the tree, a parent before its children: main, first, inner, second.
    // WM_NCDESTROY comes back up, children before their parent: inner, first, second, main.
    // Siblings keep their creation order both times.
    EXPECT_EQ(Take({WM_DESTROY, WM_NCDESTROY}), (Log{{"main", WM_DESTROY},
                                                     {"first", WM_DESTROY},
                                                     {"inner", WM_DESTROY},
                                                     {"second", WM_DESTROY},
                                                     {"inner", WM_NCDESTROY},
                                                     {"first", WM_NCDESTROY},
                                                     {"second", WM_NCDESTROY},
                                                     {"main", WM_NCDESTROY}}));
    EXPECT_EQ(platform::LiveWindowCount(), 0);
}

TEST_F(LifecycleTest, ChildrenAreStillThereWhenTheParentHearsOfItsEnd) {
    const HWND main = Popup("main", {0, 0, 200, 100});
    const HWND child = Child("child", main, 7, {0, 0, 50, 50});
    bool childValid = false;
    React("main", WM_DESTROY, [&](HWND hwnd, WPARAM, LPARAM) {
        // Looks the child up by identifier as well as by handle, so it must still be linked to its
        // parent and not merely be a valid handle.
        childValid = GetDlgItem(hwnd, 7) == child && IsWindow(child);
        return 0;
    });
    DestroyWindow(main);
    EXPECT_TRUE(childValid);
}

TEST_F(LifecycleTest, OwnedPopupsGoBeforeTheirOwner) {
    const HWND main = Popup("main", {0, 0, 200, 100});
    const HWND mainChild = Child("control", main, 1, {0, 0, 10, 10});
    Popup("box", {20, 20, 80, 60}, WS_POPUP | WS_VISIBLE,
          mainChild);  // an owner given as a child means its top-level
    Take({});
    DestroyWindow(main);
    // The box is gone before main hears anything, although it was created last and through the
    // control. The control, being a child, follows its parent.
    EXPECT_EQ(Take({WM_DESTROY}),
              (Log{{"box", WM_DESTROY}, {"main", WM_DESTROY}, {"control", WM_DESTROY}}));
    EXPECT_EQ(platform::LiveWindowCount(), 0);
}

TEST_F(LifecycleTest, WhatBelongsToADestroyedWindowGoesWithIt) {
    // The timer callback is a lambda without captures, so that it converts to a function pointer,
    // and it can only reach a static variable. The value outlives the test, hence the reset to 0
    // for a repeated run.
    static int timerCalls = 0;
    timerCalls = 0;
    const HWND main = Popup("main", {0, 0, 200, 100});
    const HWND child = Child("child", main, 1, {0, 0, 50, 50});
    // Has to be read while main is alive; after the destruction the identifier serves to show that
    // the display's own window went too.
    const platform::DisplayWindowId screenWindow = platform::DisplayWindowOf(main);
    SetFocus(child);
    SetCapture(child);
    SetSysModalWindow(main);
    SetTimer(child, 5, 100, [](HWND, UINT, UINT, DWORD) { ++timerCalls; });
    SetTimer(main, 0, 100, nullptr);
    PostMessage(child, WM_USER, 0, 0);

    DestroyWindow(main);
    EXPECT_FALSE(GetFocus());
    EXPECT_FALSE(GetCapture());
    // The call returns the previous system-modal window, so passing null is a way to read the
    // state back.
    EXPECT_FALSE(SetSysModalWindow(HWND{}));
    EXPECT_EQ(session.Display().FindScreenWindow(screenWindow), nullptr);
    MSG msg{};
    EXPECT_FALSE(PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE))
        << "a message for a destroyed window stayed queued";

    // The virtual clock moves only when told to. 1000 ms is ten periods of either timer, so a
    // survivor would show up: the child's in timerCalls, main's as a logged WM_TIMER.
    session.Advance(1000);
    session.RunPending();
    EXPECT_EQ(timerCalls, 0);
    EXPECT_EQ(Take({WM_TIMER, WM_USER}), Log{});
}

TEST_F(LifecycleTest, StaleHandlesFailWithTheFailureResult) {
    const HWND main = Popup("main", {0, 0, 100, 100});
    DestroyWindow(main);
    RECT rect{};
    // From here on each call gets the dead handle and must report failure in its own way: FALSE, a
    // null handle or 0.
    EXPECT_FALSE(IsWindow(main));
    EXPECT_FALSE(DestroyWindow(main));
    EXPECT_EQ(SendMessage(main, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_FALSE(PostMessage(main, WM_USER, 0, 0));
    EXPECT_FALSE(GetDC(main));
    EXPECT_EQ(SetTimer(main, 1, 100, nullptr), 0);
    EXPECT_FALSE(ShowWindow(main, SW_SHOW));
    EXPECT_FALSE(GetClientRect(main, &rect));
    EXPECT_FALSE(SetFocus(main));
    EXPECT_FALSE(CreateWindow(RECORDER_CLASS, "", WS_CHILD, 0, 0, 1, 1, main, HMENU{1}, HINSTANCE{},
                              nullptr));
    // The slot is used again, under a different handle.
    const HWND next = Popup("next", {0, 0, 100, 100});
    // Were the two handles equal, code still holding the old one would reach the new window
    // unnoticed.
    EXPECT_NE(next, main);
    EXPECT_FALSE(IsWindow(main));
}

TEST_F(LifecycleTest, CloseGoesThroughDefWindowProcToDestroy) {
    const HWND main = Popup("main", {0, 0, 100, 100});
    Take({});
    // There is no reaction for WM_CLOSE, so Record passes it to DefWindowProc, which destroys the
    // window. WM_DESTROY is sent inside that call, and WM_CLOSE still comes first because Record
    // logs before it acts.
    SendMessage(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(Take({WM_CLOSE, WM_DESTROY}), (Log{{"main", WM_CLOSE}, {"main", WM_DESTROY}}));
    EXPECT_FALSE(IsWindow(main));
}

TEST_F(LifecycleTest, ClassNamesIgnoreCaseAndRegisterOnce) {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.lpszClassName = "Sample";
    EXPECT_TRUE(RegisterClass(&windowClass));
    // Only the name changes between these attempts, so a refusal can only be due to the name.
    windowClass.lpszClassName = "SAMPLE";
    EXPECT_FALSE(RegisterClass(&windowClass));
    windowClass.lpszClassName = "Static";  // built in
    EXPECT_FALSE(RegisterClass(&windowClass));
    windowClass.lpszClassName = "";
    EXPECT_FALSE(RegisterClass(&windowClass));
    const HWND made =
        CreateWindow("sample", "", WS_POPUP, 0, 0, 1, 1, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
    EXPECT_TRUE(made);
    // A null title matches any, so the window is found by its class alone, in a third spelling.
    EXPECT_EQ(FindWindow("SaMpLe", nullptr), made);
}

TEST_F(LifecycleTest, ResetForgetsClassesAndWindows) {
    Popup("main", {0, 0, 100, 100});
    platform::ResetWindowSystem();
    EXPECT_EQ(platform::LiveWindowCount(), 0);
    // The fixture registers the recorder classes once, in its constructor, so after the reset
    // Popup has no class to create from.
    EXPECT_FALSE(Popup("again", {0, 0, 10, 10})) << "the class outlived the reset";
    // The built-in classes come back on first use.
    EXPECT_TRUE(
        CreateWindow("static", "", WS_POPUP, 0, 0, 1, 1, HWND{}, HMENU{}, HINSTANCE{}, nullptr));
}

// Each concern's state is reset without the reset naming it; a concern left out would leak here.
TEST_F(LifecycleTest, ResetLeavesNothingPendingAndKeepsTheInstalledControls) {
    const HWND main = Popup("main", {0, 0, 100, 100});
    SetFocus(main);
    SetCapture(main);
    SetSysModalWindow(main);
    // The timer, the message and the quit request belong to no window, so destroying main would
    // not remove them; the reset itself has to.
    SetTimer(HWND{}, 0, 10, nullptr);
    PostMessage(HWND{}, WM_USER, 1, 2);
    PostQuitMessage(3);
    platform::ResetWindowSystem();

    session.SetTime(session.Now() + 1000);  // a timer that survived would be due by now
    MSG msg{};
    // One call covers three leftovers: the posted WM_USER, the WM_QUIT and a WM_TIMER, due since
    // the clock moved 1000 ms past a 10 ms period. On failure the message number tells which one
    // remained.
    EXPECT_FALSE(PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) << "message " << msg.message;
    EXPECT_FALSE(GetFocus());
    EXPECT_FALSE(GetCapture());
    EXPECT_FALSE(SetSysModalWindow(HWND{}));
    // The controls the driver installed are built in again after the reset.
    EXPECT_TRUE(
        CreateWindow("button", "", WS_POPUP, 0, 0, 1, 1, HWND{}, HMENU{}, HINSTANCE{}, nullptr));
}

}  // namespace
}  // namespace windowtest
