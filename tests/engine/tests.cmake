# The genetic engine alone.
target_link_libraries(${TEST_TARGET} PRIVATE grelvian_engine)
