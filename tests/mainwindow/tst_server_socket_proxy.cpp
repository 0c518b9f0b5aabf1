// The server-socket check's request against the loopback server.

#include "remote/proxies/RemoteSettingsAPIService.h"
#include "support/LoopbackServer.h"
#include "support/ProxyFixture.h"

#include <QTest>

#include <memory>

using zazure::remote::RemoteSettingsAPIService;
using Reply = zazure::test::LoopbackServer::ScriptedReply;

class ServerSocketProxyTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_fixture = std::make_unique<zazure::test::ProxyFixture<RemoteSettingsAPIService>>(); }
    void cleanupTestCase() { m_fixture.reset(); }
    void init() { m_fixture->server->reset(); }

    void portsAreRead_data() {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QList<unsigned short>>("ports");
        QTest::newRow("none") << QStringLiteral("[]") << QList<unsigned short>();
        QTest::newRow("two") << QStringLiteral("[4070, 65535]") << QList<unsigned short>{4070, 65535};
    }
    void portsAreRead() {
        QFETCH(QString, data);
        QFETCH(QList<unsigned short>, ports);
        m_fixture->server->reply(QStringLiteral("SettingsAPIService"), QStringLiteral("isServerSocketListening"),
                        Reply::envelope(data.toUtf8()));
        auto task = m_fixture->proxy->isServerSocketListening();
        QVERIFY(task);
        QList<unsigned short> read{1};
        task->onResultAvailable([&read](QList<unsigned short> value) { read = value; }, false);
        task->runSync(false);
        QVERIFY(!task->getStoredException());
        QCOMPARE(read, ports);
        QCOMPARE(m_fixture->server->requestsTo(QStringLiteral("SettingsAPIService"), QStringLiteral("isServerSocketListening"))
                     .size(),
                 1);
    }

    void refusalFailsTheTask() {
        m_fixture->server->reply(QStringLiteral("SettingsAPIService"), QStringLiteral("isServerSocketListening"),
                        Reply::failure(5, QStringLiteral("not now")));
        auto task = m_fixture->proxy->isServerSocketListening();
        task->runSync(false);
        QVERIFY(task->getStoredException());
    }

private:
    std::unique_ptr<zazure::test::ProxyFixture<RemoteSettingsAPIService>> m_fixture;
};

QTEST_GUILESS_MAIN(ServerSocketProxyTest)
#include "tst_server_socket_proxy.moc"
