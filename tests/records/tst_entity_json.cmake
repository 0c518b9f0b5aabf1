zazure_add_test(tst_entity_json
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_entity_json.cpp
    LIBS zazure_entity_serialization zazure_test_support
    LABELS records-core)
