#include "support/TaskTestSupport.h"

#include "tovk_common/QObjectDeleter.h"

#include <QPointer>
#include <QtTest>

using namespace tovk::common;
using zazure::test::EventLog;
using zazure::test::Gate;
using zazure::test::errorText;

namespace {

std::function<void(std::shared_ptr<AsyncTask>)> record(EventLog& log, const QString& event) {
    return [&log, event](std::shared_ptr<AsyncTask>) {
        const bool main = QThread::currentThread() == QCoreApplication::instance()->thread();
        log.add(event + (main ? "@main" : "@worker"));
    };
}

class ObservedManager : public TaskManager<WaitOnExitEnabledRoot> {
public:
    using TaskManager<WaitOnExitEnabledRoot>::TaskManager;
    QList<bool> updates;

protected:
    void onManagedTasksUpdated(bool hasPending) override { updates.append(hasPending); }
};

} // namespace

class TaskRuntimeTest : public QObject {
    Q_OBJECT

private slots:
    void hooksRunInOrderOnTheirThreads();
    void endsAreExclusive_data();
    void endsAreExclusive();
    void cancelBeforeStartNeverRunsTheBody();
    void timeoutEndsTheTaskOnce();
    void sequenceRunsPartsInOrder();
    void sequenceStopsAtFailure();
    void cancellingASequenceCancelsItsParts();
    void parallelEndsWhenAllPartsEnded();
    void priorityOrdersWaitingTasks();
    void runSyncInsideABodyDoesNotStarve();
    void maintainedObjectsGoWithTheEnd();
    void taskCountsReturnToZero();
    void destroyingTheServiceTerminatesRunningTasks();
    void serviceMayGoOnItsOwnWorker();
    void managerReportsPendingTasks();
    void cancellableManagerCancelsAndSilencesOnDestruction();
    void waitingManagerKeepsCommandsRunning();
    void waitForManagedTasksWaitsForCommandsOnly();
    void childManagerReportsToItsWindow();
};

void TaskRuntimeTest::hooksRunInOrderOnTheirThreads() {
    auto service = zazure::test::makeTaskService();
    EventLog log;
    auto task = service->createFunction<int>([&](auto f) {
        log.add("body");
        f->setResult(1);
    });
    task->onStarted(record(log, "started"), false)
        ->onFinished(record(log, "finished 1"), true)
        ->onFinished(record(log, "finished 2"), false)
        ->onEnded([&](std::shared_ptr<AsyncTask>, bool ok) { log.add(ok ? "ended ok" : "ended bad"); },
                  true);
    task->runUnmanaged();
    QVERIFY(task->waitForEnd(10000));
    // A hook for the main thread moves the rest of the chain there.
    QCOMPARE(log.events(), QStringList({"started@worker", "body", "finished 1@main",
                                        "finished 2@main", "ended ok"}));
}

void TaskRuntimeTest::endsAreExclusive_data() {
    QTest::addColumn<int>("how");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("state");
    QTest::newRow("finish") << 0 << QStringList({"finished", "ended ok"}) << int(AsyncTask::Finished);
    QTest::newRow("fail") << 1 << QStringList({"failed", "ended bad"}) << int(AsyncTask::Failed);
    QTest::newRow("cancel") << 2 << QStringList({"canceled", "ended bad"}) << int(AsyncTask::Canceled);
    QTest::newRow("terminate") << 3 << QStringList({"terminated", "ended bad"})
                               << int(AsyncTask::Terminated);
}

void TaskRuntimeTest::endsAreExclusive() {
    QFETCH(int, how);
    QFETCH(QStringList, expected);
    QFETCH(int, state);
    auto service = zazure::test::makeTaskService();
    EventLog log;
    // A cancelled or terminated body runs on after its task ended, possibly
    // past this function's end: it owns what it uses.
    auto started = std::make_shared<Gate>();
    auto release = std::make_shared<Gate>();
    auto task = service->createTask([started, release, how](std::shared_ptr<AsyncTask>) {
        started->open();
        release->wait();
        if (how == 1)
            throw std::runtime_error("broken");
    });
    task->onFinished([&](auto) { log.add("finished"); }, true)
        ->onFailed([&](auto) { log.add("failed"); }, true)
        ->onCanceled([&](auto) { log.add("canceled"); }, true)
        ->onTerminated([&](auto) { log.add("terminated"); }, true)
        ->onTimeout([&](auto) { log.add("timeout"); }, true)
        ->onEnded([&](auto, bool ok) { log.add(ok ? "ended ok" : "ended bad"); }, true);
    task->runUnmanaged();
    QVERIFY(started->wait());
    if (how == 2)
        QVERIFY(task->cancel());
    if (how == 3)
        QVERIFY(task->terminate());
    release->open();
    QVERIFY(task->waitForEnd(10000));
    // A second stop after the end changes nothing.
    QVERIFY(!task->cancel());
    QTest::qWait(20);
    QCOMPARE(log.events(), expected);
    QCOMPARE(int(task->getState()), state);
}

