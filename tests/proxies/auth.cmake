# The lifecycle and authentication proxies against the loopback server and a
# real push channel.
zazure_add_test(tst_lifecycle_proxy
    SOURCES tst_lifecycle_proxy.cpp ../remote/LogCapture.h
    LIBS zazure_remote zazure_remote_common zazure_loopback_server zazure_test_support
    LABELS proxies-core)
zazure_add_test(tst_authentication_proxy
    SOURCES tst_authentication_proxy.cpp ../remote/LogCapture.h
    LIBS zazure_remote zazure_remote_common zazure_records zazure_loopback_server zazure_test_support
    LABELS proxies-core)
