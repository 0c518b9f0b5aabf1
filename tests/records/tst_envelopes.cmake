zazure_add_test(tst_envelopes
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_envelopes.cpp
    LIBS zazure_common zazure_test_support
    LABELS records-core)
