zazure_add_test(tst_variant_form
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_variant_form.cpp
    LIBS zazure_records zazure_test_support
    LABELS records-core)
