#include "tovk_common/AsyncTaskService.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>

#include <algorithm>

namespace tovk::common {

struct AsyncTaskService::Core {
    struct QueueEntry {
        qint32 priority;
        quint64 order;
        std::shared_ptr<AsyncTask> task;
    };
    // Heap order: the entry that should run first compares greatest.
    static bool before(const QueueEntry& a, const QueueEntry& b) {
        if (a.priority != b.priority)
            return a.priority < b.priority;
        return a.order > b.order;
    }

    std::mutex mutex;
    std::condition_variable queueCondition;
    std::vector<QueueEntry> queue; // a heap
    quint64 order = 0;
    bool stopping = false;

    std::mutex watchdogMutex;
    std::condition_variable watchdogCondition;
    std::multimap<std::chrono::steady_clock::time_point,
                  std::pair<std::weak_ptr<AsyncTask>, quint64>>
        deadlines;
    bool watchdogStopping = false;

    // The service while it exists; the count signal is emitted through it.
    // Counting and emitting happen under this lock, so the last count sent
    // is always the current one, whichever threads change them.
    std::recursive_mutex ownerMutex;
    AsyncTaskService* owner = nullptr;

    void countsChanged() {
        std::lock_guard<std::recursive_mutex> lock(ownerMutex);
        if (owner)
            owner->emitCounts();
    }

    int queued() {
        std::lock_guard<std::mutex> lock(mutex);
        return static_cast<int>(queue.size());
    }

    bool takeNext(std::shared_ptr<AsyncTask>& task) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            queueCondition.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping)
                return false;
            std::pop_heap(queue.begin(), queue.end(), before);
            task = std::move(queue.back().task);
            queue.pop_back();
        }
        countsChanged();
        return true;
    }

    void watchdogLoop() {
        std::unique_lock<std::mutex> lock(watchdogMutex);
        while (!watchdogStopping) {
            if (deadlines.empty()) {
                watchdogCondition.wait(lock);
                continue;
            }
            const auto next = deadlines.begin()->first;
            if (std::chrono::steady_clock::now() < next) {
                watchdogCondition.wait_until(lock, next);
                continue;
            }
            auto [weak, runNumber] = deadlines.begin()->second;
            deadlines.erase(deadlines.begin());
            lock.unlock();
            if (auto task = weak.lock())
                task->timeoutExpired(runNumber);
            lock.lock();
        }
    }
};

class AsyncTaskService::Worker : public QThread {
public:
    Worker(std::shared_ptr<Core> core, int index) : m_core(std::move(core)) {
        setObjectName(QStringLiteral("AsyncTaskWorker-%1").arg(index));
    }

protected:
    void run() override {
        std::shared_ptr<AsyncTask> task;
        while (m_core->takeNext(task)) {
            task->execute(false);
            task.reset();
        }
    }

private:
    std::shared_ptr<Core> m_core;
};

namespace {

// A task whose work is done by other tasks, one after another or side by side.
class ComposedTask : public AsyncTask {
public:
    ComposedTask(std::shared_ptr<AsyncTaskService> service,
                 QList<std::shared_ptr<AsyncTask>> parts, bool sequential)
        : AsyncTask(std::move(service), Body()), m_parts(std::move(parts)),
          m_sequential(sequential) {}

    void suppressDelivery() override {
        AsyncTask::suppressDelivery();
        for (const auto& part : m_parts)
            part->suppressDelivery();
    }

protected:
    void runCore(Priority priority) override {
        setState(WaitingForParts);
        observeParts();
        {
            std::lock_guard<std::mutex> lock(m_partsMutex);
            m_priority = priority;
            m_next = 0;
            m_ended = 0;
            m_firstError = nullptr;
            m_firstStop = Created;
            m_settled = false;
        }
        if (!runStartHooks())
            return;
        if (m_parts.isEmpty()) {
            finishFromParts();
        } else if (m_sequential) {
            startNext();
        } else {
            for (const auto& part : m_parts)
                part->runUnmanaged(priority);
        }
    }

    void runInline(Priority priority) override { runCore(priority); }

    void onStopRequested(State state) override {
        for (const auto& part : m_parts) {
            if (state == Terminated)
                part->terminate();
            else
                part->cancel();
        }
    }

private:
    void observeParts() {
        if (m_observing)
            return;
        m_observing = true;
        std::weak_ptr<AsyncTask> weakSelf = weak_from_this();
        for (const auto& part : m_parts) {
            part->addEndObserver([weakSelf](AsyncTask& ended) {
                if (auto self = std::static_pointer_cast<ComposedTask>(weakSelf.lock()))
                    self->partEnded(ended);
            });
        }
    }

