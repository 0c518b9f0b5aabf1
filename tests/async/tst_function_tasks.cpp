#include "support/TaskTestSupport.h"

#include <QtTest>

using namespace tovk::common;
using zazure::test::EventLog;
using zazure::test::Gate;
using zazure::test::errorText;
using zazure::test::holds;

namespace {

// A function task whose state the test can force, to probe setResult.
class ProbeFunction : public AsyncFunction<int> {
public:
    using AsyncFunction<int>::AsyncFunction;
    void forceState(State state) { setState(state); }
};

QStringList g_debugMessages;
QtMessageHandler g_previousHandler = nullptr;

void captureDebug(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtDebugMsg)
        g_debugMessages.append(message);
    else if (g_previousHandler)
        g_previousHandler(type, context, message);
}

struct MessageCapture {
    MessageCapture() {
        g_debugMessages.clear();
        g_previousHandler = qInstallMessageHandler(captureDebug);
    }
    ~MessageCapture() { qInstallMessageHandler(g_previousHandler); }
    int count(const QString& text) const { return g_debugMessages.count(text); }
};

} // namespace

class FunctionTasksTest : public QObject {
    Q_OBJECT

private slots:
    void resultReachesCallbackOnMainThread();
    void failingBodyReachesOnlyFailureHooks();
    void missingResultIsReportedAsFailure();
    void defaultValuesAreResults_data();
    void defaultValuesAreResults();
    void callbacksGetTheirOwnCopies();
    void lateResultAfterCancelIsDropped();
    void setResultByState_data();
    void setResultByState();
    void resultMessageAndOverwrite();
    void restartClearsTheResult();
    void emptyCallbackAndEmptyBodies();
    void falseFromCoreBodyFailsTheTask();
    void typedView();
    void unownedObjectsRaiseBadWeakPtr();
    void factoriesRegisterUnstartedTasks();
    void plainAndNoOpTasks();
    void runUnderManager();
};

void FunctionTasksTest::resultReachesCallbackOnMainThread() {
    auto service = zazure::test::makeTaskService();
    QThread* bodyThread = nullptr;
    QThread* callbackThread = nullptr;
    QString received;

    auto task = service->createFunction<QString>([&](std::shared_ptr<AsyncFunction<QString>> f) {
        bodyThread = QThread::currentThread();
        f->setResult(QStringLiteral("answer"));
    });
    task->onResultAvailable([&](QString value) {
        callbackThread = QThread::currentThread();
        received = value;
    })->runUnmanaged();

    QVERIFY(task->waitForEnd(10000));
    QCOMPARE(received, QStringLiteral("answer"));
    QVERIFY(bodyThread != QThread::currentThread());
    QCOMPARE(callbackThread, QThread::currentThread());
    QCOMPARE(task->getState(), AsyncTask::Finished);
}

void FunctionTasksTest::failingBodyReachesOnlyFailureHooks() {
    auto service = zazure::test::makeTaskService();
    EventLog log;
    auto task = service->createFunction<int>([](std::shared_ptr<AsyncFunction<int>>) {
        throw std::runtime_error("server said no");
    });
    task->onResultAvailable([&](int) { log.add("result"); })
        ->onFailed([&](std::shared_ptr<AsyncTask> t) { log.add("failed: " + t->getErrorMessage()); },
                   true)
        ->onEnded([&](std::shared_ptr<AsyncTask>, bool ok) { log.add(ok ? "ended ok" : "ended bad"); },
                  true);
    task->runUnmanaged();
    QVERIFY(task->waitForEnd(10000));
    QCOMPARE(log.events(), QStringList({"failed: server said no", "ended bad"}));
    QCOMPARE(task->getState(), AsyncTask::Failed);
}

void FunctionTasksTest::missingResultIsReportedAsFailure() {
    auto service = zazure::test::makeTaskService();
    EventLog log;
    auto task = service->createFunction<int>([](std::shared_ptr<AsyncFunction<int>>) {});
    task->onResultAvailable([&](int) { log.add("result"); })
        ->onFailed([&](std::shared_ptr<AsyncTask> t) { log.add(t->getErrorMessage()); }, true);
    QTest::ignoreMessage(QtWarningMsg,
                         "Task finish hook failed: Task finished without providing a result.");
    task->runUnmanaged();
    QVERIFY(task->waitForEnd(10000));
    QCOMPARE(log.events(), QStringList({"Task finished without providing a result."}));
}

void FunctionTasksTest::defaultValuesAreResults_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("false") << 0;
    QTest::newRow("zero") << 1;
    QTest::newRow("empty list") << 2;
}

