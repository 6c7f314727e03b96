# The end-to-end tests start the real program on an X server and drive it with XTest (loaded at
# run time, see tests/support/x_library.h): they link nothing of the program, and need it built
# with its background picture beside it.
if(TARGET grelvian)
  add_dependencies(${TEST_TARGET} grelvian)
endif()
if(TARGET background-picture)
  add_dependencies(${TEST_TARGET} background-picture)
endif()
# Each test starts X servers, window managers and the program itself, some of them many times.
set(TEST_TIMEOUT 300)
# The class the build gives the program's windows and the menu entry alike.
target_compile_definitions(${TEST_TARGET} PRIVATE GRELVIAN_WINDOW_CLASS="${GRELVIAN_WINDOW_CLASS}")
