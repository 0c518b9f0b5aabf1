zazure_add_test(tst_dataset
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_dataset.cpp
    LIBS zazure_records zazure_entity_serialization zazure_test_support
    LABELS records-core)
