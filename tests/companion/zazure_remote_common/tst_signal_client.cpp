// The push-channel client against the loopback server: authentication of the
// socket, routing of pushed messages to the proxies, reconnection.

#include "support/LoopbackServer.h"
#include "support/TaskTestSupport.h"
#include "zazure_common/ServerConfiguration.h"
#include "zazure_remote_common/PushFrame.h"
#include "zazure_remote_common/PushReceiver.h"
#include "zazure_remote_common/SignalClient.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

using zazure::remote::PushFrame;
using zazure::remote::PushReceiver;
using zazure::remote::SharedCell;
using zazure::remote::SignalClient;
using zazure::test::EventLog;
using zazure::test::Gate;
using zazure::test::LoopbackServer;

namespace {

constexpr int Wait = 5000;
const QString Token = QStringLiteral("tok-3f9a-secret");
const QString Service = QStringLiteral("MonitorAPIService");

// Every Qt message of the process, for checks on what reaches the log.
struct MessageCapture {
    std::mutex mutex;
    QList<QPair<QtMsgType, QString>> messages;
    QtMessageHandler previous = nullptr;
};
MessageCapture capture;

void captureMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    {
        std::lock_guard<std::mutex> lock(capture.mutex);
        capture.messages.append({type, text});
    }
    if (capture.previous)
        capture.previous(type, context, text);
}

QList<QPair<QtMsgType, QString>> messages() {
    std::lock_guard<std::mutex> lock(capture.mutex);
    return capture.messages;
}

// Messages of the type that contain part, from the mark-th message on.
int countMessages(QtMsgType type, const QString& part, int mark = 0) {
    const auto all = messages();
    int count = 0;
    for (int i = mark; i < all.size(); ++i)
        count += all[i].first == type && all[i].second.contains(part) ? 1 : 0;
    return count;
}

bool logContains(const QString& part) {
    for (const auto& message : messages()) {
        if (message.second.contains(part))
            return true;
    }
    return false;
}

template <class Predicate> bool waitUntil(Predicate predicate, int timeoutMs = Wait) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!predicate()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(5);
    }
    return true;
}

QJsonObject parse(const QByteArray& frame) {
    return QJsonDocument::fromJson(frame).object();
}

// A delivered frame as an object, to compare with what the server sent.
QJsonObject objectOf(const PushFrame& frame) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    frame.root().Accept(writer);
    return parse(QByteArray(buffer.GetString(), static_cast<int>(buffer.GetSize())));
}

// A proxy stand-in: records each delivery with the thread it came on. An
// optional gate holds deliveries until the test opens it.
class FakeReceiver : public PushReceiver {
public:
    struct Delivery {
        QString method;
        PushFrame frame;
        QThread* thread;
    };

    void handleSignalJson(const PushFrame& frame) override {
        record(QStringLiteral("signal"), frame);
    }
    void handleCallbackJson(const PushFrame& frame) override {
        record(QStringLiteral("callback"), frame);
    }
    void removeCallback(const PushFrame& frame) override {
        record(QStringLiteral("removeCallback"), frame);
    }

    QList<Delivery> deliveries() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_deliveries;
    }
    int count() const { return deliveries().size(); }

    Gate* gate = nullptr;
    EventLog* log = nullptr;
    std::function<void()> during;

private:
    void record(const QString& method, const PushFrame& frame) {
        if (log)
            log->add(QStringLiteral("delivery started"));
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_deliveries.append({method, frame, QThread::currentThread()});
        }
        if (gate)
            gate->wait();
        if (during)
            during();
        if (log)
            log->add(QStringLiteral("delivery ended"));
    }

    mutable std::mutex m_mutex;
    QList<Delivery> m_deliveries;
};

} // namespace

class TestSignalClient : public QObject {
    Q_OBJECT

    std::unique_ptr<LoopbackServer> m_server;
    std::unique_ptr<QThread> m_worker;
    std::shared_ptr<SharedCell<QString>> m_token;
    std::shared_ptr<SharedCell<int>> m_company;
    std::unique_ptr<SignalClient> m_client;
    std::unique_ptr<EventLog> m_events;

