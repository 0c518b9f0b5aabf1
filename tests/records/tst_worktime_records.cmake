zazure_add_test(tst_worktime_records
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_worktime_records.cpp
    LIBS zazure_records zazure_entity_serialization zazure_test_support
    LABELS records-main)
