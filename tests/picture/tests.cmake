# The picture tests read the default BKGND.BMP from the build directory, so it is drawn first.
if(TARGET tests-picture AND TARGET background-picture)
  add_dependencies(tests-picture background-picture)
endif()