    void initializeClient() {
        m_client->initialize(std::make_shared<zazure::common::ServerConfiguration>(m_server->configuration()),
                             m_token, m_company, m_worker.get());
    }

    // Connects, authenticates and waits until the server has accepted it.
    bool connectAuthenticated() {
        initializeClient();
        m_client->authenticate();
        return m_server->waitForAuthenticated(1, Wait) &&
               waitUntil([&] { return m_events->count(QStringLiteral("authenticated")) >= 1; });
    }

    bool waitConnected(int count = 1) {
        return waitUntil([&] { return m_events->count(QStringLiteral("connected")) >= count; });
    }

private slots:
    void initTestCase() { capture.previous = qInstallMessageHandler(captureMessage); }
    void cleanupTestCase() { qInstallMessageHandler(capture.previous); }

    void init() {
        m_server = std::make_unique<LoopbackServer>();
        m_worker = std::make_unique<QThread>();
        m_worker->start();
        m_token = std::make_shared<SharedCell<QString>>(Token);
        m_company = std::make_shared<SharedCell<int>>(7);
        m_client = std::make_unique<SignalClient>();
        m_client->setReconnectDelays(20, 100);
        m_events = std::make_unique<EventLog>();
        connect(m_client.get(), &SignalClient::connected, this,
                [this] { m_events->add(QStringLiteral("connected")); }, Qt::DirectConnection);
        connect(m_client.get(), &SignalClient::disconnected, this,
                [this] { m_events->add(QStringLiteral("disconnected")); }, Qt::DirectConnection);
        connect(m_client.get(), &SignalClient::authenticated, this,
                [this] { m_events->add(QStringLiteral("authenticated")); }, Qt::DirectConnection);
        connect(m_client.get(), &SignalClient::authenticationFailed, this,
                [this](const QString& message) { m_events->add(QStringLiteral("failed: ") + message); },
                Qt::DirectConnection);
    }

    void cleanup() {
        m_client->deinitialize();
        m_client.reset();
        m_worker->quit();
        QVERIFY(m_worker->wait(Wait));
        m_server.reset();
        // Whatever a test did, the token never reached the log.
        QVERIFY(!logContains(Token));
        QVERIFY(!logContains(QStringLiteral("renewed-token")));
    }

    void authenticatesWithTokenAndCompany_data() {
        QTest::addColumn<bool>("beforeOpen");
        QTest::newRow("asked before the socket is open") << true;
        QTest::newRow("asked once the socket is open") << false;
    }
    void authenticatesWithTokenAndCompany() {
        QFETCH(bool, beforeOpen);
        initializeClient();
        if (!beforeOpen)
            QVERIFY(waitConnected());
        m_client->authenticate();

        QVERIFY(m_server->waitForAuthenticated(1, Wait));
        QVERIFY(waitUntil([&] { return m_events->count(QStringLiteral("authenticated")) == 1; }));
        const auto frames = m_server->socketFrames();
        QCOMPARE(frames.size(), 1);
        const QJsonObject frame = parse(frames.first());
        QCOMPARE(frame.value(QLatin1String("type")).toString(), QStringLiteral("authenticate"));
        QCOMPARE(frame.value(QLatin1String("token")).toString(), Token);
        QCOMPARE(frame.value(QLatin1String("companyId")).toInt(-2), 7);
        QCOMPARE(m_events->events(), QStringList({"connected", "authenticated"}));
    }

    void withoutTokenNothingIsSent() {
        m_token->set(QString());
        initializeClient();
        QVERIFY(waitConnected());
        m_client->authenticate();
        // The reconnection comes after the request, so it shows it has been handled.
        m_client->reconnect();
        QVERIFY(waitUntil([&] { return m_events->count(QStringLiteral("connected")) == 2; }));
        QCOMPARE(m_server->socketFrames().size(), 0);
        QCOMPARE(m_server->authenticatedCount(), 0);
    }

