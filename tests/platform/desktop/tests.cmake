# The desktop host: its command line, one instance per user, the runtime directory, and the way
# through the host seam to a WinMain of the tests' own; the headless display stands in for the
# screen except where a test starts a private X server.
target_link_libraries(${TEST_TARGET} PRIVATE grelvian_desktop grelvian_platform_headless)
# Some tests start a private X server or wait for a first instance that does not answer.
set(TEST_TIMEOUT 120)
