# The WebAssembly modules of the batch engine and of the program's engine, built from the desktop
# build by Debian's Emscripten in a build of their own (wasm/ in the build folder), for the test
# that they give the desktop's numbers and for the benchmark that times them under Node, with the
# check of the batch engine's vector primitives (tests/engine/batch/module/). Sets
# GRELVIAN_WASM_MODULES to the folder that holds them, empty when Emscripten is missing, and
# GRELVIAN_NODE to Node, when there is one.
find_program(GRELVIAN_EMCMAKE emcmake)
find_program(GRELVIAN_NODE NAMES node nodejs)
set(GRELVIAN_WASM_MODULES "")
if(GRELVIAN_EMCMAKE)
  include(ExternalProject)
  set(GRELVIAN_WASM_MODULES ${CMAKE_BINARY_DIR}/wasm)
  # Debian's Emscripten finds Debian's JavaScript parser through NODE_PATH. The inner build is a
  # few files: it leaves the outer make's job server alone.
  set(wasm_env ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs --unset=MAKEFLAGS)
  ExternalProject_Add(wasm-modules
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${GRELVIAN_WASM_MODULES}
    CONFIGURE_COMMAND ${wasm_env} ${GRELVIAN_EMCMAKE} ${CMAKE_COMMAND} -S <SOURCE_DIR>
                      -B <BINARY_DIR> -DCMAKE_BUILD_TYPE=Release
    BUILD_COMMAND ${wasm_env} ${CMAKE_COMMAND} --build <BINARY_DIR>
                  --target grelvian-batch-module grelvian-engine-module
    # A target of its own step: the first one brings an inner build made before it up to date.
    COMMAND ${wasm_env} ${CMAKE_COMMAND} --build <BINARY_DIR> --target grelvian-batch-check
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON)
endif()
