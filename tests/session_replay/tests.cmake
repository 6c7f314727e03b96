# The replayed sessions run the program on the build's default picture, through the session
# fuzzer's own interpreter.
if(TARGET tests-session_replay)
  target_link_libraries(tests-session_replay PRIVATE grelvian_session_script)
  if(TARGET background-picture)
    add_dependencies(tests-session_replay background-picture)
  endif()
endif()
