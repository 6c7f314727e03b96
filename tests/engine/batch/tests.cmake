# The batch engine, checked against the program's own engine.
target_link_libraries(${TEST_TARGET} PRIVATE grelvian_batch grelvian_engine)

# The WebAssembly modules (cmake/WebAssemblyModules.cmake) against this build's batch engine,
# and the WebAssembly build's vector primitives judging every value at every percentage, under
# Node; skipped, saying why, when Emscripten or Node is missing.
add_executable(batch-module-reference ${CMAKE_CURRENT_LIST_DIR}/module/module_reference.cpp)
set_target_properties(batch-module-reference PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
target_include_directories(batch-module-reference PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(batch-module-reference PRIVATE grelvian_batch)
if(GRELVIAN_WASM_MODULES AND GRELVIAN_NODE)
  add_test(NAME BatchModules.GiveTheDesktopsNumbers
    COMMAND ${GRELVIAN_NODE} ${CMAKE_CURRENT_LIST_DIR}/module/modules_test.mjs
            ${GRELVIAN_WASM_MODULES} $<TARGET_FILE:batch-module-reference>)
  add_test(NAME BatchModules.JudgeEveryValueAtEveryPercentage
    COMMAND ${GRELVIAN_NODE} ${GRELVIAN_WASM_MODULES}/batch-every-value-check.js)
else()
  foreach(test GiveTheDesktopsNumbers JudgeEveryValueAtEveryPercentage)
    add_test(NAME BatchModules.${test}
      COMMAND ${CMAKE_COMMAND} -E echo
              "skipped: the WebAssembly modules need Emscripten (emcmake) and Node, not found")
    set_tests_properties(BatchModules.${test} PROPERTIES SKIP_REGULAR_EXPRESSION "^skipped: ")
  endforeach()
endif()
set_tests_properties(BatchModules.GiveTheDesktopsNumbers BatchModules.JudgeEveryValueAtEveryPercentage
  PROPERTIES TIMEOUT 120 LABELS engine-batch)
# Thousands of experiments on every core, which take half a minute under the sanitizers on a
# fast machine: a generous deadline for a slow one.
set(TEST_TIMEOUT 300)