void TaskRuntimeTest::cancelBeforeStartNeverRunsTheBody() {
    auto service = zazure::test::makeTaskService(1);
    Gate release;
    auto blocker = service->createTask([&](auto) { release.wait(); });
    blocker->runUnmanaged();

    std::atomic_bool ran{false};
    EventLog log;
    auto task = service->createTask([&](auto) { ran = true; });
    task->onCanceled(record(log, "canceled"), false)->runUnmanaged();
    QVERIFY(task->cancel());
    QVERIFY(task->isEnded());
    release.open();
    QVERIFY(blocker->waitForEnd(10000));
    auto probe = service->createNoOpTask();
    probe->runUnmanaged();
    QVERIFY(probe->waitForEnd(10000)); // the worker has passed the cancelled task
    QVERIFY(!ran);
    QCOMPARE(log.events(), QStringList({"canceled@main"}));

    // A task that was never started can be cancelled too; its hook still runs.
    auto unstarted = service->createTask([](auto) {});
    unstarted->onCanceled(record(log, "unstarted"), false);
    QVERIFY(unstarted->cancel());
    QCOMPARE(log.count("unstarted@main"), 1);
}

void TaskRuntimeTest::timeoutEndsTheTaskOnce() {
    auto service = zazure::test::makeTaskService();
    EventLog log;
    Gate release;
    auto task = service->createFunction<int>([&](auto f) {
        release.wait();
        f->setResult(1); // too late: dropped
    });
    task->onResultAvailable([&](int) { log.add("result"); })
        ->onFailed([&](auto) { log.add("failed"); }, true)
        ->onTimeout([&](auto) { log.add("timeout"); }, true);
    task->setTimeout(30)->runUnmanaged();
    QTRY_VERIFY(task->isEnded());
    release.open();
    QTest::qWait(50);
    QCOMPARE(log.events(), QStringList({"timeout"}));
    QCOMPARE(task->getState(), AsyncTask::TimedOut);
}

void TaskRuntimeTest::sequenceRunsPartsInOrder() {
    auto service = zazure::test::makeTaskService();
    EventLog log;
    QList<std::shared_ptr<AsyncTask>> parts;
    for (int i = 0; i < 4; ++i) {
        parts.append(service->createFunction<int>([i](auto f) {
                                QThread::msleep(static_cast<unsigned long>(4 - i));
                                f->setResult(i);
                            })
                         ->onResultAvailable([&log](int v) { log.add(QString::number(v)); }));
    }
    auto sequence = service->createSequence(parts);
    bool finished = false;
    sequence->onFinished([&](auto) { finished = true; }, true);
    sequence->runUnmanaged();
    QVERIFY(sequence->waitForEnd(10000));
    QVERIFY(finished);
    QCOMPARE(log.events(), QStringList({"0", "1", "2", "3"}));

    auto empty = service->createSequence({});
    empty->runSync();
    QCOMPARE(empty->getState(), AsyncTask::Finished);
}

void TaskRuntimeTest::sequenceStopsAtFailure() {
    auto service = zazure::test::makeTaskService();
    EventLog log;
    auto first = service->createTask([&](auto) { log.add("first"); });
    auto second = service->createTask([](auto) { throw std::runtime_error("second broke"); });
    second->onFailed([](auto) {}, true);
    auto third = service->createTask([&](auto) { log.add("third"); });
    third->onCanceled([&](auto) { log.add("third canceled"); }, true);
    auto sequence = service->createSequence({first, second, third});
    QString error;
    sequence->onFailed([&](std::shared_ptr<AsyncTask> t) { error = t->getErrorMessage(); }, true);
    sequence->runUnmanaged();
    QVERIFY(sequence->waitForEnd(10000));
    QCOMPARE(error, QStringLiteral("second broke"));
    QCOMPARE(log.events(), QStringList({"first", "third canceled"}));
    QCOMPARE(sequence->getStoredException(), second->getStoredException());
}

