zazure_add_test(tst_event_card_rows
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_event_card_rows.cpp
    LIBS zazure_records zazure_entity_serialization zazure_test_support
    LABELS records-main)
