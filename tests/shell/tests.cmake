# The whole program through the headless driver, and its second start through the desktop host's
# instance rule.
target_link_libraries(${TEST_TARGET} PRIVATE grelvian_shell grelvian_desktop
  grelvian_platform_headless)
# They run it on the default picture of the build.
if(TARGET background-picture)
  add_dependencies(${TEST_TARGET} background-picture)
endif()
