# The tools' tests run the tools as programs, so building them builds the tools too.
foreach(tool grelvian-series grelvian-compare)
  if(TARGET tests-tools AND TARGET ${tool})
    add_dependencies(tests-tools ${tool})
  endif()
endforeach()
