#include "zazure_common/DatabaseHelper.h"

#include "zazure_common/CertificatePinning.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimeZone>
#include <QTimer>

#include <memory>

namespace zazure::common {

QSettings* DatabaseHelper::settings = nullptr;

namespace {

const char* const ArrayName = "databaseConnections";

// Runs f with the store: the assigned one, else the application's default.
template <class F> auto withSettings(F&& f) {
    if (DatabaseHelper::settings)
        return f(*DatabaseHelper::settings);
    QSettings fallback;
    return f(fallback);
}

// Qt crashes writing back a date whose time zone it does not know. Only a
// date of its own ("@DateTime") carries a zone; dates inside other values
// are read in an older form without one.
bool writable(const QVariant& value) {
    if (value.type() != QVariant::DateTime)
        return true;
    const QDateTime date = value.toDateTime();
    return date.timeSpec() != Qt::TimeZone || date.timeZone().isValid();
}

// Every write of the file writes all of it back: a value Qt cannot write
// would crash the next save of anything kept there, so it goes at once.
void dropUnwritable(QSettings& s) {
    for (const QString& key : s.allKeys()) {
        if (writable(s.value(key)))
            continue;
        qWarning().noquote() << QStringLiteral("Settings: the value of \"%1\" holds a date in an "
                                               "unknown time zone and is dropped.")
                                    .arg(key);
        s.remove(key);
    }
}

// The settings file is plain text anyone may edit: every value of a record
// is checked, and one that cannot be read is left out of the record with a
// warning; the next save of the records writes them without it.
class NodeReader {
public:
    NodeReader(const QSettings& s, const QString& record) : m_s(s), m_record(record) {}

    template <class E> E enumValue(const char* key, E fallback, int last) {
        const QVariant v = raw(key);
        if (!v.isValid())
            return fallback;
        bool ok = false;
        const int value = v.type() == QVariant::String ? v.toString().trimmed().toInt(&ok, 10)
                                                       : v.toInt(&ok);
        if (ok && value >= 0 && value <= last)
            return static_cast<E>(value);
        drop(key, v);
        return fallback;
    }

    qint32 port(const char* key) {
        const QVariant v = raw(key);
        if (!v.isValid())
            return 0;
        bool ok = false;
        const int value = v.type() == QVariant::String ? v.toString().trimmed().toInt(&ok, 10)
                                                       : v.toInt(&ok);
        if (ok && value >= 0 && value <= 65535)
            return value;
        drop(key, v);
        return 0;
    }

    QString text(const char* key) {
        const QVariant v = raw(key);
        switch (v.type()) {
        case QVariant::Invalid:
            return QString();
        case QVariant::String:
            return v.toString();
        case QVariant::ByteArray:
            return QString::fromUtf8(v.toByteArray());
        case QVariant::StringList: // an unquoted comma splits a hand-written value
            return v.toStringList().join(QStringLiteral(", "));
        default:
            drop(key, v);
            return QString();
        }
    }

    bool flag(const char* key) {
        const QVariant v = raw(key);
        if (!v.isValid())
            return false;
        if (v.type() == QVariant::Bool)
            return v.toBool();
        const QString value = v.type() == QVariant::String ? v.toString().trimmed().toLower()
                                                           : QString();
        if (value == QLatin1String("true") || value == QLatin1String("1"))
            return true;
        if (value == QLatin1String("false") || value == QLatin1String("0"))
            return false;
        drop(key, v);
        return false;
    }

    QDateTime dateTime(const char* key) {
        const QVariant v = raw(key);
        if (!v.isValid())
            return QDateTime();
        QDateTime value;
        if (v.type() == QVariant::DateTime)
            value = v.toDateTime();
        else if (v.type() == QVariant::String)
            value = QDateTime::fromString(v.toString().trimmed(), Qt::ISODateWithMs);
        // Never used: nothing to check.
        if (value.isNull() && (v.type() == QVariant::DateTime || v.toString().trimmed().isEmpty()))
            return QDateTime();
        const bool zoneKnown =
            value.timeSpec() != Qt::TimeZone || value.timeZone().isValid();
        if (zoneKnown && value.isValid())
            return value;
        drop(key, v);
        return QDateTime();
    }

    // A SHA-256 digest as 64 hexadecimal digits, or nothing.
    QByteArray digest(const char* key) {
        const QString value = text(key).trimmed();
        static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{64}$"));
        if (value.isEmpty())
            return QByteArray();
        if (hex.match(value).hasMatch())
            return QByteArray::fromHex(value.toLatin1());
        drop(key, value);
        return QByteArray();
    }

    // Keys no field reads (a password among them: none is ever stored) are
    // not taken over; the next save leaves them out.
    void reportUnknownKeys() const {
        QStringList unknown = m_s.childGroups();
        for (const QString& key : m_s.childKeys())
            if (!m_known.contains(key))
                unknown.append(key);
        for (const QString& key : unknown)
            qWarning().noquote()
                << QStringLiteral("Stored connection record %1: the unknown key \"%2\" is dropped.")
                       .arg(m_record, key);
    }

private:
    QVariant raw(const char* key) {
        m_known.insert(QLatin1String(key));
        return m_s.value(QLatin1String(key));
    }

