// Stored connection records: readers by kind, the settings round trip (no
// password on disk), the current connection, removal, the path rule, the
// server's JSON form, the certificate pinning rule and the check of a
// damaged settings file before it is read.

#include "remote/LogCapture.h"
#include "zazure_common/DatabaseHelper.h"
#include "zazure_common/DatabaseNode.h"
#include "zazure_common/SettingsFileGuard.h"

#include "serialization/QtForms.h"
#include "tovk_serialization/Json.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QSettings>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <QTimeZone>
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

// The ini lines of one stored server record, index 1, before any damage.
QByteArray recordLines(const QByteArray& lastUsed = "@Invalid()") {
    return "[databaseConnections]\n"
           "1\\type=2\n1\\connectionMode=0\n1\\name=Lab\n1\\path=lab.example.org\n"
           "1\\dbPort=0\n1\\username=\n1\\database=\n1\\port=8080\n1\\signalingPort=8081\n"
           "1\\lastUsed=" + lastUsed + "\n1\\selected=true\n1\\isDemo=false\n"
           "1\\pinnedCertificateSha256=\nsize=1\n";
}

QByteArray fileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A date in the time zone "Europe/Xxxxxx" as QSettings writes it to an ini
// file: one in Berlin, written by Qt, with the zone's name changed.
QByteArray dateInAnUnknownZone() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("date.ini"));
    {
        QSettings writer(path, QSettings::IniFormat);
        writer.setValue(QStringLiteral("date"),
                        QDateTime(QDate(2024, 3, 1), QTime(10, 0), QTimeZone("Europe/Berlin")));
    }
    const QByteArray text = fileText(path);
    const int at = text.indexOf("@DateTime(");
    if (at < 0)
        return QByteArray();
    QByteArray date = text.mid(at, text.indexOf(')', at) - at + 1);
    const QByteArray zone = "\\0\\x42\\0\\x65\\0r\\0l\\0i\\0n"; // "Berlin"
    if (!date.contains(zone))
        return QByteArray();
    return date.replace(zone, "\\0X\\0x\\0x\\0x\\0x\\0x");
}

// A date in Berlin as QSettings writes it to an ini file.
QByteArray dateInBerlin() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("date.ini"));
    {
        QSettings writer(path, QSettings::IniFormat);
        writer.setValue(QStringLiteral("date"),
                        QDateTime(QDate(2024, 3, 1), QTime(10, 0), QTimeZone("Europe/Berlin")));
    }
    const QByteArray text = fileText(path);
    const int at = text.indexOf("@DateTime(");
    return at < 0 ? QByteArray() : text.mid(at, text.indexOf(')', at) - at + 1);
}

// A settings file as the client writes it: two records and a plain value.
QByteArray clientWrittenFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("client.ini"));
    {
        QSettings writer(path, QSettings::IniFormat);
        QSettings* const previous = DatabaseHelper::settings;
        DatabaseHelper::settings = &writer;
        DatabaseNode hq = serverNode(QStringLiteral("HQ"), QStringLiteral("hq.example.org"));
        DatabaseHelper::persistDatabaseConnection(hq);
        DatabaseNode lab = serverNode(QStringLiteral("Lab"), QStringLiteral("lab.example.org"));
        lab.lastUsed = QDateTime(QDate(2024, 3, 2), QTime(8, 0), Qt::UTC);
        lab.selected = true;
        DatabaseHelper::persistDatabaseConnection(lab);
        writer.setValue(QStringLiteral("lastLoggedInAdmin"), QStringLiteral("demo"));
        DatabaseHelper::settings = previous;
    }
    return fileText(path);
}

// Two files the fuzz target of the connection records found crashing: a
// date whose bytes make Qt throw std::bad_alloc while it parses the file,
// and a date in an unreadable time zone under a damaged key, which Qt
// crashed writing back.
const QByteArray badAllocFile =
    QByteArray::fromHex("3d404461746554696d65285c305c305c305c74646e6e6529");