void TaskRuntimeTest::cancellingASequenceCancelsItsParts() {
    auto service = zazure::test::makeTaskService();
    // A cancelled body runs on after its sequence ended, possibly past this
    // function's end: its gates live as long as the body needs them.
    auto started = std::make_shared<Gate>();
    auto release = std::make_shared<Gate>();
    auto first = service->createTask([started, release](auto) {
        started->open();
        release->wait();
    });
    auto second = service->createTask([](auto) {});
    auto sequence = service->createSequence({first, second});
    bool ended = false;
    sequence->onEnded([&](auto, bool ok) { ended = !ok; }, true);
    sequence->runUnmanaged();
    QVERIFY(started->wait());
    QVERIFY(sequence->cancel());
    release->open();
    QVERIFY(sequence->waitForEnd(10000));
    QVERIFY(ended);
    QCOMPARE(first->getState(), AsyncTask::Canceled);
    QCOMPARE(second->getState(), AsyncTask::Canceled);

    // A part cancelled from outside ends its sequence early, as cancelled.
    auto started2 = std::make_shared<Gate>();
    auto release2 = std::make_shared<Gate>();
    auto a = service->createTask([started2, release2](auto) {
        started2->open();
        release2->wait();
    });
    auto b = service->createTask([](auto) {});
    auto sequence2 = service->createSequence({a, b});
    sequence2->runUnmanaged();
    QVERIFY(started2->wait());
    a->cancel();
    release2->open();
    QVERIFY(sequence2->waitForEnd(10000));
    QCOMPARE(sequence2->getState(), AsyncTask::Canceled);
    QCOMPARE(b->getState(), AsyncTask::Canceled);
}

void TaskRuntimeTest::parallelEndsWhenAllPartsEnded() {
    auto service = zazure::test::makeTaskService(4);
    Gate bothRunning;
    std::atomic_int running{0};
    auto part = [&] {
        return service->createTask([&](auto) {
            if (++running == 2)
                bothRunning.open();
            bothRunning.wait(); // both must be running at once to get past this
        });
    };
    auto parallel = service->createParallel({part(), part()});
    parallel->runUnmanaged();
    QVERIFY(parallel->waitForEnd(10000));
    QCOMPARE(parallel->getState(), AsyncTask::Finished);
    QCOMPARE(running.load(), 2);

    auto good = service->createTask([](auto) {});
    auto bad = service->createTask([](auto) { throw std::runtime_error("one failed"); });
    bad->onFailed([](auto) {}, true);
    auto mixed = service->createParallel({good, bad});
    mixed->onFailed([](auto) {}, true);
    mixed->runUnmanaged();
    QVERIFY(mixed->waitForEnd(10000));
    QCOMPARE(mixed->getState(), AsyncTask::Failed);
    QCOMPARE(mixed->getErrorMessage(), QStringLiteral("one failed"));
    QCOMPARE(good->getState(), AsyncTask::Finished);
}

void TaskRuntimeTest::priorityOrdersWaitingTasks() {
    auto service = zazure::test::makeTaskService(1);
    Gate release;
    auto blocker = service->createTask([&](auto) { release.wait(); });
    blocker->runUnmanaged();
    EventLog log;
    auto make = [&](const QString& name) {
        return service->createTask([&log, name](auto) { log.add(name); });
    };
    auto low = make("low");
    auto normal = make("normal");
    auto high = make("high");
    low->runUnmanaged(AsyncTask::Low);
    normal->runUnmanaged();
    high->runUnmanaged(AsyncTask::High);
    release.open();
    QVERIFY(low->waitForEnd(10000));
    QVERIFY(normal->waitForEnd(10000));
    QCOMPARE(log.events(), QStringList({"high", "normal", "low"}));
}

