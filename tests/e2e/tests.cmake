# The end-to-end tests start the real program on an X server and drive it with XTest (loaded at
# run time, see tests/support/x_library.h): they link nothing of the program, and need it built
# with its background picture beside it; and beside it too the program with a fault of the tests'
# own in its loop (hooked/), which is never installed.
if(TARGET grelvian)
  add_dependencies(${TEST_TARGET} grelvian)
  add_executable(grelvian-hooked ${CMAKE_CURRENT_LIST_DIR}/hooked/hooked_main.cpp)
  target_link_libraries(grelvian-hooked PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,grelvian_shell>"
    grelvian_desktop)
  set_target_properties(grelvian-hooked PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  add_dependencies(${TEST_TARGET} grelvian-hooked)
endif()
if(TARGET background-picture)
  add_dependencies(${TEST_TARGET} background-picture)
endif()
# Each test starts X servers, window managers and the program itself, some of them many times.
set(TEST_TIMEOUT 300)
# A stuck loop must end within a second of a signal: measured with nothing else running.
set(TESTS_RUN_ALONE "OwnServers.ClosingSignalsEndTheProgramWithinASecondWhenItsLoopIsStuck")
# The class the build gives the program's windows and the menu entry alike.
target_compile_definitions(${TEST_TARGET} PRIVATE GRELVIAN_WINDOW_CLASS="${GRELVIAN_WINDOW_CLASS}")
