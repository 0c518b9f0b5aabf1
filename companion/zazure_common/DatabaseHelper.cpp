#include "zazure_common/DatabaseHelper.h"

#include "zazure_common/CertificatePinning.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QSettings>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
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

DatabaseNode readNode(const QSettings& s) {
    DatabaseNode node;
    node.type = static_cast<DatabaseType>(s.value("type", int(DatabaseType::Empty)).toInt());
    node.connectionMode =
        static_cast<ConnectionMode>(s.value("connectionMode", int(ConnectionMode::None)).toInt());
    node.name = s.value("name").toString();
    node.path = s.value("path").toString();
    node.dbPort = s.value("dbPort", 0).toInt();
    node.username = s.value("username").toString();
    node.database = s.value("database").toString();
    node.port = s.value("port", 0).toInt();
    node.signalingPort = s.value("signalingPort", 0).toInt();
    node.lastUsed = s.value("lastUsed").toDateTime();
    node.selected = s.value("selected", false).toBool();
    node.isDemo = s.value("isDemo", false).toBool();
    node.pinnedCertificateSha256 =
        QByteArray::fromHex(s.value("pinnedCertificateSha256").toByteArray());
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

QList<DatabaseNode> readAll(QSettings& s) {
    QList<DatabaseNode> nodes;
    const int count = s.beginReadArray(ArrayName);
    for (int i = 0; i < count; ++i) {
        s.setArrayIndex(i);
        nodes.append(readNode(s));
    }
    s.endArray();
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
        QObject::connect(ssl, QOverload<const QList<QSslError>&>::of(&QSslSocket::sslErrors), &loop,
                         [&](const QList<QSslError>& errors) {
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
