# The window core, driven by the headless driver (which installs the controls too).
target_link_libraries(${TEST_TARGET} PRIVATE grelvian_platform_window grelvian_platform_headless)
