// Pushed messages end to end: the loopback server pushes over the push
// channel, the channel routes to the proxy of the service, the proxy's
// dispatch reads the message and runs the callback in its context's thread;
// releasing a callback tells the server once, and never after the server
// removed it itself.

#include "LogCapture.h"
#include "records/AdvancedControlArgs.h"
#include "remote/ProxyFrame.h"
#include "support/LoopbackServer.h"
#include "support/TaskTestSupport.h"
#include "zazure_common/CallbackHolder.h"
#include "zazure_common/ServerConfiguration.h"
#include "zazure_remote_common/SignalClient.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

using zazure::common::Callback;
using zazure::common::CallbackHolder;
using zazure::remote::ProxyFrame;
using zazure::remote::PushFrame;
using zazure::remote::RemoteServiceBase;
using zazure::remote::SignalClient;
using zazure::test::LogCapture;
using Server = zazure::test::LoopbackServer;
using Reply = zazure::test::LoopbackServer::ScriptedReply;

namespace {

constexpr int patienceMs = 5000;

struct ChangedArgs {
    int count = 0;
    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{{"count", S::serializeItem<Archive>(count)}});
    }
};

struct MeasuredArgs {
    double value = 0.0;
    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive,
                              S::FieldList<Archive>{{"value", S::serializeItem<Archive>(value)}});
    }
};

// A proxy of a made-up service with one callback type and two signals.
class TestProxy : public ProxyFrame {
    Q_OBJECT

public:
    TestProxy(std::shared_ptr<tovk::common::AsyncTaskService> tasks, std::shared_ptr<SignalClient> client)
        : ProxyFrame(std::move(tasks), nullptr, std::move(client), QStringLiteral("TestService")) {}

    std::shared_ptr<tovk::common::AsyncTask> listen(std::shared_ptr<Callback<QList<int>>> callback) {
        zazure::common::AdvancedControlAPIService_ListenTraversalUpdates::Args args;
        args.callback = callback;
        return subscriptionRequest("listenTraversalUpdates", args, callback);
    }

    void handleCallbackJson(const PushFrame& frame) override {
        dispatchCallbackJson(frame, {{QStringLiteral("QList<int>"),
                                      [this](const PushFrame& pushed) {
                                          deliverCallback<QList<int>>(pushed);
                                      }}});
    }

    void handleSignalJson(const PushFrame& frame) override {
        dispatchSignalJson(frame, {{QStringLiteral("changed"),
                                    [this](const PushFrame& pushed) {
                                        emit changed(argumentsOf<ChangedArgs>(pushed).count);
                                    }},
                                   {QStringLiteral("measured"), [this](const PushFrame& pushed) {
                                        emit measured(argumentsOf<MeasuredArgs>(pushed).value);
                                    }}});
    }

signals:
    void changed(int count);
    void measured(double value);

private:
    template <class Args> static Args argumentsOf(const PushFrame& frame) {
        return tovk::serialization::deserialize<zazure::common::SignalWrapper<Args>>(
                   frame.root(), QStringLiteral("signal"))
            .params;
    }
};

} // namespace

class PushDispatchTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Server> m_server;
    std::shared_ptr<tovk::common::AsyncTaskService> m_tasks;
    std::shared_ptr<SignalClient> m_client;
    std::shared_ptr<TestProxy> m_proxy;
    QThread m_contextThread;

    int removals() const { return m_server->requestsTo("TestService", "_removeCallback").size(); }

    // A callback whose context object lives in the context thread; it
    // records the thread it ran on and what it got.
    struct Subscriber {
        CallbackHolder holder{false};
        std::unique_ptr<QObject> context = std::make_unique<QObject>();
        std::shared_ptr<Callback<QList<int>>> callback;
        std::atomic<QThread*> ranOn{nullptr};
        std::atomic<int> calls{0};
        QList<int> last;
    };

    bool m_lastSubscriptionFailed = false;

    std::unique_ptr<Subscriber> subscribe(QThread& thread) {
        auto subscriber = std::make_unique<Subscriber>();
        subscriber->context->moveToThread(&thread);
        Subscriber* s = subscriber.get();
        s->callback = Callback<QList<int>>::createInCustomContext(
            &s->holder,
            [s](QList<int> ids) {
                s->last = ids;
                s->ranOn = QThread::currentThread();
                ++s->calls;
            },
            s->context.get());
        auto task = m_proxy->listen(s->callback);
        task->runSync(false);
        m_lastSubscriptionFailed = task->getStoredException() != nullptr;
        return subscriber;
    }

    // The context object must go in its own thread.
    static void release(std::unique_ptr<Subscriber> subscriber) {
        QObject* context = subscriber->context.release();
        subscriber.reset();
        QMetaObject::invokeMethod(context, [context] { delete context; }, Qt::BlockingQueuedConnection);
    }

