# The end-to-end tests start the real program on an X server and drive it with XTest: they need
# the X libraries, and the program built with its background picture beside it.
if(TARGET tests-e2e)
  target_link_libraries(tests-e2e PRIVATE X11 Xtst)
  if(TARGET grelvian)
    add_dependencies(tests-e2e grelvian)
  endif()
  if(TARGET background-picture)
    add_dependencies(tests-e2e background-picture)
  endif()
endif()
