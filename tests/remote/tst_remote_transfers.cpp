// Transfers of the proxy base against the loopback server: cancellation by
// request id (during and before the transfer), parallel calls, the per-thread
// server override, calls without an awaited reply and the layer's shutdown.

#include "LogCapture.h"
#include "support/TaskTestSupport.h"
#include "support/LoopbackServer.h"

#include "remote/RemoteEnvelopeCall.h"
#include "zazure_common/RemoteExceptions.h"
#include "zazure_remote_common/RemoteServiceBase.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <vector>

using tovk::common::AsyncTask;
using zazure::common::RequestCanceledException;
using zazure::remote::RemoteServiceBase;
using zazure::test::LogCapture;
using Server = zazure::test::LoopbackServer;
using Reply = zazure::test::LoopbackServer::ScriptedReply;

namespace {

constexpr auto patience = std::chrono::seconds(5);
constexpr int patienceMs = 5000;

Reply delayed(const QByteArray& dataJson, int delayMs) {
    Reply reply = Reply::envelope(dataJson);
    reply.delayMs = delayMs;
    return reply;
}

// "returned <value>", "canceled" or "failed: <text>".
QString outcomeOf(RemoteServiceBase& base, const QString& method,
                  std::experimental::optional<QUuid> requestId) {
    try {
        const auto envelope =
            base.remoteEnvelopeCall<int>("TestService", method, "{\n}", false, false, requestId);
        return QStringLiteral("returned ") + QString::number(envelope.data);
    } catch (const RequestCanceledException&) {
        return QStringLiteral("canceled");
    } catch (const std::exception& e) {
        return QStringLiteral("failed: ") + QString::fromUtf8(e.what());
    }
}

} // namespace

class RemoteTransfersTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Server> m_server;
    std::shared_ptr<RemoteServiceBase> m_base;
    std::shared_ptr<tovk::common::AsyncTaskService> m_tasks;

    void useSessionServer() {
        RemoteServiceBase::setConfig(
            std::make_shared<zazure::common::ServerConfiguration>(m_server->configuration()));
    }

