# The program's tests run it on the default picture of the build.
if(TARGET tests-shell AND TARGET background-picture)
  add_dependencies(tests-shell background-picture)
endif()
