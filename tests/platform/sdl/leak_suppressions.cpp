// Leaks the leak checker should not report in this program: SDL's video start connects to D-Bus
// (for the input method and the screen saver), and libdbus keeps a buffer past its shutdown.
// Nothing of ours is suppressed.

extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
