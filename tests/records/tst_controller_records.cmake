zazure_add_test(tst_controller_records
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_controller_records.cpp
    LIBS zazure_records zazure_test_support
    LABELS proxies-core)