private slots:
    void initTestCase() {
        m_server = std::make_unique<Server>();
        m_tasks = zazure::test::makeTaskService(4);
        m_base = std::make_shared<RemoteServiceBase>(m_tasks, nullptr, nullptr, "TestService");
    }
    void cleanupTestCase() {
        RemoteServiceBase::deinitRemoteProxy();
        m_base.reset();
        m_tasks.reset();
        m_server.reset();
    }
    void init() {
        RemoteServiceBase::initRemoteProxy();
        useSessionServer();
        m_server->reset();
        RemoteServiceBase::currentToken->set(QString());
        RemoteServiceBase::currentCompanyId->set(-1);
    }

    // A task's cancellation, time-out or termination, handed to the base
    // under the request id, ends the waiting call and closes the connection.
    void abortDuringTransfer_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("time-out") << "time-out";
        QTest::newRow("terminate") << "terminate";
    }
    void abortDuringTransfer() {
        QFETCH(QString, how);
        m_server->reply("TestService", "slow", delayed("1", 20000));
        auto idCell = std::make_shared<QUuid>();
        auto outcome = std::make_shared<std::promise<QString>>();
        std::weak_ptr<RemoteServiceBase> weak = m_base;
        RemoteServiceBase* base = m_base.get();
        auto task = m_tasks->createTask([weak, base, idCell, outcome](std::shared_ptr<AsyncTask> self) {
            RemoteServiceBase::PendingTaskLock lock(weak, self);
            *idCell = lock.getId();
            const QString result = outcomeOf(*base, "slow", lock.getId());
            lock.setFinished();
            outcome->set_value(result);
        });
        task->onCanceled([base, idCell](auto t) { base->handleAsyncTaskCancellation(t, *idCell); })
            ->onTimeout([base, idCell](auto t) { base->handleAsyncTaskCancellation(t, *idCell); })
            ->onTerminated([base, idCell](auto t) { base->handleAsyncTaskTermination(t, *idCell); });
        if (how == QLatin1String("time-out"))
            task->setTimeout(1000);
        task->runUnmanaged();

        QVERIFY(m_server->waitForRequests(1, patienceMs));
        QCOMPARE(m_server->requests().first().headers.value("x-zazure-request-id"),
                 idCell->toByteArray(QUuid::WithoutBraces));
        if (how == QLatin1String("cancel"))
            QVERIFY(task->cancel());
        else if (how == QLatin1String("terminate"))
            QVERIFY(task->terminate());
        auto result = outcome->get_future();
        QCOMPARE(result.wait_for(patience), std::future_status::ready);
        QCOMPARE(result.get(), QStringLiteral("canceled"));
        QVERIFY(m_server->waitForAborted(1, patienceMs));
        QVERIFY(task->waitForEnd(patienceMs));
    }

    // A cancellation that comes first keeps the request from being sent.
    void abortBeforeTransfer_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancelled by id") << "by id";
        QTest::newRow("terminated by id") << "terminated";
        QTest::newRow("task stopped before its request") << "task stopped";
    }
    void abortBeforeTransfer() {
        QFETCH(QString, how);
        m_server->reply("TestService", "never", Reply::envelope("1"));
        m_server->reply("TestService", "after", Reply::envelope("2"));
        auto task = m_tasks->createTask([](std::shared_ptr<AsyncTask>) {});
        RemoteServiceBase::PendingTaskLock lock(m_base, task);
        if (how == QLatin1String("by id"))
            m_base->handleAsyncTaskCancellation(task, lock.getId());
        else if (how == QLatin1String("terminated"))
            m_base->handleAsyncTaskTermination(task, lock.getId());
        else
            QVERIFY(task->cancel());

        QCOMPARE(outcomeOf(*m_base, "never", lock.getId()), QStringLiteral("canceled"));
        QCOMPARE(outcomeOf(*m_base, "after", {}), QStringLiteral("returned 2"));
        QCOMPARE(m_server->requestsTo("TestService", "never").size(), 0);
        QCOMPARE(m_server->requests().size(), 1);
    }

    // A null id, an unknown id or a finished request: nothing is aborted.
    void unrelatedCancellationsAreIgnored() {
        m_server->reply("TestService", "get", delayed("3", 200));
        auto task = m_tasks->createTask([](std::shared_ptr<AsyncTask>) {});
        RemoteServiceBase::PendingTaskLock lock(m_base, task);
        auto result = std::async(std::launch::async,
                                 [&] { return outcomeOf(*m_base, "get", lock.getId()); });
        QVERIFY(m_server->waitForRequests(1, patienceMs));
        m_base->handleAsyncTaskCancellation(task, QUuid());
        m_base->handleAsyncTaskCancellation(task, QUuid::createUuid());
        m_base->handleAsyncTaskTermination(task, QUuid::createUuid());
        QCOMPARE(result.wait_for(patience), std::future_status::ready);
        QCOMPARE(result.get(), QStringLiteral("returned 3"));

        lock.setFinished();
        m_base->handleAsyncTaskCancellation(task, lock.getId());
        QCOMPARE(outcomeOf(*m_base, "get", lock.getId()), QStringLiteral("returned 3"));
    }

    // Calls on many threads at once each get their own reply.
    void parallelCalls() {
        m_server->setHandler([](const Server::RecordedRequest& request) -> std::optional<Reply> {
            const int n = QJsonDocument::fromJson(request.body).object().value("n").toInt();
            Reply reply = Reply::envelope(QByteArray::number(n * 10));
            reply.delayMs = (n % 4) * 20;
            return reply;
        });
        constexpr int callers = 16;
        std::vector<std::future<int>> results;
        for (int i = 0; i < callers; ++i) {
            results.push_back(std::async(std::launch::async, [this, i] {
                const QString body = QStringLiteral("{\"n\": %1}").arg(i);
                return m_base
                    ->remoteEnvelopeCall<int>("TestService", "echo", body, false, false,
                                              QUuid::createUuid())
                    .data;
            }));
        }
        for (int i = 0; i < callers; ++i) {
            QCOMPARE(results[i].wait_for(patience), std::future_status::ready);
            QCOMPARE(results[i].get(), i * 10);
        }
        QCOMPARE(m_server->requests().size(), callers);
    }

    // A thread under a ServiceConfigLock talks to its own server, without
    // the session's token; the session's calls elsewhere stay where they are.
    void configLockRedirectsItsThreadOnly() {
        Server other;
        other.reply("TestService", "get", Reply::envelope("20"));
        m_server->reply("TestService", "get", Reply::envelope("10"));
        RemoteServiceBase::currentToken->set(QStringLiteral("session-token"));
        RemoteServiceBase::currentCompanyId->set(3);

        zazure::test::Gate locked;
        zazure::test::Gate sessionCallDone;
        auto redirected = std::async(std::launch::async, [&] {
            zazure::remote::ServiceConfigLock lock(other.configuration());
            locked.open();
            sessionCallDone.wait();
            return outcomeOf(*m_base, "get", {});
        });
        QVERIFY(locked.wait());
        QCOMPARE(outcomeOf(*m_base, "get", {}), QStringLiteral("returned 10"));
        sessionCallDone.open();
        QCOMPARE(redirected.wait_for(patience), std::future_status::ready);
        QCOMPARE(redirected.get(), QStringLiteral("returned 20"));

        QCOMPARE(m_server->requests().size(), 1);
        QCOMPARE(m_server->requests().first().headers.value("authorization"),
                 QByteArray("Bearer session-token"));
        QCOMPARE(other.requests().size(), 1);
        QVERIFY(!other.requests().first().headers.contains("authorization"));
        QVERIFY(!other.requests().first().headers.contains("x-zazure-company"));
    }

    void callAndForget() {
        m_server->reply("TestService", "_removeCallback", Reply::envelope());
        RemoteServiceBase::currentToken->set(QStringLiteral("t1"));
        const QString body = QStringLiteral("{\n    \"callback\": \"abc\"\n}");
        m_base->remoteCallAndForget("TestService", "_removeCallback", body, false, {});
        QVERIFY(m_server->waitForRequests(1, patienceMs));
        const auto request = m_server->requests().first();
        QCOMPARE(request.path, QByteArray("/api/TestService/_removeCallback"));
        QCOMPARE(request.body, body.toUtf8());
        QCOMPARE(request.headers.value("authorization"), QByteArray("Bearer t1"));
    }

    // A failed call without an awaited reply is a warning with no body.
    void callAndForgetFailureIsLogged() {
        m_server->reply("TestService", "drop", Reply::status(500, "reply-body-echo"));
        LogCapture log;
        m_base->remoteCallAndForget("TestService", "drop", "{\"pin\": \"4711\"}", true, {});
        QVERIFY(QTest::qWaitFor(
            [&] { return !log.linesContaining("HTTP 500", QtWarningMsg).isEmpty(); }, patienceMs));
        const QString warning = log.linesContaining("HTTP 500", QtWarningMsg).first();
        QVERIFY(warning.contains(m_base->makeUrl("TestService", "drop")));
        QVERIFY(!log.all().contains(QStringLiteral("reply-body-echo")));
        QVERIFY(!log.all().contains(QStringLiteral("4711")));
    }

    // Shutting the layer down ends the calls in flight as cancelled.
    void shutdownCancelsTransfersInFlight() {
        m_server->reply("TestService", "slow", delayed("1", 20000));
        auto result = std::async(std::launch::async, [this] {
            return outcomeOf(*m_base, "slow", QUuid::createUuid());
        });
        QVERIFY(m_server->waitForRequests(1, patienceMs));
        RemoteServiceBase::deinitRemoteProxy();
        QCOMPARE(result.wait_for(patience), std::future_status::ready);
        QCOMPARE(result.get(), QStringLiteral("canceled"));
        QVERIFY(m_server->waitForAborted(1, patienceMs));
        QVERIFY(outcomeOf(*m_base, "slow", {}).startsWith(QStringLiteral("failed: ")));
    }
};

QTEST_GUILESS_MAIN(RemoteTransfersTest)
#include "tst_remote_transfers.moc"
