# The browser backend's parts that need no browser: its key table and its compositor.
target_link_libraries(${TEST_TARGET} PRIVATE grelvian_platform_web)
