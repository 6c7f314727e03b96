# The picture code on the GDI, with the headless window system for painting into windows.
target_link_libraries(${TEST_TARGET} PRIVATE grelvian_picture grelvian_platform_headless)
# They read the default BKGND.BMP from the build directory, so it is drawn first.
if(TARGET background-picture)
  add_dependencies(${TEST_TARGET} background-picture)
endif()
