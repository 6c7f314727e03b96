# The end-to-end tests start the real program on an X server and drive it with XTest (loaded at
# run time, see tests/support/x_library.h): they need the program built with its background
# picture beside it.
if(TARGET tests-e2e)
  if(TARGET grelvian)
    add_dependencies(tests-e2e grelvian)
  endif()
  if(TARGET background-picture)
    add_dependencies(tests-e2e background-picture)
  endif()
endif()
