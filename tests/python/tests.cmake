# The Python module's tests (pytest, every test under a time limit of its own in conftest.py) and
# the lesson notebook, executed as Jupyter would, both with the interpreter the module is built
# for. They compare the module with the built tools. Without the module there is nothing to test.
if(NOT TARGET grelvian_python)
  return()
endif()
set(python $<TARGET_PROPERTY:grelvian_python,GRELVIAN_INTERPRETER>)
set(python_environment PYTHONPATH=${CMAKE_BINARY_DIR}/python GRELVIAN_BUILD=${CMAKE_BINARY_DIR}
  PYTHONDONTWRITEBYTECODE=1 PYDEVD_DISABLE_FILE_VALIDATION=1)
if(GRELVIAN_SANITIZE)
  # The interpreter is not built with the sanitizers, so their runtime must be loaded first, and
  # the C++ library with it, whose exceptions the runtime must see thrown; Python keeps memory to
  # the end on purpose, which is no leak of ours.
  set(preload "")
  foreach(library libasan.so libstdc++.so)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
      OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(APPEND preload " ${path}")
  endforeach()
  string(STRIP "${preload}" preload)
  list(APPEND python_environment "LD_PRELOAD=${preload}" ASAN_OPTIONS=detect_leaks=0)
endif()

add_test(NAME Python.Module
  COMMAND ${python} -m pytest -q -p no:cacheprovider ${CMAKE_CURRENT_LIST_DIR})
add_test(NAME Python.LessonNotebook
  COMMAND ${python} -m nbconvert --to notebook --execute --ExecutePreprocessor.timeout=240
          --output-dir ${CMAKE_BINARY_DIR}/python/examples ${PROJECT_SOURCE_DIR}/examples/lesson.ipynb)
set_tests_properties(Python.Module Python.LessonNotebook PROPERTIES TIMEOUT 300
  ENVIRONMENT "${python_environment}" LABELS python)