    void drop(const QString& key, const QVariant& value) const {
        // The value's type, not its text: the file may hold anything.
        qWarning().noquote() << QStringLiteral(
                                    "Stored connection record %1: the value of \"%2\" (%3) "
                                    "cannot be read and is dropped.")
                                    .arg(m_record, key,
                                         QString::fromLatin1(value.isValid() ? value.typeName()
                                                                             : "unknown"));
    }

    const QSettings& m_s;
    QString m_record;
    QSet<QString> m_known;
};

DatabaseNode readNode(const QSettings& s, const QString& record) {
    NodeReader r(s, record);
    DatabaseNode node;
    node.type = r.enumValue("type", DatabaseType::Empty, int(DatabaseType::Empty));
    node.connectionMode =
        r.enumValue("connectionMode", ConnectionMode::None, int(ConnectionMode::None));
    node.name = r.text("name");
    node.path = r.text("path");
    node.dbPort = r.port("dbPort");
    node.username = r.text("username");
    node.database = r.text("database");
    node.port = r.port("port");
    node.signalingPort = r.port("signalingPort");
    node.lastUsed = r.dateTime("lastUsed");
    node.selected = r.flag("selected");
    node.isDemo = r.flag("isDemo");
    node.pinnedCertificateSha256 = r.digest("pinnedCertificateSha256");
    r.reportUnknownKeys();
    return node;
}

// The password stays out: the settings file is plain text.
void writeNode(QSettings& s, const DatabaseNode& node) {
    s.setValue("type", int(node.type));
    s.setValue("connectionMode", int(node.connectionMode));
    s.setValue("name", node.name);
    s.setValue("path", node.path);
    s.setValue("dbPort", node.dbPort);
    s.setValue("username", node.username);
    s.setValue("database", node.database);
    s.setValue("port", node.port);
    s.setValue("signalingPort", node.signalingPort);
    s.setValue("lastUsed", node.lastUsed);
    s.setValue("selected", node.selected);
    s.setValue("isDemo", node.isDemo);
    s.setValue("pinnedCertificateSha256", QString::fromLatin1(node.pinnedCertificateSha256.toHex()));
}

// The records by their index groups, in index order; the stored count is not
// trusted, so a wrong one neither loses records nor runs on for ever.
QList<DatabaseNode> readAll(QSettings& s) {
    dropUnwritable(s);
    QList<DatabaseNode> nodes;
    s.beginGroup(QLatin1String(ArrayName));
    // Only the count may stand beside the records; it is rewritten on save.
    for (const QString& key : s.childKeys()) {
        bool count = false;
        if (key == QLatin1String("size"))
            s.value(key).toString().trimmed().toInt(&count, 10);
        if (!count)
            qWarning().noquote() << QStringLiteral("Stored connection records: the value of \"%1\" "
                                                   "cannot be read and is dropped.")
                                        .arg(key);
    }
    QMap<int, QString> records;
    for (const QString& group : s.childGroups()) {
        bool ok = false;
        const int index = group.toInt(&ok, 10);
        if (ok && index > 0)
            records.insert(index, group);
        else
            qWarning().noquote() << QStringLiteral("Stored connection records: \"%1\" is no "
                                                   "record index; what it holds is dropped.")
                                        .arg(group);
    }
    for (auto it = records.cbegin(); it != records.cend(); ++it) {
        s.beginGroup(it.value());
        nodes.append(readNode(s, QString::number(it.key())));
        s.endGroup();
    }
    s.endGroup();
    return nodes;
}

void writeAll(QSettings& s, const QList<DatabaseNode>& nodes) {
    s.remove(ArrayName);
    s.beginWriteArray(ArrayName, nodes.size());
    for (int i = 0; i < nodes.size(); ++i) {
        s.setArrayIndex(i);
        writeNode(s, nodes.at(i));
    }
    s.endArray();
    s.sync();
}

bool sameRecord(const DatabaseNode& a, const DatabaseNode& b) {
    return a.type == b.type && a.name == b.name;
}


} // namespace

QList<DatabaseNode> DatabaseHelper::getRecentDatabaseConnections() {
    return withSettings([](QSettings& s) { return readAll(s); });
}

QList<DatabaseNode> DatabaseHelper::readDatabaseConnections(QSettings& settings) {
    return readAll(settings);
}

std::experimental::optional<DatabaseNode> DatabaseHelper::getCurrentDatabaseConnection() {
    for (const auto& node : getRecentDatabaseConnections())
        if (node.selected)
            return node;
    return std::experimental::nullopt;
}

void DatabaseHelper::persistDatabaseConnection(DatabaseNode node) {
    withSettings([&node](QSettings& s) {
        QList<DatabaseNode> nodes = readAll(s);
        for (int i = nodes.size() - 1; i >= 0; --i) {
            if (sameRecord(nodes.at(i), node))
                nodes.removeAt(i);
            else if (node.selected)
                nodes[i].selected = false;
        }
        node.password.clear();
        nodes.prepend(node);
        writeAll(s, nodes);
        return 0;
    });
}

void DatabaseHelper::deleteDatabaseConnection(DatabaseNode node) {
    withSettings([&node](QSettings& s) {
        QList<DatabaseNode> nodes = readAll(s);
        const int before = nodes.size();
        for (int i = nodes.size() - 1; i >= 0; --i)
            if (sameRecord(nodes.at(i), node))
                nodes.removeAt(i);
        if (nodes.size() != before)
            writeAll(s, nodes);
        return 0;
    });
}

ServerConfiguration DatabaseHelper::serverConfiguration(const DatabaseNode& node) {
    ServerConfiguration config;
    config.connectionMode = node.connectionMode;
    config.host = node.path;
    config.port = node.getPort();
    config.signalingPort = node.getSignalingPort();
    config.pinnedCertificateSha256 = node.pinnedCertificateSha256;
    return config;
}

bool DatabaseHelper::isPathCorrect(QString path) {
    if (path.isEmpty())
        return true;
    const QFileInfo info(path);
    // A host name is no file path: it never lies under the executable.
    if (!info.isAbsolute())
        return true;
    const QString executableDir = QDir::cleanPath(QCoreApplication::applicationDirPath());
    if (executableDir.isEmpty())
        return true;
    const QString folder = QDir::cleanPath(info.absolutePath());
    return !(folder == executableDir || folder.startsWith(executableDir + QLatin1Char('/')));
}

bool DatabaseHelper::certificateErrorsTolerable(const DatabaseNode& node,
                                                const QList<QSslError>& errors) {
    return pinnedCertificateTolerates(node.connectionMode, node.pinnedCertificateSha256, errors);
}

QString DatabaseHelper::fingerprintText(const QByteArray& sha256) {
    return QString::fromLatin1(sha256.toHex(':')).toUpper();
}

bool DatabaseHelper::testServerConnection(DatabaseNode node, int timeoutMs) {
    return probeServerConnection(node, timeoutMs).reachable;
}

DatabaseHelper::ConnectionProbe DatabaseHelper::probeServerConnection(const DatabaseNode& node,
                                                                      int timeoutMs) {
    ConnectionProbe probe;
    if (node.type != DatabaseType::Server || node.connectionMode == ConnectionMode::None ||
        node.path.isEmpty() || node.signalingPort <= 0 || node.signalingPort > 65535)
        return probe;

    const bool tls = node.connectionMode != ConnectionMode::Http;
    // The socket lives in this thread: a worker thread of the task runtime
    // or the GUI thread. A local loop waits, bounded by the timer.
    std::unique_ptr<QTcpSocket> socket(tls ? new QSslSocket : new QTcpSocket);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(socket.get(), &QAbstractSocket::errorOccurred, &loop, &QEventLoop::quit);
    QObject::connect(socket.get(), &QAbstractSocket::disconnected, &loop, &QEventLoop::quit);

    if (tls) {
        auto* ssl = static_cast<QSslSocket*>(socket.get());
        QObject::connect(ssl, &QSslSocket::encrypted, &loop, [&] {
            probe.reachable = true;
            loop.quit();
        });
        // The handler runs from the loop below, after this block: it holds
        // the socket by value, never a reference to this block's pointer.
        QObject::connect(ssl, QOverload<const QList<QSslError>&>::of(&QSslSocket::sslErrors), &loop,
                         [ssl, &probe, &node](const QList<QSslError>& errors) {
                             if (certificateErrorsTolerable(node, errors)) {
                                 ssl->ignoreSslErrors(errors);
                                 return;
                             }
                             const QSslCertificate peer = ssl->peerCertificate();
                             if (!peer.isNull())
                                 probe.presentedCertificateSha256 =
                                     peer.digest(QCryptographicHash::Sha256);
                             // Only an untrusted certificate may be pinned; the
                             // internal mode also lets it name another host.
                             bool pinnable =
                                 allowsPinnedCertificate(node.connectionMode) && !peer.isNull();
                             for (const auto& error : errors)
                                 if (!pinnableErrorKind(error.error(), node.connectionMode))
                                     pinnable = false;
                             probe.certificateNeedsPinning = pinnable;
                         });
        ssl->connectToHostEncrypted(node.path, static_cast<quint16>(node.signalingPort));
    } else {
        QObject::connect(socket.get(), &QAbstractSocket::connected, &loop, [&] {
            probe.reachable = true;
            loop.quit();
        });
        socket->connectToHost(node.path, static_cast<quint16>(node.signalingPort));
    }
    timer.start(timeoutMs);
    if (!probe.reachable && socket->state() != QAbstractSocket::UnconnectedState)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    socket->abort();
    return probe;
}

} // namespace zazure::common
