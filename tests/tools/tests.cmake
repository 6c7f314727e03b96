# The tools' shared command line and output code, and the tools run as programs, so building the
# tests builds the tools too.
target_link_libraries(${TEST_TARGET} PRIVATE grelvian_tools_common grelvian_compare grelvian_charts grelvian_engine
  grelvian_platform_raster)
foreach(tool grelvian-series grelvian-compare)
  if(TARGET ${tool})
    add_dependencies(${TEST_TARGET} ${tool})
  endif()
endforeach()
# The tools run whole experiments on every core, which the sanitizers slow down many times.
set(TEST_TIMEOUT 120)
