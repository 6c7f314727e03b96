# The controls and the message box, driven by the headless driver.
target_link_libraries(${TEST_TARGET} PRIVATE grelvian_platform_controls grelvian_platform_headless)
