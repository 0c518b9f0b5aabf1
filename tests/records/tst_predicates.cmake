zazure_add_test(tst_predicates
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_predicates.cpp
    LIBS zazure_records zazure_remote_serialization zazure_entity_serialization zazure_test_support
    LABELS records-main)
