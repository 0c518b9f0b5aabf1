zazure_add_test(tst_projections
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_projections.cpp
    LIBS zazure_records zazure_entity_serialization zazure_test_support
    LABELS records-core)