void FunctionTasksTest::defaultValuesAreResults() {
    QFETCH(int, kind);
    auto service = zazure::test::makeTaskService();
    bool delivered = false;
    std::shared_ptr<AsyncTask> task;
    if (kind == 0) {
        task = service->createFunction<bool>([](auto f) { f->setResult(false); })
                   ->onResultAvailable([&](bool v) { delivered = !v; });
    } else if (kind == 1) {
        task = service->createFunction<int>([](auto f) { f->setResult(0); })
                   ->onResultAvailable([&](int v) { delivered = v == 0; });
    } else {
        task = service->createFunction<QList<int>>([](auto f) { f->setResult({}); })
                   ->onResultAvailable([&](QList<int> v) { delivered = v.isEmpty(); });
    }
    task->runSync();
    QVERIFY(delivered);
}

void FunctionTasksTest::callbacksGetTheirOwnCopies() {
    auto service = zazure::test::makeTaskService();
    QList<int> first;
    QList<int> second;
    auto task = service->createFunction<QList<int>>([](auto f) { f->setResult({1, 2}); });
    task->onResultAvailable([&](QList<int> v) {
            v.append(99);
            first = v;
        })
        ->onResultAvailable([&](QList<int> v) { second = std::move(v); });
    task->runSync();
    QCOMPARE(first, QList<int>({1, 2, 99}));
    QCOMPARE(second, QList<int>({1, 2}));
}

void FunctionTasksTest::lateResultAfterCancelIsDropped() {
    auto service = zazure::test::makeTaskService();
    Gate bodyStarted;
    Gate release;
    EventLog log;
    std::atomic_bool setResultThrew{false};
    std::atomic_bool bodyDone{false};

    auto task = service->createFunction<int>([&](std::shared_ptr<AsyncFunction<int>> f) {
        bodyStarted.open();
        release.wait();
        try {
            f->setResult(42);
        } catch (...) {
            setResultThrew = true;
        }
        bodyDone = true;
    });
    task->onResultAvailable([&](int) { log.add("result"); })
        ->onFailed([&](std::shared_ptr<AsyncTask>) { log.add("failed"); }, true)
        ->onCanceled([&](std::shared_ptr<AsyncTask>) { log.add("canceled"); }, true);
    task->runUnmanaged();
    QVERIFY(bodyStarted.wait());
    QVERIFY(task->cancel());
    QVERIFY(task->isEnded());
    release.open();
    QTRY_VERIFY(bodyDone);
    QCoreApplication::processEvents();
    QVERIFY(!setResultThrew);
    QCOMPARE(task->getState(), AsyncTask::Canceled);
    QCOMPARE(log.events(), QStringList({"canceled"}));
}

void FunctionTasksTest::setResultByState_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("outcome"); // "drop" or "throw"
    for (int s : {1, 9, 11})
        QTest::addRow("state %d", s) << s << "drop";
    for (int s : {0, 2, 4, 5, 6, 7, 8, 10, 12})
        QTest::addRow("state %d", s) << s << "throw";
}

void FunctionTasksTest::setResultByState() {
    QFETCH(int, state);
    QFETCH(QString, outcome);
    auto service = zazure::test::makeTaskService();
    QString thrown = QStringLiteral("none");
    int received = -1;

    auto task = std::make_shared<ProbeFunction>(service, [&](std::shared_ptr<AsyncTask> t) {
        auto probe = std::static_pointer_cast<ProbeFunction>(t);
        probe->setResult(5);
        probe->forceState(static_cast<AsyncTask::State>(state));
        try {
            probe->setResult(7);
        } catch (const std::runtime_error& e) {
            thrown = QString::fromUtf8(e.what());
        }
        probe->forceState(AsyncTask::Running);
        return true;
    });
    task->onResultAvailable([&](int v) { received = v; });

    MessageCapture capture;
    task->runSync();
    // Whatever the other state did, the result stored while running survives.
    QCOMPARE(received, 5);
    QCOMPARE(thrown, outcome == "drop" ? QStringLiteral("none")
                                       : QStringLiteral("Result can only be set while task is running."));
    const QString message =
        QStringLiteral("Task's ( %1 ) result set.").arg(reinterpret_cast<qintptr>(task.get()));
    QCOMPARE(capture.count(message), 1);
}