const QByteArray zoneWrittenBackFile = QByteArray::fromHex(
    "5b47656e6572616c5d0a6461746162617365436f6e6e656374696f6e735c3161746162617365436f6e6e656374"
    "696f6e735c315c617374557365643d404461746554696d65285c305c305c305c7831305c305c305c0100001130"
    "5c305c305c30255c010662ad87c79ba387cca37866365c783e615c78315c30290a646174616261736543010000"
    "116f6e6e656374696f000000005c73656c65637465643d747275650a6461746162617365436f6e5b47656e6572"
    "616c5d0a2f6461746162617365436f6e6e656374696f6e735c3161746162617365436f6e6e656374696f6e735c"
    "315c617374553161746162617365436f6e6e656374696f6e735c315c617374557365643d404461746554696d65"
    "285c305c305c305c7831305c305c305c01000011305c305c305c30255c010662ad87c79ba387cca37866365c78"
    "3e615c78315c30290a646174616261736543010000116f6e6e656374696f000000005c73656c65637465643d74"
    "7275650a6461746162617365436f6e5b47656e6572616c5d0a6461746162617365436f6e6e656374696f6e735c"
    "3061746162617365436f6e6e656374696f6e735c315c617374557365643d404461746554696d65285c305c305c"
    "7365643d404461746554696d65285c305c305c305c7831305c305c305c01000011305c305c305c30255c010662"
    "ad87c79ba387cca37866365c783e615c78315c30290a64ffffffffffffffffffffffffffffffffffffffffffff"
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff61746e65637461626173"
    "6543010000116f6e696e");