    void renewalSendsTheNewToken() {
        QVERIFY(connectAuthenticated());
        m_token->set(QStringLiteral("renewed-token"));
        m_company->set(-1);
        m_client->renewAuthToken();

        QVERIFY(m_server->waitForSocketFrames(2, Wait));
        const QJsonObject frame = parse(m_server->socketFrames().at(1));
        QCOMPARE(frame.value(QLatin1String("type")).toString(), QStringLiteral("authenticate"));
        QCOMPARE(frame.value(QLatin1String("token")).toString(), QStringLiteral("renewed-token"));
        QCOMPARE(frame.value(QLatin1String("companyId")).toInt(-2), -1);
        QVERIFY(waitUntil([&] { return m_events->count(QStringLiteral("authenticated")) == 2; }));
    }

    void wrongTokenFailsAuthentication() {
        m_server->setAcceptedToken(QStringLiteral("another"));
        initializeClient();
        m_client->authenticate();
        QVERIFY(waitUntil([&] { return m_events->count(QStringLiteral("failed: Invalid token")) == 1; }));
        QCOMPARE(m_events->count(QStringLiteral("authenticated")), 0);
        QCOMPARE(m_server->authenticatedCount(), 0);
        QVERIFY(countMessages(QtWarningMsg, QStringLiteral("Push channel authentication failed")) >= 1);
    }

    void pushedMessagesReachTheirProxy_data() {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("method");

        QTest::newRow("signal") << LoopbackServer::signalFrame(Service, QStringLiteral("eventArrived"),
                                                               "{\"name\": \"Jane Roe\"}")
                                << QStringLiteral("signal");
        QTest::newRow("callback")
            << LoopbackServer::callbackFrame(Service, QStringLiteral("{b2c1e8a4-0000-4000-8000-00000000000a}"),
                                             "[\"Jane Roe\"]", QStringLiteral("QList<QString>"))
            << QStringLiteral("callback");
        QTest::newRow("callback removal")
            << LoopbackServer::removeCallbackFrame(Service, QStringLiteral("Jane Roe"))
            << QStringLiteral("removeCallback");
    }
    void pushedMessagesReachTheirProxy() {
        QFETCH(QByteArray, frame);
        QFETCH(QString, method);
        FakeReceiver receiver;
        FakeReceiver other;
        m_client->registerReceiver(Service, &receiver);
        m_client->registerReceiver(QStringLiteral("OtherService"), &other);
        QVERIFY(connectAuthenticated());

        m_server->push(frame);
        QVERIFY(waitUntil([&] { return receiver.count() == 1; }));
        const auto delivery = receiver.deliveries().first();
        QCOMPARE(delivery.method, method);
        QVERIFY(!delivery.frame.isNull());
        QCOMPARE(objectOf(delivery.frame), parse(frame));
        QCOMPARE(delivery.thread, m_worker.get());
        QCOMPARE(other.count(), 0);

        // The log names the message, never its content.
        QVERIFY(logContains(QStringLiteral("Push message for %1 (%2)").arg(Service, method)));
        QVERIFY(!logContains(QStringLiteral("Jane Roe")));

        m_client->unregisterReceiver(Service, &receiver);
        m_client->unregisterReceiver(QStringLiteral("OtherService"), &other);
    }

