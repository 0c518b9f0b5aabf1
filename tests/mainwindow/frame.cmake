# The main window's frame, navigation, closing and upload state.
zazure_add_test(tst_main_window_frame
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_main_window_frame.cpp
    LIBS zazure_app zazure_client_core zazure_widgets zazure_test_support
    LABELS main-window GUI)
zazure_add_test(tst_upload_button_proxy
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_upload_button_proxy.cpp
    LIBS zazure_remote zazure_loopback_server zazure_test_support
    LABELS main-window)
zazure_add_test(tst_task_registry
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_task_registry.cpp
    LIBS zazure_client_core zazure_test_support
    LABELS main-window)
