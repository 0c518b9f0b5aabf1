#include "tovk_common/TaskManager.h"

#include "tovk_common/AsyncTaskService.h"

#include <QThread>

#include <algorithm>
#include <chrono>

namespace tovk::common {

// State that task observers may reach after the manager is gone.
struct AbstractTaskManager::Shared {
    struct Entry {
        std::weak_ptr<AsyncTask> task;
        bool notify;
        ManagedTaskBehaviour behaviour;
    };

    std::mutex mutex;
    std::vector<Entry> entries;
    AbstractTaskManager* owner = nullptr; // null once the manager is gone
    QObject* context = nullptr;           // lives in the manager's thread
    std::weak_ptr<Shared> parent;
    bool lastPending = false;
};

AbstractTaskManager::AbstractTaskManager(std::shared_ptr<AsyncTaskService> service,
                                         bool waitOnExit)
    : m_service(std::move(service)), m_waitOnExit(waitOnExit),
      m_shared(std::make_shared<Shared>()) {
    m_shared->owner = this;
    m_shared->context = new QObject();
}

AbstractTaskManager::~AbstractTaskManager() {
    std::vector<Shared::Entry> entries;
    QObject* context = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->owner = nullptr;
        entries.swap(m_shared->entries);
        context = m_shared->context;
        m_shared->context = nullptr;
    }
    for (const auto& entry : entries) {
        auto task = entry.task.lock();
        if (!task)
            continue;
        task->suppressDelivery();
        if (!m_waitOnExit || entry.behaviour == ManagedTaskBehaviour::CancelOnExit)
            task->cancel();
    }
    delete context;
}

void AbstractTaskManager::setParentManager(AbstractTaskManager* parent) {
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_shared->parent = parent ? parent->m_shared : std::weak_ptr<Shared>();
}

std::shared_ptr<AsyncTaskService> AbstractTaskManager::getTaskService() const {
    return m_service;
}

void AbstractTaskManager::addManagedTaskBase(std::weak_ptr<AsyncTask> weakTask, bool notifyOnEnd,
                                             ManagedTaskBehaviour behaviour) {
    auto task = weakTask.lock();
    if (!task)
        return;
    AbstractTaskManager* parent = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        auto& entries = m_shared->entries;
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [](const Shared::Entry& e) { return e.task.expired(); }),
                      entries.end());
        entries.push_back({weakTask, notifyOnEnd, behaviour});
        if (auto parentShared = m_shared->parent.lock()) {
            std::lock_guard<std::mutex> parentLock(parentShared->mutex);
            parent = parentShared->owner;
        }
    }
    if (parent)
        parent->addManagedTaskBase(weakTask, notifyOnEnd, behaviour);

    if (notifyOnEnd) {
        std::weak_ptr<Shared> weakShared = m_shared;
        task->addEndObserver([weakShared](AsyncTask&) {
            if (auto shared = weakShared.lock())
                scheduleNotify(shared);
        });
        notifyChanged();
    }
}

bool AbstractTaskManager::hasPendingManagedTask() const {
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    for (const auto& entry : m_shared->entries) {
        if (!entry.notify)
            continue;
        if (auto task = entry.task.lock(); task && !task->isEnded())
            return true;
    }
    return false;
}

QList<std::shared_ptr<AsyncTask>> AbstractTaskManager::getManagedTasks() const {
    QList<std::shared_ptr<AsyncTask>> tasks;
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    for (const auto& entry : m_shared->entries)
        if (auto task = entry.task.lock(); task && !task->isEnded())
            tasks.append(task);
    return tasks;
}

void AbstractTaskManager::cancelRunningTasks() {
    for (const auto& task : getManagedTasks())
        task->cancel();
}

bool AbstractTaskManager::waitForManagedTasks(int milliseconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);

    std::vector<Shared::Entry> entries;
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        entries = m_shared->entries;
    }
    std::vector<std::shared_ptr<AsyncTask>> waited;
    for (const auto& entry : entries) {
        auto task = entry.task.lock();
        if (!task || task->isEnded())
            continue;
        if (!m_waitOnExit || entry.behaviour == ManagedTaskBehaviour::CancelOnExit)
            task->cancel();
        else
            waited.push_back(task);
    }
    bool allEnded = true;
    for (const auto& task : waited) {
        int left = -1;
        if (milliseconds >= 0) {
            const auto remaining =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            left = std::max<int>(0, static_cast<int>(remaining.count()));
        }
        // A task that was never started has nothing to wait for.
        if (!task->waitForEnd(left) && task->isRunning())
            allEnded = false;
    }
    return allEnded;
}

void AbstractTaskManager::notifyChanged() {
    QObject* context = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        context = m_shared->context;
    }
    if (context && context->thread() != QThread::currentThread()) {
        scheduleNotify(m_shared);
        return;
    }
    const bool pending = hasPendingManagedTask();
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        if (pending == m_shared->lastPending)
            return;
        m_shared->lastPending = pending;
    }
    onManagedTasksUpdated(pending);
}

void AbstractTaskManager::onManagedTasksUpdated(bool) {}

void AbstractTaskManager::scheduleNotify(const std::shared_ptr<Shared>& shared) {
    std::lock_guard<std::mutex> lock(shared->mutex);
    if (!shared->context)
        return;
    std::weak_ptr<Shared> weakShared = shared;
    QMetaObject::invokeMethod(
        shared->context,
        [weakShared] {
            auto s = weakShared.lock();
            if (!s)
                return;
            AbstractTaskManager* owner = nullptr;
            {
                std::lock_guard<std::mutex> ownerLock(s->mutex);
                owner = s->owner;
            }
            if (owner)
                owner->notifyChanged();
        },
        Qt::QueuedConnection);
}

} // namespace tovk::common