    void unusableMessagesAreDropped_data() {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("warning");

        QTest::newRow("service without proxy")
            << LoopbackServer::signalFrame(QStringLiteral("NoSuchService"), QStringLiteral("x"), "{\"p\": \"Jane Roe\"}")
            << QStringLiteral("Push message dropped: no receiver for NoSuchService (signal)");
        QTest::newRow("unknown kind")
            << QByteArray("{\"service\": \"MonitorAPIService\", \"kind\": \"gossip\", \"p\": \"Jane Roe\"}")
            << QStringLiteral("Push message dropped: unknown kind gossip for MonitorAPIService");
        QTest::newRow("not JSON") << QByteArray("Jane Roe {") << QStringLiteral("Push message dropped: not a JSON object");
        QTest::newRow("JSON array") << QByteArray("[\"Jane Roe\"]")
                                    << QStringLiteral("Push message dropped: not a JSON object");
        // Issue 14, fault 11: a repeated top-level key is refused (Qt's own
        // reader leaked the earlier value of such a key on every parse).
        const QString repeated =
            QStringLiteral("Push message dropped: a top-level key is repeated");
        QTest::newRow("repeated key")
            << QByteArray(R"({"service": "MonitorAPIService", "kind": "signal",)"
                          R"( "a": [1, "Jane Roe"], "a": 2, "signal": {"signalName": "x"}})")
            << repeated;
        QTest::newRow("repeated service")
            << QByteArray(R"({"service": "OtherService", "kind": "signal",)"
                          R"( "signal": {"signalName": "Jane Roe"},)"
                          R"( "service": "MonitorAPIService"})")
            << repeated;
        QTest::newRow("repeated key, spelt with an escape")
            << QByteArray(R"({"service": "MonitorAPIService", "kind": "callback",)"
                          R"( "k\u0069nd": "signal", "signal": {"signalName": "Jane Roe"}})")
            << repeated;
        // The number that crashed the reader (issue 14, fault 9) as a key's value.
        QTest::newRow("crashing number, repeated key")
            << QByteArray(R"({"service": "MonitorAPIService", "kind": "signal",)"
                          R"( "kind": 444444544444444444.)") +
                   QByteArray(100, '0') + QByteArray(R"(085e-444, "p": "Jane Roe"})")
            << repeated;
    }
    void unusableMessagesAreDropped() {
        QFETCH(QByteArray, frame);
        QFETCH(QString, warning);
        FakeReceiver receiver;
        m_client->registerReceiver(Service, &receiver);
        initializeClient();
        QVERIFY(m_server->waitForSocketClients(1, Wait));
        const int mark = messages().size();

        // Lifecycle-like pushes reach an unauthenticated socket too; the good
        // frame after the bad one shows that the bad one has been handled.
        m_server->pushToAll(frame);
        m_server->pushToAll(LoopbackServer::signalFrame(Service, QStringLiteral("ok")));
        QVERIFY(waitUntil([&] { return receiver.count() == 1; }));
        QCOMPARE(receiver.deliveries().first().method, QStringLiteral("signal"));
        // The channel goes on: what came through is the good frame.
        QCOMPARE(objectOf(receiver.deliveries().first().frame),
                 parse(LoopbackServer::signalFrame(Service, QStringLiteral("ok"))));

        QCOMPARE(countMessages(QtWarningMsg, QStringLiteral("Push message dropped"), mark), 1);
        QCOMPARE(countMessages(QtWarningMsg, warning, mark), 1);
        QVERIFY(!logContains(QStringLiteral("Jane Roe")));
        m_client->unregisterReceiver(Service, &receiver);
    }

    // Each frame reaches its proxy once, in the order the server sent them.
    void eachFrameIsDeliveredOnce() {
        FakeReceiver receiver;
        m_client->registerReceiver(Service, &receiver);
        QVERIFY(connectAuthenticated());
        const QByteArray first =
            LoopbackServer::signalFrame(Service, QStringLiteral("first"), "{\"n\": 1}");
        const QString token = QStringLiteral("{b2c1e8a4-0000-4000-8000-00000000000b}");
        const QByteArray second =
            LoopbackServer::callbackFrame(Service, token, "[2]", QStringLiteral("QList<int>"));
        const QByteArray last = LoopbackServer::signalFrame(Service, QStringLiteral("last"));
        m_server->push(first);
        m_server->push(second);
        QVERIFY(waitUntil([&] { return receiver.count() >= 2; }));
        // A frame sent after them has come through: a second delivery of
        // either would have come before it.
        m_server->push(last);
        QVERIFY(waitUntil([&] { return receiver.count() >= 3; }));
        const auto deliveries = receiver.deliveries();
        QCOMPARE(deliveries.size(), 3);
        QCOMPARE(deliveries.at(0).method, QStringLiteral("signal"));
        QCOMPARE(objectOf(deliveries.at(0).frame), parse(first));
        QCOMPARE(deliveries.at(1).method, QStringLiteral("callback"));
        QCOMPARE(objectOf(deliveries.at(1).frame), parse(second));
        QCOMPARE(objectOf(deliveries.at(2).frame), parse(last));
        m_client->unregisterReceiver(Service, &receiver);
    }

