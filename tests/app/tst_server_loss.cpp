// How the remote layer reports a lost server to the server control service,
// against the loopback server: a push channel closed under the session, and
// calls whose transfer gets no answer, count once per loss; answers of any
// kind, cancellations and ends of the client's own do not.

#include "remote/LogCapture.h"
#include "support/LoopbackServer.h"
#include "support/NetworkTestSupport.h"
#include "support/TaskTestSupport.h"

#include "async/AsyncFunction.h"
#include "remote/RemoteEnvelopeCall.h"
#include "remote/proxies/RemoteLifecycleService.h"
#include "zazure_common/RemoteExceptions.h"
#include "zazure_common/ServerControlService.h"
#include "zazure_remote_common/RemoteServiceBase.h"
#include "zazure_remote_common/SignalClient.h"

#include <QSignalSpy>
#include <QtTest>

#include <future>
#include <memory>

using zazure::common::ServerControlService;
using zazure::remote::RemoteLifecycleService;
using zazure::remote::RemoteServiceBase;
using zazure::remote::ServiceConfigLock;
using zazure::remote::SignalClient;
using zazure::test::LogCapture;
using Server = zazure::test::LoopbackServer;
using Reply = zazure::test::LoopbackServer::ScriptedReply;

namespace {

constexpr int waitMs = 10000;
const QString sessionToken = QStringLiteral("tok-loss-5521");

zazure::common::ServerConfiguration refusingServer() {
    zazure::common::ServerConfiguration configuration;
    configuration.connectionMode = zazure::common::ConnectionMode::Http;
    configuration.host = QStringLiteral("127.0.0.1");
    configuration.port = zazure::test::unusedLocalPort();
    configuration.signalingPort = configuration.port;
    return configuration;
}

} // namespace

class ServerLossTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Server> m_server;
    std::shared_ptr<tovk::common::AsyncTaskService> m_tasks;
    std::shared_ptr<ServerControlService> m_control;
    std::shared_ptr<SignalClient> m_signals;
    std::shared_ptr<RemoteLifecycleService> m_lifecycle;
    std::shared_ptr<RemoteServiceBase> m_base;
    std::unique_ptr<QSignalSpy> m_lost;
    std::unique_ptr<LogCapture> m_log;

    void useServer(const zazure::common::ServerConfiguration& configuration) {
        RemoteServiceBase::setConfig(
            std::make_shared<zazure::common::ServerConfiguration>(configuration));
    }

    // The remote layer started by the lifecycle service, its channel open.
    bool startLayer() {
        useServer(m_server->configuration());
        RemoteServiceBase::currentToken->set(sessionToken);
        m_lifecycle->initialize();
        return m_server->waitForSocketClients(1, waitMs);
    }

    // The session's channel authenticated with the token.
    bool openSession() {
        if (!startLayer())
            return false;
        m_lifecycle->authenticateSignalSockets();
        return m_server->waitForAuthenticated(1, waitMs);
    }

    // "returned", "API error", "HTTP error", "canceled" or "no answer".
    QString callOnce(std::experimental::optional<QUuid> requestId = {}) {
        try {
            m_base->remoteEnvelopeCall<int>(QStringLiteral("TestService"), QStringLiteral("call"),
                                            QStringLiteral("{\n}"), false, false, requestId);
            return QStringLiteral("returned");
        } catch (const zazure::common::APIException&) {
            return QStringLiteral("API error");
        } catch (const zazure::common::RequestCanceledException&) {
            return QStringLiteral("canceled");
        } catch (const zazure::common::AccessDeniedException&) {
            return QStringLiteral("token unknown");
        } catch (const zazure::common::RemoteException& e) {
            const bool status = e.getType() == QLatin1String("HttpStatusException");
            return status ? QStringLiteral("HTTP error") : QStringLiteral("no answer");
        }
    }

    int lossWarnings() const {
        const QString text = QStringLiteral("Connection to the server lost:");
        return m_log->linesContaining(text, QtWarningMsg).size();
    }

