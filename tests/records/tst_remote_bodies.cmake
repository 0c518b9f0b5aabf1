zazure_add_test(tst_remote_bodies
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_remote_bodies.cpp
    LIBS zazure_remote_serialization zazure_records zazure_test_support
    LABELS remote)
