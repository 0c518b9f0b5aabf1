// The loopback server itself: what remote tests rely on when they script it.

#include "support/LoopbackServer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>

#include <memory>

using zazure::test::LoopbackServer;
using Reply = LoopbackServer::ScriptedReply;

namespace {

constexpr int Wait = 5000;

struct Answer {
    bool finished = false;
    int status = 0;
    QByteArray reason;
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
};

QNetworkReply* post(QNetworkAccessManager& manager, const LoopbackServer& server,
                    const QByteArray& path, const QByteArray& body = "{\n}") {
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server.httpPort()) +
                                 QString::fromUtf8(path)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json; charset=utf-8");
    request.setRawHeader("Authorization", "Bearer abc");
    return manager.post(request, body);
}

Answer finish(QNetworkReply* reply) {
    Answer answer;
    if (!reply->isFinished()) {
        QSignalSpy finished(reply, &QNetworkReply::finished);
        finished.wait(Wait);
    }
    answer.finished = reply->isFinished();
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
    answer.error = reply->error();
    answer.body = reply->readAll();
    reply->deleteLater();
    return answer;
}

QWebSocket* openSocket(const LoopbackServer& server, const QString& path = QStringLiteral("/signals")) {
    auto* socket = new QWebSocket();
    QSignalSpy connected(socket, &QWebSocket::connected);
    socket->open(QUrl(QStringLiteral("ws://127.0.0.1:%1%2").arg(server.signalingPort()).arg(path)));
    if (!connected.wait(Wait)) {
        delete socket;
        return nullptr;
    }
    return socket;
}

QByteArray authenticateFrame(const QString& token) {
    return "{\"type\": \"authenticate\", \"token\": \"" + token.toUtf8() + "\", \"companyId\": 4}";
}

} // namespace

class TestLoopbackServer : public QObject {
    Q_OBJECT

private slots:
    void configurationNamesBothPorts() {
        LoopbackServer server;
        QVERIFY(server.httpPort() != 0);
        QVERIFY(server.signalingPort() != 0);
        QVERIFY(server.httpPort() != server.signalingPort());
        const auto config = server.configuration();
        QCOMPARE(config.connectionMode, zazure::common::ConnectionMode::Http);
        QCOMPARE(config.host, QStringLiteral("127.0.0.1"));
        QCOMPARE(config.port, int(server.httpPort()));
        QCOMPARE(config.signalingPort, int(server.signalingPort()));
    }

    void answersByRoute_data() {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reason");
        QTest::addColumn<QByteArray>("body");

        QTest::newRow("envelope") << QByteArray("/api/Svc/withData") << 200 << QByteArray("OK")
                                  << QByteArray("{\"code\": 0, \"data\": [1, 2]}");
        QTest::newRow("empty envelope") << QByteArray("/api/Svc/empty") << 200 << QByteArray("OK")
                                        << QByteArray("{\"code\": 0}");
        QTest::newRow("failure") << QByteArray("/api/Svc/fails") << 200 << QByteArray("OK")
                                 << QByteArray("{\"code\": 7, \"message\": \"Bad \\\"x\\\"|||info\"}");
        QTest::newRow("status") << QByteArray("/api/Svc/unavailable") << 503
                                << QByteArray("Service Unavailable") << QByteArray("busy");
        QTest::newRow("unrouted method") << QByteArray("/api/Svc/other") << 404
                                         << QByteArray("Not Found") << QByteArray();
        QTest::newRow("unrouted service") << QByteArray("/api/Other/withData") << 404
                                          << QByteArray("Not Found") << QByteArray();
        QTest::newRow("not an api path") << QByteArray("/withData") << 404 << QByteArray("Not Found")
                                         << QByteArray();
    }
    void answersByRoute() {
        QFETCH(QByteArray, path);
        QFETCH(int, status);
        QFETCH(QByteArray, reason);
        QFETCH(QByteArray, body);

        LoopbackServer server;
        server.reply(QStringLiteral("Svc"), QStringLiteral("withData"), Reply::envelope("[1, 2]"));
        server.reply(QStringLiteral("Svc"), QStringLiteral("empty"), Reply::envelope());
        server.reply(QStringLiteral("Svc"), QStringLiteral("fails"),
                     Reply::failure(7, QStringLiteral("Bad \"x\"|||info")));
        server.reply(QStringLiteral("Svc"), QStringLiteral("unavailable"), Reply::status(503, "busy"));

        QNetworkAccessManager manager;
        const Answer answer = finish(post(manager, server, path));
        QVERIFY(answer.finished);
        QCOMPARE(answer.status, status);
        QCOMPARE(answer.reason, reason);
        QCOMPARE(answer.body, body);
        QCOMPARE(server.requests().size(), 1);
    }