    // The number that crashed the reader (issue 14, fault 9) in a pushed
    // message: read as its correctly rounded value, a zero.
    void crashingNumberInAPushedMessage() {
        FakeReceiver receiver;
        m_client->registerReceiver(Service, &receiver);
        QVERIFY(connectAuthenticated());
        const QByteArray number = "444444544444444444." + QByteArray(100, '0') + "085e-444";
        const QByteArray params = "{\"v\": " + number + "}";
        m_server->push(LoopbackServer::signalFrame(Service, QStringLiteral("measured"), params));
        QVERIFY(waitUntil([&] { return receiver.count() == 1; }));
        const PushFrame frame = receiver.deliveries().first().frame;
        const auto& value = frame.root()["signal"]["params"]["v"];
        QVERIFY(value.IsDouble());
        QCOMPARE(value.GetDouble(), 0.0);
        m_client->unregisterReceiver(Service, &receiver);
    }

    void serverCloseLeadsToReconnectionAndAuthentication() {
        QVERIFY(connectAuthenticated());
        m_server->closeSockets();
        QCOMPARE(m_server->authenticatedCount(), 0);

        QVERIFY(m_server->waitForAuthenticated(1, Wait));
        const auto frames = m_server->socketFrames();
        QCOMPARE(frames.size(), 2);
        QCOMPARE(parse(frames.at(1)).value(QLatin1String("token")).toString(), Token);
        QVERIFY(waitUntil([&] { return m_events->count(QStringLiteral("authenticated")) == 2; }));
        QCOMPARE(m_events->events(),
                 QStringList({"connected", "authenticated", "disconnected", "connected", "authenticated"}));

        // Pushes reach the new socket.
        FakeReceiver receiver;
        m_client->registerReceiver(Service, &receiver);
        m_server->push(LoopbackServer::signalFrame(Service, QStringLiteral("afterReconnect")));
        QVERIFY(waitUntil([&] { return receiver.count() == 1; }));
        m_client->unregisterReceiver(Service, &receiver);
    }

    void reconnectReopensAtOnceAndAuthenticatesAgain() {
        QVERIFY(connectAuthenticated());
        // Long enough that only reconnect() itself can bring the socket back.
        m_client->setReconnectDelays(60000, 60000);
        m_client->reconnect();
        QVERIFY(waitUntil([&] { return m_events->count(QStringLiteral("authenticated")) == 2; }));
        QCOMPARE(m_server->socketFrames().size(), 2);
        QCOMPARE(m_events->count(QStringLiteral("connected")), 2);
    }

    void refusedConnectionIsRetried() {
        // Nobody listens on the port any more: the client keeps trying.
        auto config = std::make_shared<zazure::common::ServerConfiguration>(m_server->configuration());
        m_server.reset();
        const int mark = messages().size();
        m_client->initialize(config, m_token, m_company, m_worker.get());
        m_client->authenticate();
        QVERIFY(waitUntil([&] { return countMessages(QtInfoMsg, QStringLiteral("Push channel error"), mark) >= 3; }));
        QCOMPARE(m_events->count(QStringLiteral("connected")), 0);
        m_server = std::make_unique<LoopbackServer>();
    }

    void deinitializeStopsReconnecting() {
        QVERIFY(connectAuthenticated());
        m_client->deinitialize();
        QCOMPARE(m_events->events(), QStringList({"connected", "authenticated", "disconnected"}));
        QVERIFY(waitUntil([&] { return m_server->socketClientCount() == 0; }));
        // With a 20 ms first delay a reconnection would have come long before.
        QVERIFY(!m_server->waitForSocketClients(1, 300));
        // Calls after deinitialize do nothing.
        m_client->authenticate();
        m_client->reconnect();
        m_client->deinitialize();
        QCOMPARE(m_server->socketFrames().size(), 1);
    }

