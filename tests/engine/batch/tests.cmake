# The batch engine, checked against the program's own engine.
target_link_libraries(${TEST_TARGET} PRIVATE grelvian_batch grelvian_engine)