    void startNext() {
        std::shared_ptr<AsyncTask> part;
        Priority priority;
        {
            std::lock_guard<std::mutex> lock(m_partsMutex);
            if (m_next >= m_parts.size())
                return;
            part = m_parts.at(m_next++);
            priority = m_priority;
        }
        part->runUnmanaged(priority);
    }

    void partEnded(AsyncTask& part) {
        if (getState() != WaitingForParts)
            return;
        {
            // Parts cancelled because an earlier one failed decide nothing.
            std::lock_guard<std::mutex> lock(m_partsMutex);
            if (m_settled)
                return;
        }
        const State state = part.getState();
        if (m_sequential) {
            if (state == Finished) {
                bool last = false;
                {
                    std::lock_guard<std::mutex> lock(m_partsMutex);
                    last = m_next >= m_parts.size();
                }
                if (last)
                    finishFromParts();
                else
                    startNext();
            } else if (state == Failed) {
                cancelRemaining();
                failFromParts(part.getStoredException());
            } else {
                endAfterStoppedPart(state);
            }
            return;
        }

        std::exception_ptr error;
        State stopped = Created;
        {
            std::lock_guard<std::mutex> lock(m_partsMutex);
            if (state == Failed && !m_firstError)
                m_firstError = part.getStoredException();
            if (state != Finished && state != Failed && m_firstStop == Created)
                m_firstStop = state;
            if (++m_ended < m_parts.size())
                return;
            error = m_firstError;
            stopped = m_firstStop;
        }
        if (error)
            failFromParts(error);
        else if (stopped != Created)
            endAfterStoppedPart(stopped);
        else
            finishFromParts();
    }

    void endAfterStoppedPart(State state) {
        if (state == TimedOut) {
            cancelRemaining();
            failFromParts(std::make_exception_ptr(TaskTimeoutError()));
        } else {
            stopFromParts(state == Terminated ? Terminated : Canceled);
        }
    }

    void cancelRemaining() {
        QList<std::shared_ptr<AsyncTask>> rest;
        {
            std::lock_guard<std::mutex> lock(m_partsMutex);
            rest = m_parts.mid(m_next);
            m_next = m_parts.size();
            m_settled = true;
        }
        for (const auto& part : rest)
            part->cancel();
    }

    const QList<std::shared_ptr<AsyncTask>> m_parts;
    const bool m_sequential;
    bool m_observing = false;
    std::mutex m_partsMutex;
    Priority m_priority = Normal;
    int m_next = 0;
    int m_ended = 0;
    std::exception_ptr m_firstError;
    State m_firstStop = Created;
    bool m_settled = false;
};

// A deferred delete is carried out by an application object's event loop.
// Without one it only waits, and the next application object drops it unseen
// with the context still alive. A service going away has no callers left and
// nothing reaches the context without an application object, so it goes at
// once.
void releaseMainContext(std::unique_ptr<QObject> context) {
    if (!context)
        return;
    if (!QCoreApplication::instance() && context->thread() == QThread::currentThread())
        context.reset();
    else
        context.release()->deleteLater();
}

} // namespace

AsyncTaskService::AsyncTaskService(int workerCount, QObject* parent)
    : QObject(parent), m_core(std::make_shared<Core>()) {
    m_core->owner = this;
    if (workerCount <= 0)
        workerCount = std::max(8, QThread::idealThreadCount());
    for (int i = 0; i < workerCount; ++i) {
        auto* worker = new Worker(m_core, i);
        m_workers.push_back(worker);
        worker->start();
    }
    m_watchdog = std::thread([core = m_core] { core->watchdogLoop(); });
}

AsyncTaskService::~AsyncTaskService() {
    terminateAll();
    {
        std::lock_guard<std::recursive_mutex> lock(m_core->ownerMutex);
        m_core->owner = nullptr;
    }
    std::vector<Core::QueueEntry> queue;
    {
        std::lock_guard<std::mutex> lock(m_core->mutex);
        m_core->stopping = true;
        queue.swap(m_core->queue);
    }
    m_core->queueCondition.notify_all();
    for (auto* worker : m_workers) {
        if (worker == QThread::currentThread()) {
            // The last owner let go inside a task on this very worker: it
            // ends by itself once the task returns.
            QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
            continue;
        }
        worker->wait();
        delete worker;
    }
    {
        std::lock_guard<std::mutex> lock(m_core->watchdogMutex);
        m_core->watchdogStopping = true;
    }
    m_core->watchdogCondition.notify_all();
    if (m_watchdog.get_id() == std::this_thread::get_id())
        m_watchdog.detach();
    else
        m_watchdog.join();

    std::map<AsyncTask*, std::shared_ptr<AsyncTask>> running;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        running.swap(m_running);
    }
    releaseMainContext(std::move(m_mainContext));
}

