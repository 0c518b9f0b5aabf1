#include "support/TaskTestSupport.h"
#include "zazure_client_core/ITaskRegistry.h"

#include <QtTest>

#include <atomic>
#include <memory>

using tovk::common::AsyncTask;
using zazure::client::core::TaskRegistry;

// The session's long-running tasks: counted while they run, cancelled at once
// when the operator quits with them.
class TaskRegistryTest : public QObject {
    Q_OBJECT

private slots:
    void countsRunningTasksAndCancelsThem() {
        auto service = zazure::test::makeTaskService(2);
        TaskRegistry registry;
        // Shared with the body: a cancelled body may still be running when
        // this function returns.
        auto release = std::make_shared<std::atomic<bool>>(false);
        auto task = service->createTask([release](std::shared_ptr<AsyncTask> self) {
            while (!*release && !self->isStopRequested())
                QThread::msleep(2);
        });
        registry.registerTask(task);
        registry.registerTask(nullptr);
        task->runUnmanaged();
        QCOMPARE(registry.getTaskCount(), 1);

        registry.cancelAll();
        QVERIFY(task->waitForEnd(5000));
        QCOMPARE(task->getState(), AsyncTask::Canceled);
        QTRY_COMPARE_WITH_TIMEOUT(registry.getTaskCount(), 0, 5000);
        *release = true;
    }

    void forgetsTasksThatAreGone() {
        TaskRegistry registry;
        {
            auto service = zazure::test::makeTaskService(1);
            auto task = service->createTask([](std::shared_ptr<AsyncTask>) {});
            registry.registerTask(task);
        }
        QCOMPARE(registry.getTaskCount(), 0);
        registry.cancelAll(); // nothing to cancel, nothing breaks
    }
};

QTEST_MAIN(TaskRegistryTest)
#include "tst_task_registry.moc"