void TaskRuntimeTest::runSyncInsideABodyDoesNotStarve() {
    auto service = zazure::test::makeTaskService(1);
    int inner = 0;
    auto outer = service->createFunction<int>([&](auto f) {
        auto nested = service->createFunction<int>([](auto g) { g->setResult(5); });
        nested->onResultAvailable([&](int v) { inner = v; }, false);
        nested->runSync();
        f->setResult(inner + 1);
    });
    int result = 0;
    outer->onResultAvailable([&](int v) { result = v; });
    outer->runUnmanaged();
    QVERIFY(outer->waitForEnd(10000));
    QCOMPARE(result, 6);

    // On the main thread runSync runs the body right here.
    QThread* bodyThread = nullptr;
    auto local = service->createTask([&](auto) { bodyThread = QThread::currentThread(); });
    local->runSync();
    QCOMPARE(bodyThread, QThread::currentThread());

    auto failing = service->createTask([](auto) { throw std::runtime_error("sync failure"); });
    failing->onFailed([](auto) {}, true);
    QVERIFY_EXCEPTION_THROWN(failing->runSync(true), std::runtime_error);
}

void TaskRuntimeTest::maintainedObjectsGoWithTheEnd() {
    auto service = zazure::test::makeTaskService();
    Gate release;
    QPointer<QObject> spinner = new QObject();
    auto task = service->createTask([&](auto) { release.wait(); });
    task->addMaintainedObject(std::shared_ptr<QObject>(spinner.data(), QObjectDeleter()));
    task->runUnmanaged();
    QCoreApplication::processEvents();
    QVERIFY(!spinner.isNull());
    release.open();
    QVERIFY(task->waitForEnd(10000));
    QTRY_VERIFY(spinner.isNull());

    // A cancelled task lets its objects go as well.
    QPointer<QObject> other = new QObject();
    auto unstarted = service->createTask([](auto) {});
    unstarted->addMaintainedObject(std::shared_ptr<QObject>(other.data(), QObjectDeleter()));
    unstarted->cancel();
    QTRY_VERIFY(other.isNull());
}

void TaskRuntimeTest::taskCountsReturnToZero() {
    auto service = zazure::test::makeTaskService();
    QObject receiver;
    int lastRunning = -1;
    connect(
        service.get(), &AsyncTaskService::numberOfTasksChanged, &receiver,
        [&](int, int running) { lastRunning = running; }, Qt::QueuedConnection);
    QList<std::shared_ptr<AsyncTask>> tasks;
    for (int i = 0; i < 5; ++i)
        tasks.append(service->createTask([](auto) { QThread::msleep(2); })->runUnmanaged());
    for (const auto& t : tasks)
        QVERIFY(t->waitForEnd(10000));
    QTRY_COMPARE(service->getRunningTaskCount(), 0);
    QTRY_COMPARE(lastRunning, 0);
}

void TaskRuntimeTest::destroyingTheServiceTerminatesRunningTasks() {
    auto service = zazure::test::makeTaskService();
    Gate started;
    std::atomic_bool stop{false};
    EventLog log;
    auto task = service->createTask([&](std::shared_ptr<AsyncTask> t) {
        started.open();
        while (!t->isStopRequested())
            QThread::msleep(1);
        stop = true;
    });
    task->onTerminated(record(log, "terminated"), false)->runUnmanaged();
    QVERIFY(started.wait());
    service.reset();
    QVERIFY(stop);
    QCOMPARE(task->getState(), AsyncTask::Terminated);
    QCOMPARE(log.count("terminated@main"), 1);
}

void TaskRuntimeTest::serviceMayGoOnItsOwnWorker() {
    // A body that owns the service makes a worker the last owner.
    Gate release;
    std::weak_ptr<AsyncTaskService> watch;
    {
        auto service = zazure::test::makeTaskService(2);
        watch = service;
        service->createTask([service, &release](auto) { release.wait(); })->runUnmanaged();
    }
    QVERIFY(!watch.expired());
    release.open();
    QTRY_VERIFY(watch.expired());
}

void TaskRuntimeTest::managerReportsPendingTasks() {
    auto service = zazure::test::makeTaskService();
    ObservedManager manager(service);
    Gate release;
    auto task = service->createTask([&](auto) { release.wait(); });
    task->run<ManagedTaskBehaviour::CancelOnExit>(&manager);
    QVERIFY(manager.hasPendingManagedTask());
    QCOMPARE(manager.updates, QList<bool>({true}));
    release.open();
    QTRY_COMPARE(manager.updates, QList<bool>({true, false}));
    QVERIFY(!manager.hasPendingManagedTask());
}

