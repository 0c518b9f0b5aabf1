zazure_add_test(tst_registry
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_registry.cpp
    LIBS zazure_records zazure_test_support
    LABELS records-core)
