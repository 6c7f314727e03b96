# The engine's tests run grelvian-series as a program, so building them builds the tool too.
if(TARGET tests-engine AND TARGET grelvian-series)
  add_dependencies(tests-engine grelvian-series)
endif()
