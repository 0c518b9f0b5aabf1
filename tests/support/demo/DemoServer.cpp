// A stand-in server for trying the client on a machine without one: the
// loopback test server with a small fixture (one operator, one company).
// It stores a connection record for the client (in the settings location the
// environment selects), prints its ports and serves until it is stopped.
//
//   zazure-demo-server --fixture fixture.json [--connection NAME]
//                      [--delay METHOD=MS ...]
//                      [--http-port N] [--signal-port N] [--sessions FILE]
//
// --delay holds back the replies of a method (a name like getPrivileges, or
// Service/method) by MS milliseconds, as a server over a slow network would;
// it may be given more than once.

#include "support/LoopbackServer.h"
#include "zazure_common/DatabaseHelper.h"
#include "zazure_common/DatabaseNode.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>
#include <QUuid>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

QString argumentAfter(const QStringList& arguments, const QString& name) {
    const int at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

// The --delay options as route or method name to milliseconds; false when
// one cannot be read.
bool readDelays(const QStringList& arguments, QMap<QString, int>* delays) {
    for (int at = arguments.indexOf(QStringLiteral("--delay")); at >= 0;
         at = arguments.indexOf(QStringLiteral("--delay"), at + 1)) {
        const QString option = at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
        const int separator = option.lastIndexOf(QLatin1Char('='));
        bool isNumber = false;
        const int ms = separator > 0 ? option.mid(separator + 1).toInt(&isNumber) : 0;
        if (!isNumber || ms < 0) {
            std::fprintf(stderr, "Cannot read --delay \"%s\"; expected METHOD=MS\n",
                         qUtf8Printable(option));
            return false;
        }
        delays->insert(option.left(separator), ms);
    }
    return true;
}

// The token kept in path, made and stored there on the first start; empty
// without a path, "-" when the file cannot be used.
QString sessionTokenOf(const QString& path) {
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QString kept = QString::fromUtf8(file.readAll()).trimmed();
        if (!kept.isEmpty())
            return kept;
        file.close();
    }
    const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(token.toUtf8()) < 0) {
        std::fprintf(stderr, "Cannot keep the sessions in \"%s\"\n", qUtf8Printable(path));
        return QStringLiteral("-");
    }
    return token;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const QString fixturePath = argumentAfter(arguments, QStringLiteral("--fixture"));
    QFile file(fixturePath);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Cannot read the fixture \"%s\"\n", qUtf8Printable(fixturePath));
        return 2;
    }
    const QJsonObject fixture = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonObject operatorData = fixture.value(QStringLiteral("operator")).toObject();
    QJsonObject replies = fixture.value(QStringLiteral("replies")).toObject();
    // --sessions FILE: the server issues one session token of its own, kept in
    // FILE, and accepts no other; started again with the same file (and
    // --http-port and --signal-port) it carries the session on.
    const QString sessionToken =
        sessionTokenOf(argumentAfter(arguments, QStringLiteral("--sessions")));
    if (sessionToken == QLatin1String("-"))
        return 2;
    if (!sessionToken.isEmpty()) {
        for (const QString& route : {QStringLiteral("AuthenticationService/clientLogin"),
                                     QStringLiteral("AuthenticationService/login")}) {
            QJsonObject login = replies.value(route).toObject();
            if (login.isEmpty())
                continue;
            login.insert(QStringLiteral("token"), sessionToken);
            replies.insert(route, login);
        }
    }
    QMap<QString, int> delays;
    if (!readDelays(arguments, &delays))
        return 2;

    using Server = zazure::test::LoopbackServer;
    const auto port = [&arguments](const QString& name) {
        return static_cast<quint16>(argumentAfter(arguments, name).toUShort());
    };
    Server server(port(QStringLiteral("--http-port")), port(QStringLiteral("--signal-port")));
    if (!sessionToken.isEmpty())
        server.setTokenCheck(
            [sessionToken](const QString& token) { return token == sessionToken; });
    // Every reply of the handler passes here, so the delays hold for all.
    const auto answer = [operatorData, replies](const Server::RecordedRequest& request)
        -> std::optional<Server::ScriptedReply> {
        if (request.verb == "GET" && request.path == "/api/version")
            return Server::ScriptedReply::envelope("\"demo\"");
        if (request.service.isEmpty())
            return std::nullopt;
        const QString route = request.service + QLatin1Char('/') + request.method;
        if (route == QLatin1String("AuthenticationService/clientLogin") ||
            route == QLatin1String("AuthenticationService/login")) {
            const QJsonObject body = QJsonDocument::fromJson(request.body).object();
            if (body.value(QStringLiteral("username")) != operatorData.value(QStringLiteral("username")) ||
                body.value(QStringLiteral("password")) != operatorData.value(QStringLiteral("password")))
                // The code a server gives a refused login: the client knows it.
                return Server::ScriptedReply::failure(
                    1, QStringLiteral("Invalid username or password."));
        }
        const QJsonValue data = replies.value(route);
        if (data.isUndefined())
            return Server::ScriptedReply::envelope(); // every other call succeeds without data
        const QJsonDocument document = data.isArray() ? QJsonDocument(data.toArray())
                                                      : data.isObject() ? QJsonDocument(data.toObject())
                                                                        : QJsonDocument();
        if (!document.isNull())
            return Server::ScriptedReply::envelope(document.toJson(QJsonDocument::Compact));
        // A bare value: wrap it to let QJsonDocument write it.
        QByteArray text = QJsonDocument(QJsonArray{data}).toJson(QJsonDocument::Compact);
        return Server::ScriptedReply::envelope(text.mid(1, text.size() - 2));
    };
    server.setHandler([answer, delays](const Server::RecordedRequest& request)
                          -> std::optional<Server::ScriptedReply> {
        std::optional<Server::ScriptedReply> reply = answer(request);
        const QString route = request.service + QLatin1Char('/') + request.method;
        const int delay = delays.value(route, delays.value(request.method, 0));
        if (reply && delay > 0) {
            reply->delayMs = delay;
            std::fprintf(stderr, "Holding back the reply of %s by %d ms\n", qUtf8Printable(route),
                         delay);
            std::fflush(stderr);
        }
        return reply;
    });

    const QString connection = argumentAfter(arguments, QStringLiteral("--connection"));
    if (!connection.isEmpty()) {
        QCoreApplication::setOrganizationName(QStringLiteral("Morvane Solutions"));
        QCoreApplication::setApplicationName(QStringLiteral("Zazure Plena"));
        zazure::common::DatabaseNode node;
        node.type = zazure::common::DatabaseType::Server;
        node.connectionMode = zazure::common::ConnectionMode::Http;
        node.name = connection;
        node.path = QStringLiteral("127.0.0.1");
        node.port = server.httpPort();
        node.signalingPort = server.signalingPort();
        node.lastUsed = QDateTime::currentDateTimeUtc();
        node.selected = true;
        zazure::common::DatabaseHelper::persistDatabaseConnection(node);
    }

    std::printf("HTTP_PORT=%u SIGNAL_PORT=%u\n", unsigned(server.httpPort()), unsigned(server.signalingPort()));
    std::fflush(stdout);

    // Stop cleanly on SIGTERM or SIGINT.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return 3;
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    QSocketNotifier notifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    return app.exec();
}
