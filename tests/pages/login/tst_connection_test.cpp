// The reachability test of a server's push channel, per connection mode:
// plain against the loopback server, TLS against a local server with a
// self-signed certificate (pinned or not, right host name or not).

#include "TlsTestServer.h"

#include "support/LoopbackServer.h"
#include "support/NetworkTestSupport.h"
#include "zazure_common/DatabaseHelper.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QtTest>

#include <memory>

using namespace zazure::common;

namespace {

DatabaseNode serverNode(const QString& host, quint16 signalingPort, ConnectionMode mode) {
    DatabaseNode node;
    node.type = DatabaseType::Server;
    node.connectionMode = mode;
    node.name = QStringLiteral("test");
    node.path = host;
    node.port = 1;
    node.signalingPort = signalingPort;
    return node;
}

} // namespace

class ConnectionTestTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (!QSslSocket::supportsSsl())
            QSKIP("no TLS support in this Qt build");
        m_tls = std::make_unique<zazure::test::TlsTestServer>();
        QVERIFY(m_tls->usable());
        m_certificate = m_tls->certificate();
        m_other = QSslCertificate(zazure::test::readTestCertFile(QStringLiteral("other.pem")), QSsl::Pem);
        QVERIFY(!m_other.isNull());
        QVERIFY(m_tls->listen(QHostAddress::AnyIPv4));
    }

    void plainHttpReachesTheLoopbackServer() {
        zazure::test::LoopbackServer server;
        const DatabaseNode node = serverNode(QStringLiteral("127.0.0.1"), server.signalingPort(),
                                             ConnectionMode::Http);
        QVERIFY(DatabaseHelper::testServerConnection(node));
    }

    void closedPortIsUnreachable_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("http") << int(ConnectionMode::Http);
        QTest::newRow("https") << int(ConnectionMode::Https);
        QTest::newRow("self-signed") << int(ConnectionMode::HttpsSelfSigned);
    }
    void closedPortIsUnreachable() {
        QFETCH(int, mode);
        const DatabaseNode node = serverNode(QStringLiteral("127.0.0.1"),
                                             zazure::test::unusedLocalPort(),
                                             static_cast<ConnectionMode>(mode));
        const auto probe = DatabaseHelper::probeServerConnection(node, 2000);
        QVERIFY(!probe.reachable);
        QVERIFY(!probe.certificateNeedsPinning);
    }

    void unusableRecordsAreUnreachable() {
        QVERIFY(!DatabaseHelper::testServerConnection(DatabaseNode()));
        DatabaseNode none = serverNode(QStringLiteral("127.0.0.1"), m_tls->serverPort(), ConnectionMode::None);
        QVERIFY(!DatabaseHelper::testServerConnection(none));
        DatabaseNode noPort = serverNode(QStringLiteral("127.0.0.1"), 0, ConnectionMode::Http);
        QVERIFY(!DatabaseHelper::testServerConnection(noPort));
    }

    // A TLS push channel through the plain mode is still a reachable port;
    // the plain push channel through a TLS mode is not.
    void httpsAgainstPlainServerFails() {
        zazure::test::LoopbackServer server;
        const DatabaseNode node = serverNode(QStringLiteral("127.0.0.1"), server.signalingPort(),
                                             ConnectionMode::Https);
        QVERIFY(!DatabaseHelper::probeServerConnection(node, 2000).reachable);
    }

    void selfSignedCertificatePerMode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("pin"); // "", "server" or "other"
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<bool>("offerPin");
        const int https = int(ConnectionMode::Https);
        const int selfSigned = int(ConnectionMode::HttpsSelfSigned);
        const int internal = int(ConnectionMode::HttpsInternal);
        const QString name = QStringLiteral("localhost");
        const QString ip = QStringLiteral("127.0.0.1");
        QTest::newRow("https refuses it") << https << name << "server" << false << false;
        QTest::newRow("self-signed, nothing pinned") << selfSigned << name << "" << false << true;
        QTest::newRow("self-signed, pinned") << selfSigned << name << "server" << true << false;
        QTest::newRow("self-signed, other pinned") << selfSigned << name << "other" << false << true;
        QTest::newRow("self-signed, wrong host") << selfSigned << ip << "server" << false << false;
        QTest::newRow("internal, wrong host, pinned") << internal << ip << "server" << true << false;
        QTest::newRow("internal, wrong host, nothing pinned") << internal << ip << "" << false << true;
    }
    void selfSignedCertificatePerMode() {
        QFETCH(int, mode);
        QFETCH(QString, host);
        QFETCH(QString, pin);
        DatabaseNode node = serverNode(host, m_tls->serverPort(), static_cast<ConnectionMode>(mode));
        if (pin == QLatin1String("server"))
            node.pinnedCertificateSha256 = m_certificate.digest(QCryptographicHash::Sha256);
        else if (pin == QLatin1String("other"))
            node.pinnedCertificateSha256 = m_other.digest(QCryptographicHash::Sha256);
        const auto probe = DatabaseHelper::probeServerConnection(node, 5000);
        QTEST(probe.reachable, "reachable");
        QTEST(probe.certificateNeedsPinning, "offerPin");
        if (probe.certificateNeedsPinning)
            QCOMPARE(probe.presentedCertificateSha256, m_certificate.digest(QCryptographicHash::Sha256));
    }

private:
    QSslCertificate m_certificate;
    QSslCertificate m_other;
    std::unique_ptr<zazure::test::TlsTestServer> m_tls;
};

QTEST_GUILESS_MAIN(ConnectionTestTest)
#include "tst_connection_test.moc"