    void recordsRequests() {
        LoopbackServer server;
        server.reply(QStringLiteral("AuthenticationService"), QStringLiteral("clientLogin"),
                     Reply::envelope("\"t\""));
        server.reply(QStringLiteral("Svc"), QStringLiteral("get_1"), Reply::envelope());
        QNetworkAccessManager manager;

        // Several requests in a row on a kept-alive connection.
        QCOMPARE(finish(post(manager, server, "/api/AuthenticationService/clientLogin",
                             "{\"user\": \"\xc3\xa9\"}")).status, 200);
        QCOMPARE(finish(post(manager, server, "/api/Svc/get_1")).status, 200);
        QCOMPARE(finish(post(manager, server, "/api/Svc/get_1", "{\"n\": 2}")).status, 200);

        const auto all = server.requests();
        QCOMPARE(all.size(), 3);
        const auto& first = all.first();
        QCOMPARE(first.verb, QByteArray("POST"));
        QCOMPARE(first.path, QByteArray("/api/AuthenticationService/clientLogin"));
        QCOMPARE(first.service, QStringLiteral("AuthenticationService"));
        QCOMPARE(first.method, QStringLiteral("clientLogin"));
        QCOMPARE(first.body, QByteArray("{\"user\": \"\xc3\xa9\"}"));
        QCOMPARE(first.headers.value("authorization"), QByteArray("Bearer abc"));
        QCOMPARE(first.headers.value("content-type"), QByteArray("application/json; charset=utf-8"));
        QVERIFY(!first.headers.contains("Authorization"));

        const auto toGet = server.requestsTo(QStringLiteral("Svc"), QStringLiteral("get_1"));
        QCOMPARE(toGet.size(), 2);
        QCOMPARE(toGet[0].body, QByteArray("{\n}"));
        QCOMPARE(toGet[1].body, QByteArray("{\"n\": 2}"));
        QVERIFY(server.waitForRequests(3, Wait));
        QVERIFY(!server.waitForRequests(4, 0));
    }

    void onceRepliesComeFirstInOrder() {
        LoopbackServer server;
        server.reply(QStringLiteral("Svc"), QStringLiteral("m"), Reply::envelope("\"standing\""));
        server.replyOnce(QStringLiteral("Svc"), QStringLiteral("m"), Reply::envelope("\"first\""));
        server.replyOnce(QStringLiteral("Svc"), QStringLiteral("m"), Reply::status(500));
        QNetworkAccessManager manager;

        QCOMPARE(finish(post(manager, server, "/api/Svc/m")).body,
                 QByteArray("{\"code\": 0, \"data\": \"first\"}"));
        QCOMPARE(finish(post(manager, server, "/api/Svc/m")).status, 500);
        QCOMPARE(finish(post(manager, server, "/api/Svc/m")).body,
                 QByteArray("{\"code\": 0, \"data\": \"standing\"}"));
        QCOMPARE(finish(post(manager, server, "/api/Svc/m")).body,
                 QByteArray("{\"code\": 0, \"data\": \"standing\"}"));
    }

    void handlerAnswersOrFallsThrough() {
        LoopbackServer server;
        server.reply(QStringLiteral("Svc"), QStringLiteral("m"), Reply::envelope("\"route\""));
        server.setHandler([](const LoopbackServer::RecordedRequest& request) -> std::optional<Reply> {
            if (request.body.contains("handled"))
                return Reply::envelope("\"handler\"");
            return std::nullopt;
        });
        QNetworkAccessManager manager;
        QCOMPARE(finish(post(manager, server, "/api/Svc/m", "{\"handled\": 1}")).body,
                 QByteArray("{\"code\": 0, \"data\": \"handler\"}"));
        QCOMPARE(finish(post(manager, server, "/api/Svc/m")).body,
                 QByteArray("{\"code\": 0, \"data\": \"route\"}"));
        QCOMPARE(finish(post(manager, server, "/api/Svc/x", "{\"handled\": 1}")).status, 200);

        server.reset();
        QCOMPARE(finish(post(manager, server, "/api/Svc/m")).status, 404);
        QCOMPARE(server.requests().size(), 1);
    }

