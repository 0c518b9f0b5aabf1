// Stored connection records: readers by kind, the settings round trip (no
// password on disk), the current connection, removal, the path rule, the
// server's JSON form and the certificate pinning rule.

#include "zazure_common/DatabaseHelper.h"
#include "zazure_common/DatabaseNode.h"

#include "serialization/QtForms.h"
#include "tovk_serialization/Json.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QSettings>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace zazure::common;

namespace {

DatabaseNode serverNode(const QString& name, const QString& host, ConnectionMode mode = ConnectionMode::Https) {
    DatabaseNode node;
    node.type = DatabaseType::Server;
    node.connectionMode = mode;
    node.name = name;
    node.path = host;
    node.port = 8443;
    node.signalingPort = 8444;
    return node;
}

QSslCertificate loadCertificate(const char* name) {
    QFile file(QStringLiteral(LOGIN_TEST_CERTS "/%1.pem").arg(QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly))
        return QSslCertificate();
    return QSslCertificate(&file, QSsl::Pem);
}

} // namespace

class ConnectionRecordsTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_settings = std::make_unique<QSettings>(m_dir->filePath(QStringLiteral("client.ini")),
                                                 QSettings::IniFormat);
        DatabaseHelper::settings = m_settings.get();
    }
    void cleanup() {
        DatabaseHelper::settings = nullptr;
        m_settings.reset();
        m_dir.reset();
    }

    void readersFollowTheKind_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("signalingPort");
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("database");
        QTest::newRow("server") << int(DatabaseType::Server) << 8443 << 8444 << QString() << QString();
        QTest::newRow("postgres") << int(DatabaseType::PostgreSQL) << -1 << -1 << "dbuser" << "zazure";
        QTest::newRow("sqlite") << int(DatabaseType::SQLite3) << -1 << -1 << QString() << QString();
        QTest::newRow("empty") << int(DatabaseType::Empty) << -1 << -1 << QString() << QString();
    }
    void readersFollowTheKind() {
        QFETCH(int, type);
        DatabaseNode node = serverNode(QStringLiteral("a"), QStringLiteral("h"));
        node.type = static_cast<DatabaseType>(type);
        node.username = QStringLiteral("dbuser");
        node.password = QStringLiteral("secret");
        node.database = QStringLiteral("zazure");
        QTEST(node.getPort(), "port");
        QTEST(node.getSignalingPort(), "signalingPort");
        QTEST(node.getUsername(), "username");
        QTEST(node.getDatabase(), "database");
        QCOMPARE(node.getPassword().isEmpty(), node.type != DatabaseType::PostgreSQL);
    }

    void defaultRecordIsEmpty() {
        const DatabaseNode node;
        QCOMPARE(node.type, DatabaseType::Empty);
        QCOMPARE(node.connectionMode, ConnectionMode::None);
        QVERIFY(node.name.isEmpty() && node.path.isEmpty());
        QCOMPARE(node.port, 0);
        QCOMPARE(node.signalingPort, 0);
        QVERIFY(node.lastUsed.isNull());
        QVERIFY(!node.selected);
    }

    // Everything but the password comes back; the password never reaches the file.
    void roundTripKeepsNoPassword() {
        DatabaseNode pg;
        pg.type = DatabaseType::PostgreSQL;
        pg.connectionMode = ConnectionMode::None;
        pg.name = QStringLiteral("local pg");
        pg.path = QStringLiteral("db.example.org");
        pg.dbPort = 5433;
        pg.username = QStringLiteral("dbuser");
        pg.password = QStringLiteral("pg-secret-4711");
        pg.database = QStringLiteral("zazure");
        pg.lastUsed = QDateTime(QDate(2024, 3, 1), QTime(10, 20, 30));
        DatabaseHelper::persistDatabaseConnection(pg);

        DatabaseNode server = serverNode(QStringLiteral("HQ"), QStringLiteral("hq.example.org"),
                                         ConnectionMode::HttpsSelfSigned);
        server.pinnedCertificateSha256 = QCryptographicHash::hash("cert", QCryptographicHash::Sha256);
        server.lastUsed = QDateTime(QDate(2024, 3, 2), QTime(8, 0));
        server.selected = true;
        DatabaseHelper::persistDatabaseConnection(server);

        m_settings->sync();
        QFile file(m_settings->fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray stored = file.readAll();
        QVERIFY(!stored.contains("pg-secret-4711"));
        QVERIFY(!stored.contains("password="));

        const auto nodes = DatabaseHelper::getRecentDatabaseConnections();
        QCOMPARE(nodes.size(), 2);
        QCOMPARE(nodes.at(0), server); // the one chosen last comes first
        DatabaseNode expectedPg = pg;
        expectedPg.password.clear();
        QCOMPARE(nodes.at(1), expectedPg);
    }

    void currentConnectionIsTheLastSelected() {
        QVERIFY(!DatabaseHelper::getCurrentDatabaseConnection());
        DatabaseNode a = serverNode(QStringLiteral("A"), QStringLiteral("a.example.org"));
        a.selected = true;
        DatabaseHelper::persistDatabaseConnection(a);
        DatabaseNode b = serverNode(QStringLiteral("B"), QStringLiteral("b.example.org"));
        DatabaseHelper::persistDatabaseConnection(b); // stored, not chosen
        QCOMPARE(DatabaseHelper::getCurrentDatabaseConnection()->name, QStringLiteral("A"));
        b.selected = true;
        DatabaseHelper::persistDatabaseConnection(b);
        QCOMPARE(DatabaseHelper::getCurrentDatabaseConnection()->name, QStringLiteral("B"));
        const auto nodes = DatabaseHelper::getRecentDatabaseConnections();
        QCOMPARE(std::count_if(nodes.cbegin(), nodes.cend(), [](const DatabaseNode& n) { return n.selected; }),
                 1L);

        // The same name again replaces the record instead of adding one.
        a.path = QStringLiteral("a2.example.org");
        DatabaseHelper::persistDatabaseConnection(a);
        const auto after = DatabaseHelper::getRecentDatabaseConnections();
        QCOMPARE(after.size(), 2);
        QCOMPARE(after.first().path, QStringLiteral("a2.example.org"));
    }

    void deleteRemovesTheRecord() {
        DatabaseHelper::persistDatabaseConnection(serverNode(QStringLiteral("A"), QStringLiteral("a")));
        DatabaseHelper::persistDatabaseConnection(serverNode(QStringLiteral("B"), QStringLiteral("b")));
        DatabaseHelper::deleteDatabaseConnection(DatabaseHelper::getRecentDatabaseConnections().last());
        const auto nodes = DatabaseHelper::getRecentDatabaseConnections();
        QCOMPARE(nodes.size(), 1);
        QCOMPARE(nodes.first().name, QStringLiteral("B"));
        DatabaseHelper::deleteDatabaseConnection(nodes.first());
        QVERIFY(DatabaseHelper::getRecentDatabaseConnections().isEmpty());
        QVERIFY(!DatabaseHelper::getCurrentDatabaseConnection());
    }

    void pathRule_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("correct");
        const QString exe = QCoreApplication::applicationDirPath();
        QTest::newRow("beside executable") << exe + "/data.db" << false;
        QTest::newRow("below executable") << exe + "/sub/dir/data.db" << false;
        QTest::newRow("elsewhere") << QStringLiteral("/var/lib/zazure/data.db") << true;
        QTest::newRow("sibling with same prefix") << exe + "x/data.db" << true;
        QTest::newRow("host name") << QStringLiteral("hq.example.org") << true;
        QTest::newRow("empty") << QString() << true;
    }
    void pathRule() {
        QFETCH(QString, path);
        QTEST(DatabaseHelper::isPathCorrect(path), "correct");
    }

    void readsTheServersJsonForm() {
        const QByteArray json = R"({"isDemo": true, "type": "PostgreSQL", "connectionMode": "None",
            "path": "db.local", "dbPort": 5432, "username": "u", "password": "p",
            "database": "d", "name": "main", "port": 0, "signalingPort": 0,
            "lastUsed": "2024-01-02T03:04:05.000", "selected": true, "extra": 1})";
        DatabaseNode node;
        tovk::serialization::JSONInputArchive archive(json.constData(), static_cast<std::size_t>(json.size()));
        node.serialize(archive);
        QCOMPARE(node.type, DatabaseType::PostgreSQL);
        QCOMPARE(node.connectionMode, ConnectionMode::None);
        QCOMPARE(node.path, QStringLiteral("db.local"));
        QCOMPARE(node.dbPort, 5432);
        QCOMPARE(node.getPassword(), QStringLiteral("p"));
        QCOMPARE(node.name, QStringLiteral("main"));
        QVERIFY(node.selected);
        QVERIFY(node.isDemo);
        QCOMPARE(node.lastUsed.date(), QDate(2024, 1, 2));
    }

    // Only the pinned certificate, only in the modes that pin, and a name
    // mismatch only in the internal mode.
    void pinningRule_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("pinServer");
        QTest::addColumn<bool>("withNameMismatch");
        QTest::addColumn<bool>("tolerated");
        const int selfSigned = int(ConnectionMode::HttpsSelfSigned);
        const int internal = int(ConnectionMode::HttpsInternal);
        QTest::newRow("self-signed, pinned") << selfSigned << true << false << true;
        QTest::newRow("self-signed, other pinned") << selfSigned << false << false << false;
        QTest::newRow("self-signed, pinned, wrong host") << selfSigned << true << true << false;
        QTest::newRow("internal, pinned, wrong host") << internal << true << true << true;
        QTest::newRow("internal, other pinned, wrong host") << internal << false << true << false;
        QTest::newRow("https never") << int(ConnectionMode::Https) << true << false << false;
        QTest::newRow("http never") << int(ConnectionMode::Http) << true << false << false;
    }
    void pinningRule() {
        QFETCH(int, mode);
        QFETCH(bool, pinServer);
        QFETCH(bool, withNameMismatch);
        const QSslCertificate server = loadCertificate("server");
        const QSslCertificate other = loadCertificate("other");
        QVERIFY(!server.isNull() && !other.isNull());
        DatabaseNode node = serverNode(QStringLiteral("s"), QStringLiteral("127.0.0.1"),
                                       static_cast<ConnectionMode>(mode));
        node.pinnedCertificateSha256 = (pinServer ? server : other).digest(QCryptographicHash::Sha256);
        QList<QSslError> errors{QSslError(QSslError::SelfSignedCertificate, server)};
        if (withNameMismatch)
            errors.append(QSslError(QSslError::HostNameMismatch, server));
        QTEST(DatabaseHelper::certificateErrorsTolerable(node, errors), "tolerated");
    }

    void pinningNeedsADigestAndRefusesOtherErrors() {
        const QSslCertificate server = loadCertificate("server");
        DatabaseNode node = serverNode(QStringLiteral("s"), QStringLiteral("h"), ConnectionMode::HttpsInternal);
        const QList<QSslError> selfSigned{QSslError(QSslError::SelfSignedCertificate, server)};
        QVERIFY(!DatabaseHelper::certificateErrorsTolerable(node, selfSigned));
        node.pinnedCertificateSha256 = server.digest(QCryptographicHash::Sha256);
        QVERIFY(DatabaseHelper::certificateErrorsTolerable(node, selfSigned));
        QVERIFY(!DatabaseHelper::certificateErrorsTolerable(
            node, {QSslError(QSslError::CertificateExpired, server)}));
        QVERIFY(!DatabaseHelper::certificateErrorsTolerable(
            node, {QSslError(QSslError::SelfSignedCertificate, QSslCertificate())}));
        QCOMPARE(DatabaseHelper::fingerprintText(QByteArray::fromHex("0aff10")), QStringLiteral("0A:FF:10"));
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QSettings> m_settings;
};

QTEST_GUILESS_MAIN(ConnectionRecordsTest)
#include "tst_connection_records.moc"
