zazure_add_test(tst_callbacks
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_callbacks.cpp
    LIBS zazure_records zazure_test_support
    LABELS records-core)