    // A delayed reply holds up neither other connections nor the server.
    void delayedReplyLetsOthersThrough() {
        LoopbackServer server;
        Reply slow = Reply::envelope("\"slow\"");
        slow.delayMs = 300;
        server.reply(QStringLiteral("Svc"), QStringLiteral("slow"), slow);
        server.reply(QStringLiteral("Svc"), QStringLiteral("fast"), Reply::envelope("\"fast\""));

        QNetworkAccessManager manager;
        QList<QByteArray> order;
        QNetworkReply* slowReply = post(manager, server, "/api/Svc/slow");
        QVERIFY(server.waitForRequests(1, Wait));
        QNetworkReply* fastReply = post(manager, server, "/api/Svc/fast");
        for (QNetworkReply* reply : {slowReply, fastReply}) {
            connect(reply, &QNetworkReply::finished, this,
                    [reply, &order] { order.append(reply->readAll()); });
        }
        QTRY_COMPARE_WITH_TIMEOUT(order.size(), 2, Wait);
        QCOMPARE(order[0], QByteArray("{\"code\": 0, \"data\": \"fast\"}"));
        QCOMPARE(order[1], QByteArray("{\"code\": 0, \"data\": \"slow\"}"));
        slowReply->deleteLater();
        fastReply->deleteLater();
    }

    void dropClosesWithoutAnswer() {
        LoopbackServer server;
        Reply drop;
        drop.drop = true;
        server.reply(QStringLiteral("Svc"), QStringLiteral("m"), drop);
        QNetworkAccessManager manager;
        const Answer answer = finish(post(manager, server, "/api/Svc/m"));
        QVERIFY(answer.finished);
        QVERIFY(answer.error != QNetworkReply::NoError);
        QCOMPARE(answer.status, 0);
        QVERIFY(server.requests().size() >= 1);
        QCOMPARE(server.abortedCount(), 0);
    }

    void countsAbortsOfWaitingRequests() {
        LoopbackServer server;
        Reply slow = Reply::envelope();
        slow.delayMs = 60000;
        server.reply(QStringLiteral("Svc"), QStringLiteral("slow"), slow);
        server.reply(QStringLiteral("Svc"), QStringLiteral("fast"), Reply::envelope());
        QNetworkAccessManager manager;

        // An answered request on a connection that the client then closes is no abort.
        QCOMPARE(finish(post(manager, server, "/api/Svc/fast")).status, 200);
        manager.clearConnectionCache();

        QNetworkReply* reply = post(manager, server, "/api/Svc/slow");
        QVERIFY(server.waitForRequests(2, Wait));
        reply->abort();
        QVERIFY(server.waitForAborted(1, Wait));
        QCOMPARE(server.abortedCount(), 1);
        reply->deleteLater();
    }

    void socketAuthenticationAndPush() {
        LoopbackServer server;
        server.setAcceptedToken(QStringLiteral("good"));
        std::unique_ptr<QWebSocket> socket(openSocket(server));
        QVERIFY(socket);
        QVERIFY(server.waitForSocketClients(1, Wait));
        QCOMPARE(server.socketClientCount(), 1);
        QCOMPARE(server.authenticatedCount(), 0);

        QList<QString> received;
        connect(socket.get(), &QWebSocket::textMessageReceived, this,
                [&received](const QString& text) { received.append(text); });

        // Before authentication only frames for everybody arrive.
        server.push("{\"only\": \"authenticated\"}");
        server.pushToAll("{\"to\": \"all\"}");
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, Wait);
        QCOMPARE(received[0], QStringLiteral("{\"to\": \"all\"}"));

