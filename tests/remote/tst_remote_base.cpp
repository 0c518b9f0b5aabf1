// The proxy base without a server: pushed-message names, URLs, the per-thread
// server override, the TLS rule, the layer's life and its refusals.

#include "zazure_common/DataSet.h"
#include "zazure_common/RemoteExceptions.h"
#include "zazure_common/ServerConfiguration.h"
#include "zazure_remote_common/PushFrame.h"
#include "zazure_remote_common/RemoteServiceBase.h"
#include "zazure_remote_common/RemoteTransport.h"

#include <QMetaObject>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslError>
#include <QTest>
#include <QThread>

#include <memory>
#include <stdexcept>
#include <thread>

using zazure::common::ConnectionMode;
using zazure::common::RemoteException;
using zazure::common::ServerConfiguration;
using zazure::remote::RemoteServiceBase;
using zazure::remote::ServiceConfigLock;

Q_DECLARE_METATYPE(QSslError::SslError)

namespace {

// Two self-signed test certificates made for these tests only.
const char* const certificateA = R"(-----BEGIN CERTIFICATE-----
MIIBlDCCATmgAwIBAgIUJ2WFzm/zf7DACOvWMCorWgZ3E/UwCgYIKoZIzj0EAwIw
HjEcMBoGA1UEAwwTYS56YXp1cmUtdGVzdC5sb2NhbDAgFw0yNjEyMTcyMDU4MzFa
GA8yMTI2MTEyMzIwNTgzMVowHjEcMBoGA1UEAwwTYS56YXp1cmUtdGVzdC5sb2Nh
bDBZMBMGByqGSM49AgEGCCqGSM49AwEHA0IABJHxDEIhGqwWZ265oU6l7GpiWg5k
NLFIfNJ02b1IJuUs7fl50XJk6IR2V8K0p3e5t4oU5PY/KaQx7dzOMjvQnwujUzBR
MB0GA1UdDgQWBBSHuUX4cKKgW/NxT1UGMj4W6mzWHDAfBgNVHSMEGDAWgBSHuUX4
cKKgW/NxT1UGMj4W6mzWHDAPBgNVHRMBAf8EBTADAQH/MAoGCCqGSM49BAMCA0kA
MEYCIQD6elP5Tn7uVVc7T8vHrA3YEqEf6Mt7ud0OQCKdxTksdAIhAPnzjxy9YyDr
u39E3ejeioLvc3nXEJQAmODqNs4+ap4Q
-----END CERTIFICATE-----
)";
const char* const certificateB = R"(-----BEGIN CERTIFICATE-----
MIIBlDCCATmgAwIBAgIUBa63ARLjDm30HovQInT4ljxCDlAwCgYIKoZIzj0EAwIw
HjEcMBoGA1UEAwwTYi56YXp1cmUtdGVzdC5sb2NhbDAgFw0yNjEyMTcyMDU4MzFa
GA8yMTI2MTEyMzIwNTgzMVowHjEcMBoGA1UEAwwTYi56YXp1cmUtdGVzdC5sb2Nh
bDBZMBMGByqGSM49AgEGCCqGSM49AwEHA0IABGCNTcdx4KnxS6Gz1Mw2S5X2Do9C
2VsbOFvBnzbBKS0yLm8H6Nla3irnjLKNBE0Wst6CPyqMlzs0l4lNyW/K24qjUzBR
MB0GA1UdDgQWBBR/g4MuVxs4mRvngKf6JegYL/JnyzAfBgNVHSMEGDAWgBR/g4Mu
Vxs4mRvngKf6JegYL/JnyzAPBgNVHRMBAf8EBTADAQH/MAoGCCqGSM49BAMCA0kA
MEYCIQC5X+uiFGBeuNxN/HRYR/3D+QlAgvk3JXtocWQ/Ka9h7wIhAIe2NiImYqYP
eNlNo/DSKojf/CwxRzWPlOM2164TNp/M
-----END CERTIFICATE-----
)";

QSslCertificate certificate(const char* pem) {
    return QSslCertificate(QByteArray(pem), QSsl::Pem);
}

std::shared_ptr<ServerConfiguration> server(ConnectionMode mode, const QString& host, int port) {
    auto configuration = std::make_shared<ServerConfiguration>();
    configuration->connectionMode = mode;
    configuration->host = host;
    configuration->port = port;
    return configuration;
}

