# The web page's browser tests run from scripts/test.sh with Node and Chromium (see package.json
# here). The desktop build gives them their references: the headless driver's pictures of the
# window and the message box, and grelvian-series for the points of a plot.
add_executable(web-reference-pictures ${CMAKE_CURRENT_LIST_DIR}/reference_pictures.cpp)
set_target_properties(web-reference-pictures PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
target_link_libraries(web-reference-pictures PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,grelvian_shell>"
  grelvian_platform_headless)
# The desktop's experiments and results for the page's charts module (charts.test.mjs).
add_executable(web-charts-reference ${CMAKE_CURRENT_LIST_DIR}/charts_reference.cpp)
set_target_properties(web-charts-reference PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
target_link_libraries(web-charts-reference PRIVATE grelvian_compare)
# And the desktop's batch engine for the counts of 1s of a run that the population view shows.
add_executable(web-reference-ones ${CMAKE_CURRENT_LIST_DIR}/reference_ones.cpp)
set_target_properties(web-reference-ones PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
target_link_libraries(web-reference-ones PRIVATE grelvian_batch)