void AsyncTaskService::setMainThread(QThread* thread) {
    std::unique_ptr<QObject> context;
    if (thread) {
        context = std::make_unique<QObject>();
        context->moveToThread(thread);
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_mainContext)
        m_mainContext.release()->deleteLater();
    m_mainContext = std::move(context);
    m_mainThread = thread;
}

QThread* AsyncTaskService::getMainThread() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_mainThread)
        return m_mainThread;
    return QCoreApplication::instance() ? QCoreApplication::instance()->thread() : nullptr;
}

void AsyncTaskService::postToMain(std::function<void()> call) {
    QObject* context = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        context = m_mainContext ? m_mainContext.get() : QCoreApplication::instance();
    }
    if (!context) {
        call();
        return;
    }
    QMetaObject::invokeMethod(context, std::move(call), Qt::QueuedConnection);
}

void AsyncTaskService::runInMainBlocking(const std::function<void()>& call) {
    QObject* context = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        context = m_mainContext ? m_mainContext.get() : QCoreApplication::instance();
    }
    if (!context || context->thread() == QThread::currentThread()) {
        call();
        return;
    }
    QMetaObject::invokeMethod(context, call, Qt::BlockingQueuedConnection);
}

void AsyncTaskService::addTask(std::shared_ptr<AsyncTask> task) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_registered.size() >= 64 && m_registered.size() == m_registered.capacity()) {
        m_registered.erase(std::remove_if(m_registered.begin(), m_registered.end(),
                                          [](const auto& t) { return t.expired(); }),
                           m_registered.end());
    }
    m_registered.push_back(task);
}

QList<std::shared_ptr<AsyncTask>> AsyncTaskService::getTasks() const {
    QList<std::shared_ptr<AsyncTask>> tasks;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& weak : m_registered)
        if (auto task = weak.lock())
            tasks.append(task);
    return tasks;
}

int AsyncTaskService::getRunningTaskCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_running.size());
}

int AsyncTaskService::getWorkerCount() const {
    return static_cast<int>(m_workers.size());
}

std::shared_ptr<AsyncTask>
AsyncTaskService::createSequence(QList<std::shared_ptr<AsyncTask>> parts) {
    std::shared_ptr<AsyncTask> task =
        std::make_shared<ComposedTask>(shared_from_this(), std::move(parts), true);
    addTask(task);
    return task;
}

std::shared_ptr<AsyncTask>
AsyncTaskService::createParallel(QList<std::shared_ptr<AsyncTask>> parts) {
    std::shared_ptr<AsyncTask> task =
        std::make_shared<ComposedTask>(shared_from_this(), std::move(parts), false);
    addTask(task);
    return task;
}

void AsyncTaskService::terminateAll() {
    std::vector<std::shared_ptr<AsyncTask>> running;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& [raw, task] : m_running)
            running.push_back(task);
    }
    for (const auto& task : running)
        task->terminate();
}

void AsyncTaskService::enqueue(std::shared_ptr<AsyncTask> task, AsyncTask::Priority priority) {
    {
        std::lock_guard<std::mutex> lock(m_core->mutex);
        m_core->queue.push_back({priority, m_core->order++, std::move(task)});
        std::push_heap(m_core->queue.begin(), m_core->queue.end(), Core::before);
    }
    m_core->queueCondition.notify_one();
    m_core->countsChanged();
}

void AsyncTaskService::taskStarted(const std::shared_ptr<AsyncTask>& task) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_running[task.get()] = task;
    }
    m_core->countsChanged();
}

void AsyncTaskService::taskEnded(AsyncTask* task) {
    std::shared_ptr<AsyncTask> held;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_running.find(task);
        if (it == m_running.end())
            return;
        held = std::move(it->second);
        m_running.erase(it);
    }
    m_core->countsChanged();
}

void AsyncTaskService::emitCounts() {
    const int queued = m_core->queued();
    int running = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        running = static_cast<int>(m_running.size());
    }
    emit numberOfTasksChanged(queued, running);
}

void AsyncTaskService::scheduleTimeout(const std::shared_ptr<AsyncTask>& task, int milliseconds,
                                       quint64 runNumber) {
    {
        std::lock_guard<std::mutex> lock(m_core->watchdogMutex);
        m_core->deadlines.emplace(std::chrono::steady_clock::now() +
                                      std::chrono::milliseconds(milliseconds),
                                  std::make_pair(std::weak_ptr<AsyncTask>(task), runNumber));
    }
    m_core->watchdogCondition.notify_all();
}

} // namespace tovk::common
