// The server-socket check's request against the loopback server.

#include "remote/proxies/RemoteSettingsAPIService.h"
#include "support/LoopbackServer.h"
#include "support/TaskTestSupport.h"
#include "zazure_common/ServerConfiguration.h"

#include <QTest>

#include <memory>

using zazure::remote::RemoteServiceBase;
using zazure::remote::RemoteSettingsAPIService;
using Server = zazure::test::LoopbackServer;
using Reply = zazure::test::LoopbackServer::ScriptedReply;

class ServerSocketProxyTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        m_server = std::make_unique<Server>();
        m_tasks = zazure::test::makeTaskService(2);
        RemoteServiceBase::setConfig(
            std::make_shared<zazure::common::ServerConfiguration>(m_server->configuration()));
        RemoteServiceBase::initRemoteProxy();
        RemoteServiceBase::currentToken->set(QStringLiteral("session-token"));
        m_proxy = std::make_shared<RemoteSettingsAPIService>(m_tasks, nullptr, nullptr);
    }

    void cleanupTestCase() {
        m_proxy.reset();
        RemoteServiceBase::deinitRemoteProxy();
        RemoteServiceBase::currentToken->set(QString());
        m_tasks.reset();
        m_server.reset();
    }

    void init() { m_server->reset(); }

    void portsAreRead_data() {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QList<unsigned short>>("ports");
        QTest::newRow("none") << QStringLiteral("[]") << QList<unsigned short>();
        QTest::newRow("two") << QStringLiteral("[4070, 65535]") << QList<unsigned short>{4070, 65535};
    }
    void portsAreRead() {
        QFETCH(QString, data);
        QFETCH(QList<unsigned short>, ports);
        m_server->reply(QStringLiteral("SettingsAPIService"), QStringLiteral("isServerSocketListening"),
                        Reply::envelope(data.toUtf8()));
        auto task = m_proxy->isServerSocketListening();
        QVERIFY(task);
        QList<unsigned short> read{1};
        task->onResultAvailable([&read](QList<unsigned short> value) { read = value; }, false);
        task->runSync(false);
        QVERIFY(!task->getStoredException());
        QCOMPARE(read, ports);
        QCOMPARE(m_server->requestsTo(QStringLiteral("SettingsAPIService"), QStringLiteral("isServerSocketListening"))
                     .size(),
                 1);
    }

    void refusalFailsTheTask() {
        m_server->reply(QStringLiteral("SettingsAPIService"), QStringLiteral("isServerSocketListening"),
                        Reply::failure(5, QStringLiteral("not now")));
        auto task = m_proxy->isServerSocketListening();
        task->runSync(false);
        QVERIFY(task->getStoredException());
    }

private:
    std::unique_ptr<Server> m_server;
    std::shared_ptr<tovk::common::AsyncTaskService> m_tasks;
    std::shared_ptr<RemoteSettingsAPIService> m_proxy;
};

QTEST_GUILESS_MAIN(ServerSocketProxyTest)
#include "tst_server_socket_proxy.moc"