    void initializeAgainAfterDeinitialize() {
        QVERIFY(connectAuthenticated());
        m_client->deinitialize();
        QVERIFY(waitUntil([&] { return m_server->socketClientCount() == 0; }));

        // As after a logout and a new login on a fresh worker thread.
        m_worker->quit();
        QVERIFY(m_worker->wait(Wait));
        m_worker = std::make_unique<QThread>();
        m_worker->start();
        m_token->set(QStringLiteral("renewed-token"));
        QVERIFY(connectAuthenticated());
        QCOMPARE(m_server->socketClientCount(), 1);
        QCOMPARE(parse(m_server->socketFrames().last()).value(QLatin1String("token")).toString(),
                 QStringLiteral("renewed-token"));

        FakeReceiver receiver;
        m_client->registerReceiver(Service, &receiver);
        m_server->push(LoopbackServer::signalFrame(Service, QStringLiteral("again")));
        QVERIFY(waitUntil([&] { return receiver.count() == 1; }));
        QCOMPARE(receiver.deliveries().first().thread, m_worker.get());
        m_client->unregisterReceiver(Service, &receiver);
    }

    void stoppingTheWorkerThreadClosesTheSocket() {
        QVERIFY(connectAuthenticated());
        m_worker->quit();
        QVERIFY(m_worker->wait(Wait));
        QVERIFY(waitUntil([&] { return m_server->socketClientCount() == 0; }));
        m_client->deinitialize();
    }

    // A proxy being destroyed on another thread waits for a delivery to it
    // that is under way, and gets no delivery afterwards.
    void unregisterWaitsForDeliveryUnderWay() {
        Gate gate;
        EventLog order;
        auto receiver = std::make_unique<FakeReceiver>();
        receiver->gate = &gate;
        receiver->log = &order;
        m_client->registerReceiver(Service, receiver.get());
        QVERIFY(connectAuthenticated());

        m_server->push(LoopbackServer::signalFrame(Service, QStringLiteral("held")));
        QVERIFY(waitUntil([&] { return order.count(QStringLiteral("delivery started")) == 1; }));

        std::atomic_bool entered{false};
        std::thread destroyer([&] {
            entered = true;
            m_client->unregisterReceiver(Service, receiver.get());
            order.add(QStringLiteral("unregistered"));
        });
        QVERIFY(waitUntil([&] { return entered.load(); }));
        QTest::qWait(50); // give it time to reach the wait; without it the check only gets weaker
        QCOMPARE(order.count(QStringLiteral("unregistered")), 0);
        gate.open();
        destroyer.join();
        QCOMPARE(order.events(),
                 QStringList({"delivery started", "delivery ended", "unregistered"}));
        receiver.reset();

        // The next message for the service finds no proxy.
        const int mark = messages().size();
        m_server->push(LoopbackServer::signalFrame(Service, QStringLiteral("late")));
        QVERIFY(waitUntil([&] {
            return countMessages(QtWarningMsg, QStringLiteral("no receiver for %1 (signal)").arg(Service), mark) == 1;
        }));
    }

    void unregisterFromWithinItsDelivery() {
        FakeReceiver receiver;
        receiver.during = [&] { m_client->unregisterReceiver(Service, &receiver); };
        m_client->registerReceiver(Service, &receiver);
        QVERIFY(connectAuthenticated());
        const int mark = messages().size();
        m_server->push(LoopbackServer::signalFrame(Service, QStringLiteral("first")));
        m_server->push(LoopbackServer::signalFrame(Service, QStringLiteral("second")));
        QVERIFY(waitUntil([&] {
            return countMessages(QtWarningMsg, QStringLiteral("no receiver for %1 (signal)").arg(Service), mark) == 1;
        }));
        QCOMPARE(receiver.count(), 1);
    }

    void latestReceiverOfAServiceTakesItsMessages() {
        FakeReceiver first;
        FakeReceiver second;
        m_client->registerReceiver(Service, &first);
        m_client->registerReceiver(Service, &second);
        QVERIFY(connectAuthenticated());
        m_server->push(LoopbackServer::signalFrame(Service, QStringLiteral("one")));
        QVERIFY(waitUntil([&] { return second.count() == 1; }));
        m_client->unregisterReceiver(Service, &second);
        m_server->push(LoopbackServer::signalFrame(Service, QStringLiteral("two")));
        QVERIFY(waitUntil([&] { return first.count() == 1; }));
        QCOMPARE(second.count(), 1);
        m_client->unregisterReceiver(Service, &first);
    }
};

QTEST_GUILESS_MAIN(TestSignalClient)
#include "tst_signal_client.moc"