        socket->sendTextMessage(QString::fromUtf8(authenticateFrame(QStringLiteral("bad"))));
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), 2, Wait);
        const QJsonObject failed = QJsonDocument::fromJson(received[1].toUtf8()).object();
        QCOMPARE(failed.value(QLatin1String("type")).toString(), QStringLiteral("authenticationFailed"));
        QVERIFY(!failed.value(QLatin1String("message")).toString().isEmpty());
        QCOMPARE(server.authenticatedCount(), 0);

        socket->sendTextMessage(QString::fromUtf8(authenticateFrame(QStringLiteral("good"))));
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), 3, Wait);
        QCOMPARE(received[2], QStringLiteral("{\"type\": \"authenticated\"}"));
        QVERIFY(server.waitForAuthenticated(1, Wait));

        const QByteArray frame = LoopbackServer::signalFrame(QStringLiteral("Svc"), QStringLiteral("changed"));
        server.push(frame);
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), 4, Wait);
        QCOMPARE(received[3], QString::fromUtf8(frame));

        QVERIFY(server.waitForSocketFrames(2, Wait));
        const auto frames = server.socketFrames();
        QCOMPARE(frames.size(), 2);
        QCOMPARE(frames[1], authenticateFrame(QStringLiteral("good")));

        // The server's close reaches the client and the counts drop at once.
        QSignalSpy disconnected(socket.get(), &QWebSocket::disconnected);
        server.closeSockets();
        QCOMPARE(server.socketClientCount(), 0);
        QCOMPARE(server.authenticatedCount(), 0);
        QVERIFY(disconnected.count() > 0 || disconnected.wait(Wait));
    }

    void socketOnOtherPathIsRefused() {
        LoopbackServer server;
        QWebSocket socket;
        QSignalSpy disconnected(&socket, &QWebSocket::disconnected);
        socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/other").arg(server.signalingPort())));
        QVERIFY(disconnected.wait(Wait));
        QCOMPARE(server.socketClientCount(), 0);
    }

    void framesHaveTheProtocolShape_data() {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("hasParams");
        QTest::addColumn<QString>("typeInfo");

        QTest::newRow("signal") << LoopbackServer::signalFrame(QStringLiteral("Svc"), QStringLiteral("sig"),
                                                               "{\"ids\": [1]}", QStringLiteral("T"))
                                << QStringLiteral("signal") << QStringLiteral("signal") << QStringLiteral("sig") << true
                                << QStringLiteral("T");
        QTest::newRow("bare signal")
            << LoopbackServer::signalFrame(QStringLiteral("Svc"), QStringLiteral("sig"))
            << QStringLiteral("signal") << QStringLiteral("signal") << QStringLiteral("sig") << false
            << QString();
        QTest::newRow("callback")
            << LoopbackServer::callbackFrame(QStringLiteral("Svc"), QStringLiteral("tok"), "[1, 2]",
                                             QStringLiteral("QList<int>"))
            << QStringLiteral("callback") << QStringLiteral("callback") << QStringLiteral("tok") << true
            << QStringLiteral("QList<int>");
        QTest::newRow("removal")
            << LoopbackServer::removeCallbackFrame(QStringLiteral("Svc"), QStringLiteral("tok"))
            << QStringLiteral("removeCallback") << QStringLiteral("callback") << QStringLiteral("tok")
            << false << QString();
    }
    void framesHaveTheProtocolShape() {
        QFETCH(QByteArray, frame);
        QFETCH(QString, kind);
        QFETCH(QString, member);
        QFETCH(QString, name);
        QFETCH(bool, hasParams);
        QFETCH(QString, typeInfo);

        QJsonParseError error{};
        const QJsonObject object = QJsonDocument::fromJson(frame, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(object.value(QLatin1String("service")).toString(), QStringLiteral("Svc"));
        QCOMPARE(object.value(QLatin1String("kind")).toString(), kind);
        const QJsonObject inner = object.value(member).toObject();
        QCOMPARE(inner.value(QLatin1String("signalName")).toString(), name);
        QCOMPARE(inner.contains(QLatin1String("params")), hasParams);
        QCOMPARE(inner.contains(QLatin1String("typeInfo")), !typeInfo.isEmpty());
        QCOMPARE(inner.value(QLatin1String("typeInfo")).toString(), typeInfo);
    }

    // Open connections and sockets do not keep the server from going away.
    void shutsDownWithOpenConnections() {
        auto server = std::make_unique<LoopbackServer>();
        Reply slow = Reply::envelope();
        slow.delayMs = 60000;
        server->reply(QStringLiteral("Svc"), QStringLiteral("slow"), slow);
        QNetworkAccessManager manager;
        QNetworkReply* reply = post(manager, *server, "/api/Svc/slow");
        QVERIFY(server->waitForRequests(1, Wait));
        std::unique_ptr<QWebSocket> socket(openSocket(*server));
        QVERIFY(socket);
        QVERIFY(server->waitForSocketClients(1, Wait));

        server = nullptr;
        const Answer answer = finish(reply);
        QVERIFY(answer.finished);
        QVERIFY(answer.error != QNetworkReply::NoError);
    }
};

QTEST_GUILESS_MAIN(TestLoopbackServer)
#include "tst_loopback_server.moc"
