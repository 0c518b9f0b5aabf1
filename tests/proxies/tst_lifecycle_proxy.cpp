// The lifecycle proxy against the loopback server and a real push channel:
// it starts, authenticates, reconnects and stops the remote layer, and turns
// the server's lifecycle pushes into the meta object's signals.

#include "../remote/LogCapture.h"
#include "remote/proxies/RemoteLifecycleService.h"
#include "support/LoopbackServer.h"
#include "support/TaskTestSupport.h"
#include "zazure_common/ServerConfiguration.h"
#include "zazure_remote_common/SignalClient.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

using zazure::common::details::ILifecycleServiceMeta;
using zazure::remote::RemoteLifecycleService;
using zazure::remote::RemoteServiceBase;
using zazure::remote::SignalClient;
using zazure::test::EventLog;
using zazure::test::LogCapture;
using Server = zazure::test::LoopbackServer;

namespace {

constexpr int patienceMs = 5000;
const QString Service = QStringLiteral("LifecycleService");

using Emitter = void (ILifecycleServiceMeta::*)();

const QList<QPair<QString, Emitter>>& lifecycleSignals() {
    static const QList<QPair<QString, Emitter>> all{
        {QStringLiteral("initializeDatabase"), &ILifecycleServiceMeta::initializeDatabase},
        {QStringLiteral("initializeACUCommunication"), &ILifecycleServiceMeta::initializeACUCommunication},
        {QStringLiteral("initializeServices"), &ILifecycleServiceMeta::initializeServices},
        {QStringLiteral("deinitializeDatabase"), &ILifecycleServiceMeta::deinitializeDatabase},
        {QStringLiteral("deinitializeACUCommunication"),
         &ILifecycleServiceMeta::deinitializeACUCommunication},
        {QStringLiteral("deinitializeServices"), &ILifecycleServiceMeta::deinitializeServices},
    };
    return all;
}

int authenticateFrames(const Server& server, const QByteArray& token) {
    int count = 0;
    for (const QByteArray& frame : server.socketFrames())
        if (frame.contains("\"authenticate\"") && frame.contains(token))
            ++count;
    return count;
}

} // namespace

class LifecycleProxyTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Server> m_server;
    std::shared_ptr<tovk::common::AsyncTaskService> m_tasks;
    std::shared_ptr<SignalClient> m_client;
    std::shared_ptr<RemoteLifecycleService> m_proxy;

    // Every signal received so far, by name, with the thread it ran in.
    QStringList m_received;
    QList<QThread*> m_receivedOn;

    // Frames are delivered in order: once this one has come through, every
    // frame pushed before it has been handled.
    void pushAndDrain(const QByteArray& frame) {
        const int before = m_received.size();
        m_server->pushToAll(frame);
        m_server->pushToAll(Server::signalFrame(Service, QStringLiteral("initializeServices")));
        QTRY_VERIFY_WITH_TIMEOUT(m_received.size() > before && m_received.last() == "initializeServices",
                                 patienceMs);
    }

