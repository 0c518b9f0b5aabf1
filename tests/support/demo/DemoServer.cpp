// A stand-in server for trying the client on a machine without one: the
// loopback test server with a small fixture (one operator, one company).
// It stores a connection record for the client (in the settings location the
// environment selects), prints its ports and serves until it is stopped.
//
//   zazure-demo-server --fixture fixture.json [--connection NAME]

#include "support/LoopbackServer.h"
#include "zazure_common/DatabaseHelper.h"
#include "zazure_common/DatabaseNode.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>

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
    const QJsonObject replies = fixture.value(QStringLiteral("replies")).toObject();

    using Server = zazure::test::LoopbackServer;
    Server server;
    server.setHandler([operatorData, replies](const Server::RecordedRequest& request)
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
                return Server::ScriptedReply::failure(401, QStringLiteral("Wrong user name or password."));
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