bool noRecordWarning(const zazure::test::LogCapture& log) {
    return log.linesContaining(QStringLiteral("Stored connection record"), QtWarningMsg).isEmpty();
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

    // Qt crashes writing back a date whose time zone it does not know, and
    // every write of the file writes all of it back: such a value, wherever
    // it stands, is dropped with a warning when the records are read, and
    // every later save works, ours and that of any other writer of the file.
    void dateWithAnUnknownTimeZoneIsDropped_data() {
        QTest::addColumn<QByteArray>("where");
        QTest::addColumn<QString>("key");
        QTest::newRow("in a record") << QByteArray("record") << "databaseConnections/1/lastUsed";
        QTest::newRow("beside the records") << QByteArray("outside") << "openedAt";
    }
    void dateWithAnUnknownTimeZoneIsDropped() {
        QFETCH(QByteArray, where);
        QFETCH(QString, key);
        const QByteArray date = dateInAnUnknownZone();
        QVERIFY(!date.isEmpty());
        QByteArray text = recordLines(where == "record" ? date : QByteArray("@Invalid()"));
        if (where == "outside")
            text.prepend("[General]\nopenedAt=" + date + "\n");
        const QString path = m_dir->filePath(QStringLiteral("zone.ini"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();

        QSettings store(path, QSettings::IniFormat);
        QVERIFY2(store.contains(key), qPrintable(store.allKeys().join(' ')));
        zazure::test::LogCapture log;
        const auto nodes = DatabaseHelper::readDatabaseConnections(store);
        QCOMPARE(nodes.size(), 1);
        QCOMPARE(nodes.first().name, QStringLiteral("Lab"));
        QCOMPARE(nodes.first().port, 8080);
        QVERIFY(nodes.first().selected);
        QVERIFY(nodes.first().lastUsed.isNull());
        QCOMPARE(log.linesContaining(QStringLiteral("\"%1\"").arg(key), QtWarningMsg).size(), 1);
        QVERIFY(!store.contains(key));

        // Another writer of the file, then a save of a record: neither crashes.
        {
            QSettings other(path, QSettings::IniFormat);
            other.setValue(QStringLiteral("lastLoggedInAdmin"), QStringLiteral("demo"));
        }
        DatabaseHelper::settings = &store;
        DatabaseNode next = serverNode(QStringLiteral("Next"), QStringLiteral("next.example.org"));
        next.lastUsed = QDateTime::currentDateTime();
        next.selected = true;
        DatabaseHelper::persistDatabaseConnection(next);
        store.sync();
        QCOMPARE(store.status(), QSettings::NoError);

        QSettings reread(path, QSettings::IniFormat);
        log.clear();
        const auto after = DatabaseHelper::readDatabaseConnections(reread);
        QCOMPARE(after.size(), 2);
        QCOMPARE(after.at(0).name, QStringLiteral("Next"));
        QCOMPARE(after.at(0).lastUsed, next.lastUsed);
        QCOMPARE(after.at(1).name, QStringLiteral("Lab"));
        QVERIFY(!after.at(1).selected);
        QCOMPARE(reread.value(QStringLiteral("lastLoggedInAdmin")).toString(),
                 QStringLiteral("demo"));
        QVERIFY2(log.lines().isEmpty(), qPrintable(log.all()));
    }

    // The file is checked before any QSettings reads it: a value Qt cannot
    // decode, or could not write back, goes with one warning naming its key
    // (never its content); everything else stays, a file without damage is
    // not touched, and a save of a connection afterwards works.
    void damagedSettingsFileIsRepairedBeforeUse_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<QStringList>("keptKeys");
        QTest::addColumn<int>("records");
        QTest::addColumn<QDateTime>("labLastUsed");
        const QByteArray unknownZone = dateInAnUnknownZone();
        const QByteArray berlin = dateInBerlin();
        QVERIFY(!unknownZone.isEmpty() && !berlin.isEmpty());
        const QDateTime none;
        QTest::newRow("bad allocation")
            << badAllocFile << QStringList{QStringLiteral("without a key in line 1")}
            << QStringList() << 0 << none;
        QTest::newRow("zone written back")
            << zoneWrittenBackFile
            << QStringList{QStringLiteral("\"databaseConnections/1atabaseConnections/1/astUsed\""),
                           QStringLiteral("\"databaseConnections/0atabaseConnections/1/astUsed\""),
                           QStringLiteral("/astU1atabaseConnections/1/astUsed\"")}
            << QStringList() << 0 << none;
        QTest::newRow("written by the client")
            << clientWrittenFile() << QStringList()
            << QStringList{QStringLiteral("lastLoggedInAdmin"),
                           QStringLiteral("databaseConnections/1/lastUsed")}
            << 2 << QDateTime(QDate(2024, 3, 2), QTime(8, 0), Qt::UTC);
        QTest::newRow("known zone")
            << recordLines(berlin) << QStringList()
            << QStringList{QStringLiteral("databaseConnections/1/lastUsed")} << 1
            << QDateTime(QDate(2024, 3, 1), QTime(10, 0), QTimeZone("Europe/Berlin"));
        QTest::newRow("unknown zone, unknown key")
            << "[General]\nopenedAt=" + unknownZone + "\nclosedAt=" + berlin + "\n" +
                   recordLines()
            << QStringList{QStringLiteral("\"openedAt\"")}
            << QStringList{QStringLiteral("closedAt")} << 1 << none;
        QTest::newRow("unknown zone in a list")
            << "[General]\nopenedAt=1, " + unknownZone + "\n" + recordLines()
            << QStringList{QStringLiteral("\"openedAt\"")} << QStringList() << 1 << none;
        // Qt also decodes a value whose "@" is escaped, and one whose line
        // goes on after a trailing backslash.
        QByteArray escaped = unknownZone;
        escaped.replace(0, 3, "\\x40\\x44\\x61"); // "@Da"
        QTest::newRow("unknown zone, escaped")
            << "[General]\nopenedAt=" + escaped + "\n" + recordLines()
            << QStringList{QStringLiteral("\"openedAt\"")} << QStringList() << 1 << none;
        // Qt's reader of a region crashes on damaged bytes: such a value is
        // never handed to it. A key Qt will not give back is no hiding place.
        QTest::newRow("region")
            << "[General]\nregion=@Variant(\\0\\0\\0H\\0\\0\\0\\0\\x1\\xff\\xff)\n" +
                   recordLines()
            << QStringList{QStringLiteral("\"region\"")} << QStringList() << 1 << none;
        QTest::newRow("unknown zone, empty key")
            << recordLines() + "[session]\n=" + unknownZone + "\n"
            << QStringList{QStringLiteral("without a key in line 17")} << QStringList() << 1
            << none;
        QByteArray continued = unknownZone;
        continued.insert(int(qstrlen("@DateTime(")), "\\\n");
        QTest::newRow("unknown zone over two lines")
            << recordLines() + "[General]\nopenedAt=" + continued + "\n"
            << QStringList{QStringLiteral("\"openedAt\"")} << QStringList() << 1 << none;
    }
    void damagedSettingsFileIsRepairedBeforeUse() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, warnings);
        QFETCH(QStringList, keptKeys);
        QFETCH(int, records);
        QFETCH(QDateTime, labLastUsed);
        const QString path = m_dir->filePath(QStringLiteral("guarded.ini"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
        out.close();
        const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        QVERIFY(QFile::setPermissions(path, ownerOnly));

        zazure::test::LogCapture log;
        QCOMPARE(guardSettingsFile(path).size(), warnings.size());
        const QStringList all = log.linesContaining(QStringLiteral("Settings file"), QtWarningMsg);
        QVERIFY2(all.size() == warnings.size(), qPrintable(log.all()));
        for (const QString& warning : warnings)
            QVERIFY2(log.linesContaining(warning, QtWarningMsg).size() == 1, qPrintable(log.all()));
        for (const QString& line : all)
            QVERIFY2(!line.contains(QLatin1Char('@')), qPrintable(line));
        const QByteArray checked = fileText(path);
        if (warnings.isEmpty())
            QCOMPARE(checked, file);
        QCOMPARE(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 ownerOnly);
        log.clear();
        QVERIFY(guardSettingsFile(path).isEmpty());
        QCOMPARE(fileText(path), checked);

        DatabaseNode next = serverNode(QStringLiteral("Next"), QStringLiteral("next.example.org"));
        next.lastUsed = QDateTime(QDate(2024, 4, 5), QTime(6, 7), Qt::UTC);
        next.selected = true;
        {
            QSettings store(path, QSettings::IniFormat);
            for (const QString& key : keptKeys)
                QVERIFY2(store.value(key).isValid(), qPrintable(key));
            QCOMPARE(DatabaseHelper::readDatabaseConnections(store).size(), records);
            DatabaseHelper::settings = &store;
            DatabaseHelper::persistDatabaseConnection(next);
            DatabaseHelper::settings = m_settings.get();
            store.sync();
            // A file of damaged lines may still read as FormatError.
            QVERIFY(store.status() != QSettings::AccessError);
        }

        QSettings reread(path, QSettings::IniFormat);
        const auto after = DatabaseHelper::readDatabaseConnections(reread);
        QCOMPARE(after.size(), records + 1);
        QCOMPARE(after.first().name, QStringLiteral("Next"));
        QCOMPARE(after.first().lastUsed, next.lastUsed);
        for (const QString& key : keptKeys)
            QVERIFY2(reread.value(key).isValid(), qPrintable(key));
        if (labLastUsed.isValid()) {
            const auto lab = std::find_if(after.cbegin(), after.cend(), [](const DatabaseNode& n) {
                return n.name == QLatin1String("Lab");
            });
            QVERIFY(lab != after.cend());
            QCOMPARE(lab->lastUsed, labLastUsed);
            QCOMPARE(lab->lastUsed.timeZone(), labLastUsed.timeZone());
        }
    }

    // One damaged line at a time: only that value goes, with a warning that
    // names its key and not its content; the rest of the record stays.
    void unreadableValuesAreDropped_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("key");
        QTest::newRow("unknown kind") << QByteArray("1\\type=9") << "type";
        QTest::newRow("kind as text") << QByteArray("1\\type=server") << "type";
        QTest::newRow("unknown mode") << QByteArray("1\\connectionMode=-1") << "connectionMode";
        QTest::newRow("port too large") << QByteArray("1\\port=99999") << "port";
        QTest::newRow("port as text") << QByteArray("1\\port=abc") << "port";
        QTest::newRow("negative push port") << QByteArray("1\\signalingPort=-5") << "signalingPort";
        QTest::newRow("flag as text") << QByteArray("1\\selected=perhaps") << "selected";
        QTest::newRow("date as text") << QByteArray("1\\lastUsed=yesterday") << "lastUsed";
        QTest::newRow("date as a number")
            << QByteArray("1\\lastUsed=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\0\\x5)") << "lastUsed";
        QTest::newRow("name as a date")
            << QByteArray("1\\name=@Variant("
                          "\\0\\0\\0\\x10\\0\\0\\0\\0\\0\\0%\\x8a\\xd3\\x2%Q\\0\\x1)")
            << "name";
        const QString pin = QStringLiteral("pinnedCertificateSha256");
        QTest::newRow("digest too short") << QByteArray("1\\pinnedCertificateSha256=0aff") << pin;
        QTest::newRow("digest not hex")
            << QByteArray("1\\pinnedCertificateSha256=" + QByteArray(64, 'z')) << pin;
        QTest::newRow("stored password") << QByteArray("1\\password=plain-secret-11") << "password";
        QTest::newRow("unknown group") << QByteArray("1\\extra\\x=1") << "extra";
        QTest::newRow("count as text") << QByteArray("size=many") << "size";
        QTest::newRow("no index")
            << QByteArray("first\\lastUsed=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\0\\x5)") << "first";
    }
    void unreadableValuesAreDropped() {
        QFETCH(QByteArray, line);
        QFETCH(QString, key);
        const QString path = m_dir->filePath(QStringLiteral("damaged.ini"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A later line of the same key wins in QSettings: the damage replaces the value.
        file.write(recordLines() + line + "\n");
        file.close();

        QSettings store(path, QSettings::IniFormat);
        zazure::test::LogCapture log;
        const auto nodes = DatabaseHelper::readDatabaseConnections(store);
        QCOMPARE(nodes.size(), 1);
        const QStringList warnings =
            log.linesContaining(QStringLiteral("\"%1\"").arg(key), QtWarningMsg);
        QCOMPARE(warnings.size(), 1);
        QVERIFY(!warnings.first().contains(QStringLiteral("plain-secret-11")));

        const DatabaseNode& node = nodes.first();
        const bool kindDamaged = key == QLatin1String("type");
        QCOMPARE(node.type, kindDamaged ? DatabaseType::Empty : DatabaseType::Server);
        QCOMPARE(node.name, key == QLatin1String("name") ? QString() : QStringLiteral("Lab"));
        QCOMPARE(node.path, QStringLiteral("lab.example.org"));
        QCOMPARE(node.port, key == QLatin1String("port") ? 0 : 8080);
        QCOMPARE(node.signalingPort, key == QLatin1String("signalingPort") ? 0 : 8081);
        const bool modeDamaged = key == QLatin1String("connectionMode");
        QCOMPARE(node.connectionMode, modeDamaged ? ConnectionMode::None : ConnectionMode::Http);
        QCOMPARE(node.selected, key != QLatin1String("selected"));
        QVERIFY(node.pinnedCertificateSha256.isEmpty());
        QVERIFY(node.lastUsed.isNull());

        // Reading writes nothing; the next save writes the records without it.
        QVERIFY(fileText(path).contains(line));
        DatabaseHelper::settings = &store;
        DatabaseHelper::persistDatabaseConnection(
            serverNode(QStringLiteral("Next"), QStringLiteral("next.example.org")));
        QVERIFY2(!fileText(path).contains(line), fileText(path).constData());
        log.clear();
        QSettings reread(path, QSettings::IniFormat);
        QCOMPARE(DatabaseHelper::readDatabaseConnections(reread).size(), 2);
        QVERIFY2(noRecordWarning(log), qPrintable(log.all()));
    }

    // The stored count is not trusted: a wrong one loses no record and does
    // not make the reader run through numbers that hold nothing.
    void recordsAreFoundWhateverTheCount_data() {
        QTest::addColumn<QByteArray>("count");
        QTest::newRow("too small") << QByteArray("0");
        QTest::newRow("huge") << QByteArray("2147483647");
        QTest::newRow("missing") << QByteArray();
    }
    void recordsAreFoundWhateverTheCount() {
        QFETCH(QByteArray, count);
        const QString path = m_dir->filePath(QStringLiteral("count.ini"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray text = recordLines();
        text.replace("size=1\n", count.isNull() ? QByteArray() : "size=" + count + "\n");
        text += "3\\type=2\n3\\name=Third\n";
        file.write(text);
        file.close();
        QSettings store(path, QSettings::IniFormat);
        const auto nodes = DatabaseHelper::readDatabaseConnections(store);
        QCOMPARE(nodes.size(), 2);
        QCOMPARE(nodes.at(0).name, QStringLiteral("Lab"));
        QCOMPARE(nodes.at(1).name, QStringLiteral("Third"));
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