private slots:
    void initTestCase() {
        m_server = std::make_unique<Server>();
        m_tasks = zazure::test::makeTaskService(4);
        RemoteServiceBase::setConfig(
            std::make_shared<zazure::common::ServerConfiguration>(m_server->configuration()));
        RemoteServiceBase::currentToken->set(QString());
        RemoteServiceBase::currentCompanyId->set(-1);
        m_client = std::make_shared<SignalClient>();
        m_proxy = std::make_shared<RemoteLifecycleService>(m_tasks, nullptr, m_client);
        for (const auto& entry : lifecycleSignals()) {
            const QString name = entry.first;
            // The receiver lives in the test's (main) thread.
            connect(m_proxy->meta(), entry.second, this, [this, name] {
                m_received.append(name);
                m_receivedOn.append(QThread::currentThread());
            });
        }
    }

    void cleanupTestCase() {
        m_proxy.reset();
        if (m_client)
            m_client->deinitialize();
        m_client.reset();
        RemoteServiceBase::deinitRemoteProxy();
        RemoteServiceBase::currentToken->set(QString());
        m_tasks.reset();
        m_server.reset();
    }

    void initializeOpensThePushChannel() {
        QCOMPARE(m_server->socketClientCount(), 0);
        const auto task = m_proxy->initialize();
        QVERIFY(task);
        // The work is done by the call; the task is never run here.
        QVERIFY(RemoteServiceBase::getWorkerThread() != nullptr);
        QVERIFY(m_server->waitForSocketClients(1, patienceMs));
        QCOMPARE(task->getState(), tovk::common::AsyncTask::Created);
        // Logged out: nothing to authenticate with yet.
        QCOMPARE(m_server->authenticatedCount(), 0);
    }

    void authenticateSendsTheSessionToken() {
        RemoteServiceBase::currentToken->set(QStringLiteral("lifecycle-token"));
        RemoteServiceBase::currentCompanyId->set(7);
        m_proxy->authenticateSignalSockets();
        QVERIFY(m_server->waitForAuthenticated(1, patienceMs));
        QTRY_COMPARE_WITH_TIMEOUT(authenticateFrames(*m_server, "\"lifecycle-token\""), 1, patienceMs);
        bool withCompany = false;
        for (const QByteArray& frame : m_server->socketFrames())
            withCompany |= frame.contains("\"lifecycle-token\"") && frame.contains("\"companyId\": 7");
        QVERIFY(withCompany);
    }

    void reconnectOpensTheChannelAgain() {
        const int before = authenticateFrames(*m_server, "\"lifecycle-token\"");
        // The returned task is not run: the reconnection does not need it.
        m_proxy->reconnectSignalSockets();
        // A new socket authenticates again with the token it has.
        QTRY_COMPARE_WITH_TIMEOUT(authenticateFrames(*m_server, "\"lifecycle-token\""), before + 1,
                                  patienceMs);
        QVERIFY(m_server->waitForSocketClients(1, patienceMs));
        QVERIFY(m_server->waitForAuthenticated(1, patienceMs));
    }

    void pushedSignalsReachTheMainThread_data() {
        QTest::addColumn<QString>("name");
        for (const auto& entry : lifecycleSignals())
            QTest::newRow(qPrintable(entry.first)) << entry.first;
    }
    void pushedSignalsReachTheMainThread() {
        QFETCH(QString, name);
        const int before = m_received.size();
        m_server->pushToAll(Server::signalFrame(Service, name));
        QTRY_COMPARE_WITH_TIMEOUT(m_received.size(), before + 1, patienceMs);
        QCOMPARE(m_received.last(), name);
        QCOMPARE(m_receivedOn.last(), QThread::currentThread());
    }

    void otherMessagesEmitNothingAndStayQuiet_data() {
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("letter case") << Server::signalFrame(Service, QStringLiteral("InitializeServices"));
        QTest::newRow("unknown name") << Server::signalFrame(Service, QStringLiteral("restart"));
        QTest::newRow("no name") << QByteArray(R"({"service": "LifecycleService", "kind": "signal", "signal": {}})");
        QTest::newRow("not an object")
            << QByteArray(R"({"service": "LifecycleService", "kind": "signal", "signal": 5})");
    }
    void otherMessagesEmitNothingAndStayQuiet() {
        QFETCH(QByteArray, frame);
        LogCapture log;
        const int before = m_received.size();
        pushAndDrain(frame);
        // Only the sentinel came through.
        QCOMPARE(m_received.size(), before + 1);
        for (const auto& line : log.lines())
            QVERIFY2(line.type == QtDebugMsg || line.type == QtInfoMsg, qPrintable(line.text));
        QCOMPARE(log.linesContaining(QStringLiteral("Signal received in LifecycleService"), QtDebugMsg).size(), 2);
    }

    void callbackMessagesAreOnlyLogged_data() {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("line");
        const QString token = QStringLiteral("{00000000-0000-0000-0000-00000000000a}");
        QTest::newRow("callback") << Server::callbackFrame(Service, token, "[1]", QStringLiteral("QList<int>"))
                                  << QStringLiteral("Callback invoked in LifecycleService");
        QTest::newRow("removal") << Server::removeCallbackFrame(Service, token)
                                 << QStringLiteral("Callback removed in LifecycleService");
    }
    void callbackMessagesAreOnlyLogged() {
        QFETCH(QByteArray, frame);
        QFETCH(QString, line);
        LogCapture log;
        pushAndDrain(frame);
        QCOMPARE(log.linesContaining(line, QtDebugMsg).size(), 1);
        // The message is named (its token), never shown.
        QVERIFY(!log.linesContaining(QStringLiteral("00000000-0000-0000-0000-00000000000a"), QtDebugMsg).isEmpty());
        for (const auto& logged : log.lines())
            QVERIFY2(logged.type == QtDebugMsg || logged.type == QtInfoMsg, qPrintable(logged.text));
        QCOMPARE(m_server->requests().size(), 0);
    }

    // Whatever is hooked on the task comes after the channel is closed and
    // the remote layer is down.
    void deinitializeTaskEndsAfterTheWork() {
        EventLog events;
        const auto closed = connect(m_client.get(), &SignalClient::disconnected, m_client.get(),
                                    [&events] { events.add(QStringLiteral("channel closed")); },
                                    Qt::DirectConnection);
        const auto task = m_proxy->deinitialize();
        // Nothing happens before the task runs.
        QVERIFY(RemoteServiceBase::getWorkerThread() != nullptr);
        QCOMPARE(task->getState(), tovk::common::AsyncTask::Created);

        task->onFinished([&events](std::shared_ptr<tovk::common::AsyncTask>) {
            events.add(RemoteServiceBase::getWorkerThread() ? QStringLiteral("finished, layer up")
                                                            : QStringLiteral("finished, layer down"));
        });
        task->runUnmanaged();
        QVERIFY(task->waitForEnd(patienceMs));
        disconnect(closed);
        QCOMPARE(task->getState(), tovk::common::AsyncTask::Finished);
        QCOMPARE(events.events(), (QStringList{"channel closed", "finished, layer down"}));
        QVERIFY(m_server->waitForSocketClients(0, patienceMs));
    }

    // A new login cycle starts the layer and the channel again.
    void initializeAfterDeinitializeStartsAgain() {
        QVERIFY(RemoteServiceBase::getWorkerThread() == nullptr);
        const int before = authenticateFrames(*m_server, "\"lifecycle-token\"");
        m_proxy->initialize();
        QVERIFY(RemoteServiceBase::getWorkerThread() != nullptr);
        QVERIFY(m_server->waitForSocketClients(1, patienceMs));
        m_proxy->authenticateSignalSockets();
        QTRY_COMPARE_WITH_TIMEOUT(authenticateFrames(*m_server, "\"lifecycle-token\""), before + 1,
                                  patienceMs);
    }
};

QTEST_MAIN(LifecycleProxyTest)
#include "tst_lifecycle_proxy.moc"
