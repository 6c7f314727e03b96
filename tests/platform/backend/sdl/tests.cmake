# The SDL display, on a private X server, and the window system shown through it.
target_link_libraries(${TEST_TARGET} PRIVATE grelvian_platform_sdl grelvian_platform_window)
# Each test starts a private X server.
set(TEST_TIMEOUT 120)