void FunctionTasksTest::resultMessageAndOverwrite() {
    auto service = zazure::test::makeTaskService();
    int received = 0;
    auto task = service->createFunction<int>([](auto f) {
        f->setResult(1);
        f->setResult(2);
    });
    task->onResultAvailable([&](int v) { received = v; });
    MessageCapture capture;
    task->runSync();
    QCOMPARE(received, 2);
    const QString message =
        QStringLiteral("Task's ( %1 ) result set.").arg(reinterpret_cast<qintptr>(task.get()));
    QCOMPARE(capture.count(message), 2);
}

void FunctionTasksTest::restartClearsTheResult() {
    auto service = zazure::test::makeTaskService();
    int runs = 0;
    QStringList errors;
    auto task = service->createFunction<int>([&](auto f) {
        if (++runs == 1)
            f->setResult(10);
    });
    task->onFailed([&](std::shared_ptr<AsyncTask> t) { errors.append(t->getErrorMessage()); }, true);
    task->runSync();
    QVERIFY(errors.isEmpty());
    QTest::ignoreMessage(QtWarningMsg,
                         "Task finish hook failed: Task finished without providing a result.");
    task->onResultAvailable([](int) {});
    task->runSync();
    QCOMPARE(errors, QStringList({"Task finished without providing a result."}));
}

void FunctionTasksTest::emptyCallbackAndEmptyBodies() {
    auto service = zazure::test::makeTaskService();

    // With a result, an empty callback fails when it is due.
    auto withResult = service->createFunction<int>([](auto f) { f->setResult(1); });
    withResult->onResultAvailable(std::function<void(int)>());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Task finish hook failed: .*"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Task failed: .*"));
    withResult->runSync();
    QVERIFY(holds<std::bad_function_call>(withResult->getStoredException()));

    // Without a result the missing result is the error, not the empty callback.
    auto withoutResult = service->createFunction<int>([](auto) {});
    withoutResult->onResultAvailable(std::function<void(int)>());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Task finish hook failed: .*"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Task failed: .*"));
    withoutResult->runSync();
    QCOMPARE(errorText(withoutResult->getStoredException()),
             QStringLiteral("Task finished without providing a result."));

    const auto tasksBefore = service->getTasks().size();
    auto emptyCore = service->createFunction<int, true>(
        std::function<bool(std::shared_ptr<AsyncFunction<int>>)>());
    auto emptyVoid = service->createFunction<int>(
        std::function<void(std::shared_ptr<AsyncFunction<int>>)>());
    auto emptyPlain = service->createTask(std::function<void(std::shared_ptr<AsyncTask>)>());
    QCOMPARE(service->getTasks().size(), tasksBefore + 3);
    for (const std::shared_ptr<AsyncTask>& task :
         {std::shared_ptr<AsyncTask>(emptyCore), std::shared_ptr<AsyncTask>(emptyVoid), emptyPlain}) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Task failed: .*"));
        task->runSync();
        QCOMPARE(task->getState(), AsyncTask::Failed);
        QVERIFY(holds<std::bad_function_call>(task->getStoredException()));
    }
}

void FunctionTasksTest::falseFromCoreBodyFailsTheTask() {
    auto service = zazure::test::makeTaskService();
    auto task = service->createFunction<int, true>(
        [](std::shared_ptr<AsyncFunction<int>> f) {
            f->setResult(3);
            return false;
        });
    bool delivered = false;
    task->onResultAvailable([&](int) { delivered = true; })
        ->onFailed([](std::shared_ptr<AsyncTask>) {}, true);
    task->runSync();
    QVERIFY(!delivered);
    QCOMPARE(task->getState(), AsyncTask::Failed);
}

void FunctionTasksTest::typedView() {
    auto service = zazure::test::makeTaskService();
    std::shared_ptr<AsyncTask> plain = service->createFunction<int>([](auto f) { f->setResult(1); });
    const long owners = plain.use_count();
    {
        auto typed = plain->asFunction<int>();
        QCOMPARE(static_cast<AsyncTask*>(typed.get()), plain.get());
        QCOMPARE(plain.use_count(), owners + 1);
    }

    const std::shared_ptr<AsyncTask> wrongKinds[] = {plain, service->createNoOpTask(),
                                                     service->createTask([](auto) {})};
    for (const auto& task : wrongKinds) {
        const long before = task.use_count();
        try {
            (void)task->asFunction<QString>();
            QFAIL("conversion to the wrong result type succeeded");
        } catch (const std::runtime_error& e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("Cannot convert AsyncTask to desired AsyncFunction."));
        }
        QCOMPARE(task.use_count(), before);
    }

    // The same task comes back from onResultAvailable, and shared_from_this
    // shares the factory's count block.
    auto function = service->createFunction<int>([](auto f) { f->setResult(1); });
    QCOMPARE(function->onResultAvailable([](int) {}).get(), function.get());
    auto again = function->shared_from_this();
    QVERIFY(!again.owner_before(function) && !function.owner_before(again));
}