void TaskRuntimeTest::cancellableManagerCancelsAndSilencesOnDestruction() {
    auto service = zazure::test::makeTaskService();
    EventLog log;
    std::shared_ptr<AsyncFunction<int>> load;
    std::shared_ptr<AsyncFunction<int>> done;
    Gate release;
    {
        TaskManager<CancellableOnly> fetcher(service);
        load = service->createFunction<int>([&](auto f) {
            release.wait();
            f->setResult(1);
        });
        load->onResultAvailable([&](int) { log.add("load result"); })
            ->onEnded([&](auto, bool) { log.add("load ended"); }, true);
        load->run<ManagedTaskBehaviour::CancelOnExit>(&fetcher);

        // This one has finished on the worker and its callback is queued for
        // the main thread when the fetcher goes.
        done = service->createFunction<int>([](auto f) { f->setResult(2); });
        done->onResultAvailable([&](int) { log.add("done result"); });
        done->run<ManagedTaskBehaviour::CancelOnExit>(&fetcher);
        // No event processing here: the callback must still be queued.
        while (done->getState() != AsyncTask::Finished)
            QThread::msleep(1);
    }
    release.open();
    QTest::qWait(50);
    QCOMPARE(load->getState(), AsyncTask::Canceled);
    QVERIFY(log.events().isEmpty());
}

void TaskRuntimeTest::waitingManagerKeepsCommandsRunning() {
    auto service = zazure::test::makeTaskService();
    EventLog log;
    Gate release;
    std::atomic_bool saved{false};
    std::shared_ptr<AsyncTask> save;
    std::shared_ptr<AsyncTask> load;
    {
        TaskManager<WaitOnExitEnabledRoot> window(service);
        save = service->createTask([&](auto) {
            release.wait();
            saved = true;
        });
        save->onFinished([&](auto) { log.add("save finished"); }, true)
            ->onCanceled([&](auto) { log.add("release request"); }, false);
        save->run<ManagedTaskBehaviour::WaitOnExit>(&window);
        load = service->createTask([&](auto) { release.wait(); });
        load->onCanceled([&](auto) { log.add("load canceled"); }, true);
        load->run<ManagedTaskBehaviour::CancelOnExit>(&window);
    }
    release.open();
    QVERIFY(save->waitForEnd(10000));
    QVERIFY(saved);
    QCOMPARE(save->getState(), AsyncTask::Finished);
    QCOMPARE(load->getState(), AsyncTask::Canceled);
    // The window is gone: nothing reaches it any more.
    QVERIFY(log.events().isEmpty());
}

void TaskRuntimeTest::waitForManagedTasksWaitsForCommandsOnly() {
    auto service = zazure::test::makeTaskService();
    TaskManager<WaitOnExitEnabledRoot> window(service);
    std::atomic_bool saved{false};
    Gate loadRelease;
    auto save = service->createTask([&](auto) {
        QThread::msleep(20);
        saved = true;
    });
    save->run<ManagedTaskBehaviour::WaitOnExit>(&window);
    auto load = service->createTask([&](auto) { loadRelease.wait(); });
    load->run<ManagedTaskBehaviour::CancelOnExit>(&window);
    QVERIFY(window.waitForManagedTasks(10000));
    QVERIFY(saved);
    QCOMPARE(load->getState(), AsyncTask::Canceled);
    loadRelease.open();

    // A manager that does not wait on exit cancels commands as well.
    TaskManager<CancellableOnly> fetcher(service);
    Gate release;
    auto fetch = service->createTask([&](auto) { release.wait(); });
    fetch->run<ManagedTaskBehaviour::CancelOnExit>(&fetcher);
    QVERIFY(fetcher.waitForManagedTasks(10000));
    QCOMPARE(fetch->getState(), AsyncTask::Canceled);
    release.open();
}

void TaskRuntimeTest::childManagerReportsToItsWindow() {
    auto service = zazure::test::makeTaskService();
    TaskManager<WaitOnExitEnabledRoot> window(service);
    Gate release;
    std::shared_ptr<AsyncTask> task;
    {
        TaskManager<WaitOnExitEnabledChild> tab(&window);
        QCOMPARE(tab.getTaskService(), service);
        task = service->createTask([&](auto) { release.wait(); });
        task->run<ManagedTaskBehaviour::CancelOnExit>(&tab);
        QVERIFY(window.hasPendingManagedTask());
    }
    // The tab is gone and cancelled its load.
    QCOMPARE(task->getState(), AsyncTask::Canceled);
    QVERIFY(!window.hasPendingManagedTask());
    release.open();
}

QTEST_GUILESS_MAIN(TaskRuntimeTest)
#include "tst_task_runtime.moc"
