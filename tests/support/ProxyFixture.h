#pragma once

// One proxy talking to its own loopback server with a session token: the
// set-up the proxy tests share. Create it in initTestCase, reset it in
// cleanupTestCase.

#include "zazure_remote_common/RemoteServiceBase.h"
#include "support/LoopbackServer.h"
#include "support/TaskTestSupport.h"
#include "zazure_common/ServerConfiguration.h"

#include <memory>

namespace zazure::test {

template <class Proxy> class ProxyFixture {
public:
    ProxyFixture() : server(std::make_unique<LoopbackServer>()), tasks(makeTaskService(2)) {
        using zazure::remote::RemoteServiceBase;
        RemoteServiceBase::setConfig(std::make_shared<zazure::common::ServerConfiguration>(server->configuration()));
        RemoteServiceBase::initRemoteProxy();
        RemoteServiceBase::currentToken->set(QStringLiteral("session-token"));
        proxy = std::make_shared<Proxy>(tasks, nullptr, nullptr);
    }
    ~ProxyFixture() {
        using zazure::remote::RemoteServiceBase;
        proxy.reset();
        RemoteServiceBase::deinitRemoteProxy();
        RemoteServiceBase::currentToken->set(QString());
        tasks.reset();
        server.reset();
    }
    ProxyFixture(const ProxyFixture&) = delete;
    ProxyFixture& operator=(const ProxyFixture&) = delete;

    std::unique_ptr<LoopbackServer> server;
    std::shared_ptr<tovk::common::AsyncTaskService> tasks;
    std::shared_ptr<Proxy> proxy;
};

} // namespace zazure::test
