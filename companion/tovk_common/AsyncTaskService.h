#pragma once

#include "tovk_common/AsyncTask.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class QThread;

namespace tovk::common {

// Owns the worker threads and the registry of tasks. Tasks are registered
// weakly until they start, so a task that is made and dropped goes away; a
// started task is kept alive by the service until it has ended.
class AsyncTaskService : public QObject, public std::enable_shared_from_this<AsyncTaskService> {
    Q_OBJECT

public:
    // workerCount 0 picks a default sized for blocking remote calls.
    explicit AsyncTaskService(int workerCount = 0, QObject* parent = nullptr);
    ~AsyncTaskService() override;

    // The thread that hooks flagged for the main thread are delivered to.
    void setMainThread(QThread* thread);
    QThread* getMainThread() const;

    void addTask(std::shared_ptr<AsyncTask> task);

    template <class T, bool Core>
    std::shared_ptr<AsyncFunction<T>>
    createFunction(std::function<bool(std::shared_ptr<AsyncFunction<T>>)> body);
    template <class T>
    std::shared_ptr<AsyncFunction<T>>
    createFunction(std::function<void(std::shared_ptr<AsyncFunction<T>>)> body);

    std::shared_ptr<AsyncTask> createTask(std::function<void(std::shared_ptr<AsyncTask>)> body);
    std::shared_ptr<AsyncTask> createNoOpTask();

    // Runs the parts one after another; a part that fails or stops ends the
    // sequence the same way and the parts after it are cancelled.
    std::shared_ptr<AsyncTask> createSequence(QList<std::shared_ptr<AsyncTask>> parts);
    // Runs the parts side by side and ends when all have ended: finished when
    // all finished, failed with the first failure otherwise.
    std::shared_ptr<AsyncTask> createParallel(QList<std::shared_ptr<AsyncTask>> parts);

    // Registered tasks that still exist, started or not.
    QList<std::shared_ptr<AsyncTask>> getTasks() const;
    int getRunningTaskCount() const;
    int getWorkerCount() const;

    // Ends every started task as terminated (used when shutting down).
    void terminateAll();

signals:
    // Tasks waiting for a worker, and tasks started and not ended yet.
    void numberOfTasksChanged(int queued, int running);

private:
    friend class AsyncTask;
    class Worker;
    struct Core;

    void enqueue(std::shared_ptr<AsyncTask> task, AsyncTask::Priority priority);
    void taskStarted(const std::shared_ptr<AsyncTask>& task);
    void taskEnded(AsyncTask* task);
    void scheduleTimeout(const std::shared_ptr<AsyncTask>& task, int milliseconds,
                         quint64 runNumber);
    void postToMain(std::function<void()> call);
    void runInMainBlocking(const std::function<void()>& call);
    void emitCounts();

    // The queue and the time-out watch, shared with the threads that serve
    // them: the last owner of the service may be a task on one of those
    // threads, so they must not depend on the service object itself.
    std::shared_ptr<Core> m_core;
    std::vector<Worker*> m_workers;
    std::thread m_watchdog;

    mutable std::mutex m_mutex;
    std::vector<std::weak_ptr<AsyncTask>> m_registered;
    std::map<AsyncTask*, std::shared_ptr<AsyncTask>> m_running;

    QPointer<QThread> m_mainThread;
    std::unique_ptr<QObject> m_mainContext;
};

} // namespace tovk::common
