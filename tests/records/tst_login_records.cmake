zazure_add_test(tst_login_records
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_login_records.cpp
    LIBS zazure_records zazure_test_support
    LABELS proxies-core)