private slots:
    void init() {
        m_log = std::make_unique<LogCapture>();
        m_server = std::make_unique<Server>();
        m_tasks = zazure::test::makeTaskService(4);
        m_control = std::make_shared<ServerControlService>();
        m_signals = std::make_shared<SignalClient>();
        m_signals->setReconnectDelays(20, 200);
        m_lifecycle = std::make_shared<RemoteLifecycleService>(m_tasks, m_control, m_signals);
        m_base = std::make_shared<RemoteServiceBase>(m_tasks, m_control, m_signals,
                                                     QStringLiteral("TestService"));
        m_lost = std::make_unique<QSignalSpy>(m_control.get(), &ServerControlService::serverLost);
    }

    void cleanup() {
        m_signals->deinitialize();
        RemoteServiceBase::deinitRemoteProxy();
        RemoteServiceBase::currentToken->set(QString());
        m_lost.reset();
        m_base.reset();
        m_lifecycle.reset();
        m_signals.reset();
        m_control.reset();
        m_tasks.reset();
        m_server.reset();
        m_log.reset();
    }

    // The server closes the channel under the session: one loss, however
    // often the channel is lost again before the server is back; once it is
    // back, the next loss counts anew.
    void closedChannelUnderTheSessionIsOneLoss() {
        QVERIFY(openSession());
        QVERIFY(m_control->isSessionOpen());

        m_server->closeSockets();
        QTRY_COMPARE_WITH_TIMEOUT(m_lost->count(), 1, waitMs);
        // The channel reopens by itself and authenticates again.
        QVERIFY(m_server->waitForAuthenticated(1, waitMs));
        m_server->closeSockets();
        QVERIFY(m_server->waitForAuthenticated(1, waitMs));
        QCoreApplication::processEvents();
        QCOMPARE(m_lost->count(), 1);
        QCOMPARE(lossWarnings(), 1);

        m_control->emitServerConnected();
        m_server->closeSockets();
        QTRY_COMPARE_WITH_TIMEOUT(m_lost->count(), 2, waitMs);
        QCOMPARE(lossWarnings(), 2);
        // The token never reaches the log.
        QVERIFY(!m_log->all().contains(sessionToken));
    }

    // Channels that close outside a session, or that the client closes
    // itself, lose nothing.
    void closesThatAreNoLoss_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("server closes before the session") << "before session";
        QTest::newRow("client reconnects") << "reconnect";
        QTest::newRow("client starts the layer again (logout)") << "initialize";
        QTest::newRow("client stops the layer") << "deinitialize";
        QTest::newRow("server closes after the layer started again") << "after initialize";
    }

    void closesThatAreNoLoss() {
        QFETCH(QString, how);
        if (how == QLatin1String("before session")) {
            QVERIFY(startLayer());
            m_server->closeSockets();
        } else {
            QVERIFY(openSession());
            if (how == QLatin1String("reconnect")) {
                m_lifecycle->reconnectSignalSockets();
            } else if (how == QLatin1String("initialize")) {
                m_lifecycle->initialize();
            } else if (how == QLatin1String("deinitialize")) {
                m_lifecycle->deinitialize()->runSync();
                QTRY_COMPARE_WITH_TIMEOUT(m_server->socketClientCount(), 0, waitMs);
            } else {
                m_lifecycle->initialize();
                QVERIFY(m_server->waitForSocketClients(1, waitMs));
                m_server->closeSockets();
            }
        }
        if (how != QLatin1String("deinitialize")) {
            // Whatever closed it, the channel opens again.
            QVERIFY(m_server->waitForSocketClients(1, waitMs));
        }
        QCoreApplication::processEvents();
        QCOMPARE(m_lost->count(), 0);
        QCOMPARE(lossWarnings(), 0);
    }

    // Only a transfer of the session that gets no answer loses the server.
    void failedCalls_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("losses");
        QTest::newRow("connection refused") << "refused" << "no answer" << 1;
        QTest::newRow("connection closed unanswered") << "dropped" << "no answer" << 1;
        QTest::newRow("API error code") << "api error" << "API error" << 0;
        QTest::newRow("HTTP error status") << "http 503" << "HTTP error" << 0;
        // The server answers: it is there, it only forgot the session.
        QTest::newRow("token unknown to the server") << "forgotten" << "token unknown" << 0;
        QTest::newRow("canceled call") << "canceled" << "canceled" << 0;
        QTest::newRow("refused without a session token") << "refused, no token" << "no answer" << 0;
        QTest::newRow("refused without an open session")
            << "refused, no session" << "no answer" << 0;
        QTest::newRow("refused by another server") << "refused elsewhere" << "no answer" << 0;
    }

    void failedCalls() {
        QFETCH(QString, how);
        QFETCH(QString, outcome);
        QFETCH(int, losses);
        RemoteServiceBase::initRemoteProxy();
        useServer(m_server->configuration());
        RemoteServiceBase::currentToken->set(sessionToken);
        m_control->setSessionOpen(how != QLatin1String("refused, no session"));
        if (how == QLatin1String("refused, no token"))
            RemoteServiceBase::currentToken->set(QString());
        if (how.startsWith(QLatin1String("refused")) && how != QLatin1String("refused elsewhere"))
            useServer(refusingServer());
        Reply dropped = Reply::envelope("1");
        dropped.drop = true;
        Reply slow = Reply::envelope("1");
        slow.delayMs = 20000;
        if (how == QLatin1String("dropped"))
            m_server->reply("TestService", "call", dropped);
        else if (how == QLatin1String("api error"))
            m_server->reply("TestService", "call",
                            Reply::failure(3, QStringLiteral("Invalid data")));
        else if (how == QLatin1String("http 503"))
            m_server->reply("TestService", "call", Reply::status(503));
        else if (how == QLatin1String("forgotten"))
            m_server->setTokenCheck([](const QString&) { return false; });
        else if (how == QLatin1String("canceled"))
            m_server->reply("TestService", "call", slow);

        // Every call fails the same way; the loss is reported once.
        for (int i = 0; i < 3; ++i) {
            QString result;
            if (how == QLatin1String("canceled")) {
                const QUuid id = QUuid::createUuid();
                auto call = std::async(std::launch::async, [this, id] { return callOnce(id); });
                QVERIFY(m_server->waitForRequests(i + 1, waitMs));
                m_base->handleAsyncTaskCancellation(nullptr, id);
                result = call.get();
            } else if (how == QLatin1String("refused elsewhere")) {
                const ServiceConfigLock other(refusingServer());
                result = callOnce();
            } else {
                result = callOnce();
            }
            QCOMPARE(result, outcome);
        }
        QCoreApplication::processEvents();
        QCOMPARE(m_lost->count(), losses);
        QCOMPARE(lossWarnings(), losses);
        QCOMPARE(m_control->isServerLost(), losses > 0);
    }

    // A loss ends when the server is back or the session ends; then the next
    // failure is a new loss.
    void lossIsOverWhenTheServerIsBack_data() {
        QTest::addColumn<QString>("end");
        QTest::newRow("server back") << "connected";
        QTest::newRow("new session") << "session";
    }

    void lossIsOverWhenTheServerIsBack() {
        QFETCH(QString, end);
        RemoteServiceBase::initRemoteProxy();
        RemoteServiceBase::currentToken->set(sessionToken);
        useServer(refusingServer());
        m_control->setSessionOpen(true);
        QCOMPARE(callOnce(), QStringLiteral("no answer"));
        QTRY_COMPARE_WITH_TIMEOUT(m_lost->count(), 1, waitMs);
        if (end == QLatin1String("connected")) {
            m_control->emitServerConnected();
        } else {
            m_control->setSessionOpen(false);
            m_control->setSessionOpen(true);
        }
        QVERIFY(!m_control->isServerLost());
        QCOMPARE(callOnce(), QStringLiteral("no answer"));
        QTRY_COMPARE_WITH_TIMEOUT(m_lost->count(), 2, waitMs);
    }
};

QTEST_GUILESS_MAIN(ServerLossTest)
#include "tst_server_loss.moc"