private slots:
    void initTestCase() {
        m_server = std::make_unique<Server>();
        m_server->reply("TestService", "listenTraversalUpdates", Reply::envelope());
        m_server->reply("TestService", "_removeCallback", Reply::envelope());
        m_server->reply("TestService", "ping", Reply::envelope("1"));
        m_tasks = zazure::test::makeTaskService(4);
        auto config = std::make_shared<zazure::common::ServerConfiguration>(m_server->configuration());
        RemoteServiceBase::setConfig(config);
        RemoteServiceBase::initRemoteProxy();
        RemoteServiceBase::currentToken->set(QStringLiteral("session-token"));
        m_client = std::make_shared<SignalClient>();
        m_client->initialize(config, RemoteServiceBase::currentToken, RemoteServiceBase::currentCompanyId,
                             RemoteServiceBase::getWorkerThread());
        m_client->authenticate();
        QVERIFY(m_server->waitForAuthenticated(1, patienceMs));
        m_proxy = std::make_shared<TestProxy>(m_tasks, m_client);
        m_contextThread.start();
    }

    void cleanupTestCase() {
        m_proxy.reset();
        m_client->deinitialize();
        m_client.reset();
        RemoteServiceBase::deinitRemoteProxy();
        RemoteServiceBase::currentToken->set(QString());
        m_contextThread.quit();
        m_contextThread.wait();
        m_tasks.reset();
        m_server.reset();
    }

    void callbackRunsInItsContextThread() {
        auto subscriber = subscribe(m_contextThread);
        QVERIFY(!m_lastSubscriptionFailed);
        const QString token = subscriber->callback->getToken().toString();
        QVERIFY(m_server->requestsTo("TestService", "listenTraversalUpdates").last().body.contains(token.toUtf8()));

        m_server->push(Server::callbackFrame("TestService", token, "[3, 5]", "QList<int>"));
        QTRY_COMPARE_WITH_TIMEOUT(subscriber->calls.load(), 1, patienceMs);
        QCOMPARE(subscriber->ranOn.load(), &m_contextThread);
        QCOMPARE(subscriber->last, (QList<int>{3, 5}));

        // A delivery keeps the callback registered.
        m_server->push(Server::callbackFrame("TestService", token, "[7]", "QList<int>"));
        QTRY_COMPARE_WITH_TIMEOUT(subscriber->calls.load(), 2, patienceMs);

        const int before = removals();
        release(std::move(subscriber));
        QTRY_COMPARE_WITH_TIMEOUT(removals(), before + 1, patienceMs);
        const auto removal = m_server->requestsTo("TestService", "_removeCallback").last();
        QCOMPARE(QString::fromUtf8(removal.body), QStringLiteral("{\n    \"callback\": \"%1\"\n}").arg(token));
    }

    void serverRemovalIsNeverAnsweredWithARemoval() {
        auto subscriber = subscribe(m_contextThread);
        const QString token = subscriber->callback->getToken().toString();
        const int before = removals();
        // The server names the token without braces; it is the same callback.
        m_server->push(Server::removeCallbackFrame("TestService", token.mid(1, 36)));
        QTRY_VERIFY_WITH_TIMEOUT(subscriber->callback->isRemoved(), patienceMs);

        // Nothing more reaches the callback.
        m_server->push(Server::callbackFrame("TestService", token, "[1]", "QList<int>"));
        release(std::move(subscriber));
        // A call sent after the release has arrived: a removal sent by the
        // release would have arrived before it.
        QCOMPARE(m_proxy->remoteEnvelopeCall<int>("TestService", "ping", "{\n}", false, false,
                                                  std::experimental::nullopt).data,
                 1);
        QCOMPARE(removals(), before);
    }

    void refusedSubscriptionLeavesNothingToRemove() {
        m_server->replyOnce("TestService", "listenTraversalUpdates", Reply::failure(12, "no such area"));
        LogCapture log;
        auto subscriber = subscribe(m_contextThread);
        QVERIFY(m_lastSubscriptionFailed);
        QVERIFY(!log.linesContaining(QStringLiteral("failed; its callback is dropped"), QtWarningMsg).isEmpty());
        const int before = removals();
        release(std::move(subscriber));
        QCOMPARE(m_proxy->remoteEnvelopeCall<int>("TestService", "ping", "{\n}", false, false,
                                                  std::experimental::nullopt).data,
                 1);
        QCOMPARE(removals(), before);
    }

    void refusedRepeatKeepsTheEarlierSubscription() {
        auto subscriber = subscribe(m_contextThread);
        QVERIFY(!m_lastSubscriptionFailed);
        const QString token = subscriber->callback->getToken().toString();
        m_server->replyOnce("TestService", "listenTraversalUpdates", Reply::failure(12, "busy"));
        auto again = m_proxy->listen(subscriber->callback);
        again->runSync(false);
        QVERIFY(again->getStoredException() != nullptr);

        m_server->push(Server::callbackFrame("TestService", token, "[9]", "QList<int>"));
        QTRY_COMPARE_WITH_TIMEOUT(subscriber->calls.load(), 1, patienceMs);
        const int before = removals();
        release(std::move(subscriber));
        QTRY_COMPARE_WITH_TIMEOUT(removals(), before + 1, patienceMs);
    }

    void signalsBecomeQtSignals() {
        QSignalSpy spy(m_proxy.get(), &TestProxy::changed);
        m_server->push(Server::signalFrame("TestService", "changed", R"({"count": 4})", QString()));
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, patienceMs);
        QCOMPARE(spy.takeFirst().at(0).toInt(), 4);
    }

    // A pushed message is read once and reaches its signal once: the
    // message after it comes through alone.
    void aMessageIsDeliveredOnce() {
        QSignalSpy spy(m_proxy.get(), &TestProxy::changed);
        m_server->push(Server::signalFrame("TestService", "changed", R"({"count": 1})", QString()));
        m_server->push(Server::signalFrame("TestService", "changed", R"({"count": 2})", QString()));
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, patienceMs);
        m_server->push(Server::signalFrame("TestService", "changed", R"({"count": 3})", QString()));
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 3, patienceMs);
        QCOMPARE(spy.at(0).at(0).toInt(), 1);
        QCOMPARE(spy.at(1).at(0).toInt(), 2);
        QCOMPARE(spy.at(2).at(0).toInt(), 3);
    }

    // A repeated top-level key drops the message with a warning (issue 14,
    // fault 11); the channel goes on with the next one.
    void repeatedTopLevelKeyDropsTheMessage() {
        QSignalSpy spy(m_proxy.get(), &TestProxy::changed);
        LogCapture log;
        m_server->push(R"({"service": "TestService", "kind": "signal",)"
                       R"( "signal": {"signalName": "changed", "params": {"count": 8}},)"
                       R"( "signal": {"signalName": "changed", "params": {"count": 9}}})");
        m_server->push(
            Server::signalFrame("TestService", "changed", R"({"count": 10})", QString()));
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, patienceMs);
        QCOMPARE(spy.takeFirst().at(0).toInt(), 10);
        const QString warning = QStringLiteral("Push message dropped: a top-level key is repeated");
        QCOMPARE(log.linesContaining(warning, QtWarningMsg).size(), 1);
    }

    // The number that crashed the reader (issue 14, fault 9) in a signal's
    // arguments: read as its correctly rounded value.
    void crashingNumberInASignal_data() {
        QTest::addColumn<QByteArray>("number");
        QTest::addColumn<double>("value");
        const QByteArray digits = "444444544444444444." + QByteArray(100, '0') + "085";
        QTest::newRow("below the smallest subnormal") << digits + "e-444" << 0.0;
        QTest::newRow("in range") << digits + "e-300" << 4.44444544444444444e-283;
        QTest::newRow("0.1") << QByteArray("0.1") << 0.1;
    }
    void crashingNumberInASignal() {
        QFETCH(QByteArray, number);
        QFETCH(double, value);
        QSignalSpy spy(m_proxy.get(), &TestProxy::measured);
        const QByteArray params = "{\"value\": " + number + "}";
        m_server->push(Server::signalFrame("TestService", "measured", params, QString()));
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, patienceMs);
        QCOMPARE(spy.takeFirst().at(0).toDouble(), value);
    }

    void unreadableMessagesAreLoggedAndDropped_data() {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("line");
        QTest::newRow("unknown type") << Server::callbackFrame("TestService", "{00000000-0000-0000-0000-000000000001}", "[1]", "QList<int> ")
                                      << int(QtWarningMsg) << "No callback with type";
        QTest::newRow("wrong params") << Server::callbackFrame("TestService", "{00000000-0000-0000-0000-000000000001}", R"("x")", "QList<int>")
                                      << int(QtCriticalMsg) << "Deserialization error in \"TestService\" while handling callbacks.";
        QTest::newRow("unknown signal") << Server::signalFrame("TestService", "other", "{}", QString())
                                        << int(QtWarningMsg) << "No signal with name \"other\" is present in \"TestService\"";
        QTest::newRow("signal params wrong") << Server::signalFrame("TestService", "changed", "5", QString())
                                             << int(QtCriticalMsg) << "Deserialization error in \"TestService\" while handling signals.";
    }
    void unreadableMessagesAreLoggedAndDropped() {
        QFETCH(QByteArray, frame);
        QFETCH(int, level);
        QFETCH(QString, line);
        LogCapture log;
        m_server->push(frame);
        QTRY_VERIFY_WITH_TIMEOUT(!log.linesContaining(line, QtMsgType(level)).isEmpty(), patienceMs);
    }
};

QTEST_MAIN(PushDispatchTest)
#include "tst_push_dispatch.moc"
