# The GDI alone, with the layers below it.
target_link_libraries(${TEST_TARGET} PRIVATE grelvian_platform_gdi)
