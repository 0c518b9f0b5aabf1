# The injector access, the session lifecycle, the server probe and the
# reconnection, against the loopback server.
zazure_add_test(tst_injector_helper
    SOURCES tst_injector_helper.cpp
    LIBS zazure_app zazure_client_core zazure_remote zazure_services sauce
    LABELS app-start GUI)
zazure_add_test(tst_lifecycle
    SOURCES tst_lifecycle.cpp LifecycleFixture.h ../remote/LogCapture.h
    LIBS zazure_app zazure_client_core zazure_pages_login zazure_remote zazure_remote_common
         zazure_loopback_server zazure_widgets
    LABELS app-start GUI
    TIMEOUT 300)
# The remote layer's report of a lost server, against the loopback server.
zazure_add_test(tst_server_loss
    SOURCES tst_server_loss.cpp ../remote/LogCapture.h
    LIBS zazure_remote zazure_remote_common zazure_remote_serialization zazure_loopback_server
         zazure_test_support
    LABELS remote)
