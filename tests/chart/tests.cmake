# The chart drawn on windows of the headless window system.
target_link_libraries(${TEST_TARGET} PRIVATE grelvian_chart grelvian_platform_headless)