std::shared_ptr<RemoteServiceBase> makeBase() {
    return std::make_shared<RemoteServiceBase>(nullptr, nullptr, nullptr,
                                               QStringLiteral("TestService"));
}

template <class F> QString remoteFailureType(F&& call) {
    try {
        call();
    } catch (const RemoteException& e) {
        return e.getType();
    }
    return QStringLiteral("no exception");
}

} // namespace

class RemoteBaseTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        RemoteServiceBase::deinitRemoteProxy();
        RemoteServiceBase::setConfig(nullptr);
    }

    void signalNameAndType_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("rootKey");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("nameIsNull");
        QTest::addColumn<bool>("hasType");
        QTest::addColumn<QString>("type");

        QTest::newRow("signal with type")
            << R"({"service": "S", "kind": "signal", "signal": {"signalName": "changed", "params": {}, "typeInfo": "common::PrivilegeSet"}})"
            << "signal" << "changed" << false << true << "common::PrivilegeSet";
        QTest::newRow("callback without type")
            << R"({"callback": {"signalName": "{9d1f7f5e-4c4f-4d7e-8a57-3c1d3a1c2b10}"}})"
            << "callback" << "{9d1f7f5e-4c4f-4d7e-8a57-3c1d3a1c2b10}" << false << false << "";
        QTest::newRow("name under another root") << R"({"signal": {"signalName": "changed"}})"
                                                 << "callback" << "" << true << false << "";
        QTest::newRow("no name, type only") << R"({"signal": {"typeInfo": "int"}})" << "signal"
                                            << "" << true << true << "int";
        QTest::newRow("empty name is a name") << R"({"signal": {"signalName": ""}})" << "signal"
                                              << "" << false << false << "";
        QTest::newRow("name of another type") << R"({"signal": {"signalName": 7}})" << "signal"
                                              << "" << true << false << "";
        QTest::newRow("root is no object") << R"({"signal": "changed"})" << "signal" << ""
                                           << true << false << "";
    }
    void signalNameAndType() {
        QFETCH(QString, json);
        QFETCH(QString, rootKey);
        QFETCH(QString, name);
        QFETCH(bool, nameIsNull);
        QFETCH(bool, hasType);
        QFETCH(QString, type);

        const auto reading = zazure::remote::readPushFrame(json.toUtf8());
        QVERIFY(reading.isRead());
        const auto found = RemoteServiceBase::getSignalName(reading.frame, rootKey);
        QCOMPARE(found.first.isNull(), nameIsNull);
        QCOMPARE(found.first, name);
        QCOMPARE(bool(found.second), hasType);
        if (hasType)
            QCOMPARE(*found.second, type);
    }

    // A text that is no object never becomes a frame, so it never reaches
    // the name reading (tst_push_frame covers the refusals).
    void signalNameNeedsAFrame_data() {
        QTest::addColumn<QString>("json");
        QTest::newRow("empty") << "";
        QTest::newRow("not json") << "signal: changed";
        QTest::newRow("array") << R"([{"signal": {"signalName": "changed"}}])";
    }
    void signalNameNeedsAFrame() {
        QFETCH(QString, json);
        const auto reading = zazure::remote::readPushFrame(json.toUtf8());
        QVERIFY(!reading.isRead());
        QVERIFY(reading.frame.isNull());
    }

    void urlOfMode_data() {
        QTest::addColumn<ConnectionMode>("mode");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("url");
        QTest::newRow("http") << ConnectionMode::Http << "127.0.0.1" << 8080
                              << "http://127.0.0.1:8080/api/AuthenticationService/clientLogin";
        QTest::newRow("https") << ConnectionMode::Https << "server.example" << 443
                               << "https://server.example:443/api/AuthenticationService/clientLogin";
        QTest::newRow("self-signed") << ConnectionMode::HttpsSelfSigned << "server.example" << 9443
                                     << "https://server.example:9443/api/AuthenticationService/clientLogin";
        QTest::newRow("internal") << ConnectionMode::HttpsInternal << "10.0.0.5" << 9443
                                  << "https://10.0.0.5:9443/api/AuthenticationService/clientLogin";
    }
    void urlOfMode() {
        QFETCH(ConnectionMode, mode);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, url);
        RemoteServiceBase::setConfig(server(mode, host, port));
        QCOMPARE(makeBase()->makeUrl("AuthenticationService", "clientLogin"), url);
    }

    void noServerNoUrl() {
        const auto base = makeBase();
        QCOMPARE(remoteFailureType([&] { base->makeUrl("S", "m"); }),
                 QStringLiteral("NetworkException"));
        RemoteServiceBase::setConfig(server(ConnectionMode::None, "server.example", 1));
        QCOMPARE(remoteFailureType([&] { base->makeUrl("S", "m"); }),
                 QStringLiteral("NetworkException"));
    }

    // A lock redirects the calls of its own thread only, and nested locks
    // give back what they replaced.
    void configLockIsPerThread() {
        RemoteServiceBase::setConfig(server(ConnectionMode::Http, "session.example", 1));
        const auto base = makeBase();
        const QString session = QStringLiteral("http://session.example:1/api/S/m");
        const QString outer = QStringLiteral("http://outer.example:2/api/S/m");
        const QString inner = QStringLiteral("https://inner.example:3/api/S/m");
        {
            ServiceConfigLock lock(*server(ConnectionMode::Http, "outer.example", 2));
            QCOMPARE(base->makeUrl("S", "m"), outer);
            QString elsewhere;
            std::thread other([&] { elsewhere = base->makeUrl("S", "m"); });
            other.join();
            QCOMPARE(elsewhere, session);
            {
                ServiceConfigLock nested(*server(ConnectionMode::Https, "inner.example", 3));
                QCOMPARE(base->makeUrl("S", "m"), inner);
            }
            QCOMPARE(base->makeUrl("S", "m"), outer);
        }
        QCOMPARE(base->makeUrl("S", "m"), session);
    }

    void tlsRule_data() {
        QTest::addColumn<ConnectionMode>("mode");
        QTest::addColumn<QString>("pinned"); // "A", "B", "A-hex" or empty
        QTest::addColumn<QString>("errorCertificates"); // one letter per error
        QTest::addColumn<QList<QSslError::SslError>>("errors");
        QTest::addColumn<bool>("tolerated");

        const QList<QSslError::SslError> selfSigned{QSslError::SelfSignedCertificate};
        const QList<QSslError::SslError> mismatch{QSslError::SelfSignedCertificate,
                                                  QSslError::HostNameMismatch};
        const QList<QSslError::SslError> expired{QSslError::CertificateExpired};

        QTest::newRow("self-signed, pinned") << ConnectionMode::HttpsSelfSigned << "A" << "A"
                                             << selfSigned << true;
        QTest::newRow("self-signed, hex pin") << ConnectionMode::HttpsSelfSigned << "A-hex" << "A"
                                              << selfSigned << true;
        QTest::newRow("self-signed, other certificate")
            << ConnectionMode::HttpsSelfSigned << "A" << "B" << selfSigned << false;
        QTest::newRow("self-signed, nothing pinned")
            << ConnectionMode::HttpsSelfSigned << "" << "A" << selfSigned << false;
        QTest::newRow("self-signed, host mismatch")
            << ConnectionMode::HttpsSelfSigned << "A" << "AA" << mismatch << false;
        QTest::newRow("internal, host mismatch") << ConnectionMode::HttpsInternal << "A" << "AA"
                                                 << mismatch << true;
        QTest::newRow("internal, expired") << ConnectionMode::HttpsInternal << "A" << "A"
                                           << expired << false;
        QTest::newRow("internal, one error of another certificate")
            << ConnectionMode::HttpsInternal << "A" << "AB" << mismatch << false;
        QTest::newRow("https tolerates nothing") << ConnectionMode::Https << "A" << "A"
                                                 << selfSigned << false;
        QTest::newRow("no errors") << ConnectionMode::HttpsSelfSigned << "A" << ""
                                   << QList<QSslError::SslError>{} << false;
    }
    void tlsRule() {
        QFETCH(ConnectionMode, mode);
        QFETCH(QString, pinned);
        QFETCH(QString, errorCertificates);
        QFETCH(QList<QSslError::SslError>, errors);
        QFETCH(bool, tolerated);

        const QSslCertificate a = certificate(certificateA);
        const QSslCertificate b = certificate(certificateB);
        QVERIFY(!a.isNull() && !b.isNull());
        ServerConfiguration configuration = *server(mode, "a.zazure-test.local", 9443);
        if (pinned == QLatin1String("A"))
            configuration.pinnedCertificateSha256 = a.digest(QCryptographicHash::Sha256);
        else if (pinned == QLatin1String("A-hex"))
            configuration.pinnedCertificateSha256 = a.digest(QCryptographicHash::Sha256).toHex();
        QList<QSslError> sslErrors;
        for (int i = 0; i < errors.size(); ++i)
            sslErrors.append(QSslError(errors[i], errorCertificates[i] == QLatin1Char('A') ? a : b));
        QCOMPARE(zazure::remote::detail::sslErrorsTolerable(configuration, sslErrors), tolerated);
    }

    void manageDataSetAnnouncesIt() {
        const auto base = makeBase();
        QSignalSpy persisting(base.get(), &RemoteServiceBase::datasetPersisting);
        QSignalSpy persisted(base.get(), &RemoteServiceBase::datasetPersisted);
        base->manageDataSet(nullptr);
        QCOMPARE(persisting.count(), 0);
        auto dataSet = std::make_shared<zazure::common::DataSet>();
        base->manageDataSet(dataSet);
        const QString token = dataSet->getToken().toString(QUuid::WithoutBraces);
        QCOMPARE(persisting.count(), 1);
        QCOMPARE(persisting.at(0).at(0).toString(), token);
        QCOMPARE(persisted.count(), 1);
        QCOMPARE(persisted.at(0).at(0).toString(), token);
    }

    void sessionCellsAreShared() {
        QCOMPARE(RemoteServiceBase::currentCompanyId->get(), -1);
        QVERIFY(RemoteServiceBase::currentToken->get().isEmpty());
        const std::shared_ptr<const zazure::remote::SharedCell<QString>> seen =
            RemoteServiceBase::currentToken;
        RemoteServiceBase::currentToken->set(QStringLiteral("t"));
        QCOMPARE(seen->get(), QStringLiteral("t"));
        RemoteServiceBase::currentToken->set(QString());
    }

    void layerStartsOnceAndStops() {
        QVERIFY(!RemoteServiceBase::getWorkerThread());
        RemoteServiceBase::initRemoteProxy();
        QThread* worker = RemoteServiceBase::getWorkerThread();
        QVERIFY(worker && worker->isRunning());
        RemoteServiceBase::initRemoteProxy();
        QCOMPARE(RemoteServiceBase::getWorkerThread(), worker);
        RemoteServiceBase::deinitRemoteProxy();
        QVERIFY(!RemoteServiceBase::getWorkerThread());
        RemoteServiceBase::deinitRemoteProxy();
        RemoteServiceBase::initRemoteProxy();
        QVERIFY(RemoteServiceBase::getWorkerThread());
    }

    void nothingIsSentWithoutTheLayer() {
        RemoteServiceBase::setConfig(server(ConnectionMode::Http, "127.0.0.1", 1));
        const auto base = makeBase();
        QCOMPARE(remoteFailureType([&] {
                     base->sendHttpRequest(QUrl("http://127.0.0.1:1/api/S/m"), "{}", {});
                 }),
                 QStringLiteral("NetworkException"));
        QCOMPARE(remoteFailureType([&] { base->remoteCallAndForget("S", "m", "{}", false, {}); }),
                 QStringLiteral("NetworkException"));
    }

    // Waiting on the worker thread for a transfer that needs that thread
    // would never end: it is refused.
    void noBlockingCallOnTheWorkerThread() {
        RemoteServiceBase::setConfig(server(ConnectionMode::Http, "127.0.0.1", 1));
        RemoteServiceBase::initRemoteProxy();
        const auto base = makeBase();
        QObject onWorker;
        onWorker.moveToThread(RemoteServiceBase::getWorkerThread());
        QString outcome;
        QMetaObject::invokeMethod(
            &onWorker,
            [&] {
                try {
                    base->sendHttpRequest(QUrl("http://127.0.0.1:1/api/S/m"), "{}", {});
                    outcome = QStringLiteral("returned");
                } catch (const std::logic_error&) {
                    outcome = QStringLiteral("refused");
                } catch (...) {
                    outcome = QStringLiteral("other failure");
                }
                onWorker.moveToThread(nullptr);
            },
            Qt::BlockingQueuedConnection);
        QCOMPARE(outcome, QStringLiteral("refused"));
    }
};

QTEST_GUILESS_MAIN(RemoteBaseTest)
#include "tst_remote_base.moc"
