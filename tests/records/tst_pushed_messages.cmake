zazure_add_test(tst_pushed_messages
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pushed_messages.cpp
    LIBS zazure_common zazure_test_support
    LABELS records-core)