void FunctionTasksTest::unownedObjectsRaiseBadWeakPtr() {
    auto service = zazure::test::makeTaskService();
    ProbeFunction loose(service, {});
    QVERIFY_EXCEPTION_THROWN((void)loose.asFunction<int>(), std::bad_weak_ptr);
    QVERIFY_EXCEPTION_THROWN(loose.onResultAvailable([](int) {}), std::bad_weak_ptr);
    TaskManager<CancellableOnly> manager(service);
    QVERIFY_EXCEPTION_THROWN(
        (loose.run<ManagedTaskBehaviour::CancelOnExit>(&manager)), std::bad_weak_ptr);
    QVERIFY(manager.getManagedTasks().isEmpty());

    AsyncTaskService unowned(1);
    QVERIFY_EXCEPTION_THROWN(unowned.createFunction<int>([](auto) {}), std::bad_weak_ptr);
    QVERIFY_EXCEPTION_THROWN(unowned.createTask([](auto) {}), std::bad_weak_ptr);
    QVERIFY_EXCEPTION_THROWN(unowned.createNoOpTask(), std::bad_weak_ptr);
    QVERIFY(unowned.getTasks().isEmpty());
}

void FunctionTasksTest::factoriesRegisterUnstartedTasks() {
    auto service = zazure::test::makeTaskService();
    std::weak_ptr<AsyncTask> dropped;
    {
        auto task = service->createFunction<int>([](auto f) { f->setResult(1); });
        QCOMPARE(task->getState(), AsyncTask::Created);
        QVERIFY(!task->isRunning());
        QVERIFY(service->getTasks().contains(task));
        dropped = task;
    }
    // Registration is weak: an unstarted task that nobody keeps goes away.
    QVERIFY(dropped.expired());

    // A started task lives on until it has ended, even when the caller drops it.
    Gate release;
    std::atomic_bool ran{false};
    std::weak_ptr<AsyncTask> started;
    {
        auto task = service->createFunction<int>([&](auto f) {
            release.wait();
            f->setResult(1);
            ran = true;
        });
        task->runUnmanaged();
        started = task;
    }
    QVERIFY(!started.expired());
    release.open();
    QTRY_VERIFY(ran);
    QTRY_VERIFY(started.expired());
}

void FunctionTasksTest::plainAndNoOpTasks() {
    auto service = zazure::test::makeTaskService();
    AsyncTask* seen = nullptr;
    auto plain = service->createTask([&](std::shared_ptr<AsyncTask> t) { seen = t.get(); });
    bool finished = false;
    plain->onFinished([&](std::shared_ptr<AsyncTask>) { finished = true; }, true);
    plain->runSync();
    QCOMPARE(seen, plain.get());
    QVERIFY(finished);

    auto first = service->createNoOpTask();
    auto second = service->createNoOpTask();
    QVERIFY(first != second);
    QVERIFY(service->getTasks().contains(first) && service->getTasks().contains(second));
    bool ended = false;
    first->onEnded([&](std::shared_ptr<AsyncTask>, bool ok) { ended = ok; }, true);
    first->runUnmanaged();
    QVERIFY(first->waitForEnd(10000));
    QVERIFY(ended);
    QCOMPARE(first->getState(), AsyncTask::Finished);
}

void FunctionTasksTest::runUnderManager() {
    auto service = zazure::test::makeTaskService();
    TaskManager<WaitOnExitEnabledRoot> manager(service);
    int received = 0;
    std::weak_ptr<AsyncTask> weak;
    {
        auto task = service->createFunction<int>([](auto f) { f->setResult(8); })
                        ->onResultAvailable([&](int v) { received = v; });
        auto started = task->run<ManagedTaskBehaviour::WaitOnExit>(&manager);
        QCOMPARE(started.get(), static_cast<AsyncTask*>(task.get()));
        QVERIFY(manager.getManagedTasks().contains(started) || started->isEnded());
        weak = task;
    }
    QTRY_COMPARE(received, 8);
    // The manager holds its tasks weakly.
    QTRY_VERIFY(weak.expired());
    QVERIFY(!manager.hasPendingManagedTask());
}

QTEST_GUILESS_MAIN(FunctionTasksTest)
#include "tst_function_tasks.moc"
