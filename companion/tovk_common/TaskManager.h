#pragma once

#include "tovk_common/AsyncTask.h"

#include <QList>

#include <memory>

namespace tovk::common {

class AsyncTaskService;

// Policy tags of the task managers.
struct WaitOnExitEnabledRoot {};
struct WaitOnExitEnabledChild {};
struct CancellableOnly {};
struct WaitOnExitEnabled {};
struct WaitOnExitDisabled {};

// Keeps track of the tasks an object (a window, a tab, a fetcher) started.
// Tasks are held weakly: registering a task does not lengthen its life.
//
// When the manager goes, tasks that may be cancelled are cancelled; commands
// of a manager that waits on exit run on so that no change is lost. Either way
// nothing of those tasks is delivered any more to the object that is gone.
// Waiting happens before that, while the owner still exists: see
// waitForManagedTasks.
class AbstractTaskManager {
public:
    AbstractTaskManager(std::shared_ptr<AsyncTaskService> service, bool waitOnExit);
    virtual ~AbstractTaskManager();

    AbstractTaskManager(const AbstractTaskManager&) = delete;
    AbstractTaskManager& operator=(const AbstractTaskManager&) = delete;

    // notifyOnEnd: the task counts for hasPendingManagedTask and its end is
    // reported through onManagedTasksUpdated.
    void addManagedTaskBase(std::weak_ptr<AsyncTask> task, bool notifyOnEnd,
                            ManagedTaskBehaviour behaviour);

    bool hasPendingManagedTask() const;
    QList<std::shared_ptr<AsyncTask>> getManagedTasks() const;

    // Cancels every managed task that has not ended.
    void cancelRunningTasks();
    // Cancels the tasks that may be cancelled and waits for the commands
    // (cancels those too when this manager does not wait on exit). In the
    // main thread events keep flowing meanwhile. True when all have ended.
    bool waitForManagedTasks(int milliseconds = -1);

    std::shared_ptr<AsyncTaskService> getTaskService() const;
    bool waitsOnExit() const { return m_waitOnExit; }

protected:
    // Called in the manager's thread when hasPendingManagedTask changes.
    virtual void onManagedTasksUpdated(bool hasPending);

    // A child manager also reports its tasks to the manager of its window.
    void setParentManager(AbstractTaskManager* parent);

private:
    struct Shared;
    static void scheduleNotify(const std::shared_ptr<Shared>& shared);
    void notifyChanged();

    std::shared_ptr<AsyncTaskService> m_service;
    const bool m_waitOnExit;
    std::shared_ptr<Shared> m_shared;
};

template <class Tag> class TaggedTaskManager : public AbstractTaskManager {
public:
    explicit TaggedTaskManager(std::shared_ptr<AsyncTaskService> service)
        : AbstractTaskManager(std::move(service), std::is_same<Tag, WaitOnExitEnabled>::value) {}
};

template <class M> class TaskManager;

template <>
class TaskManager<WaitOnExitEnabledRoot> : public TaggedTaskManager<WaitOnExitEnabled> {
public:
    explicit TaskManager(std::shared_ptr<AsyncTaskService> service)
        : TaggedTaskManager<WaitOnExitEnabled>(std::move(service)) {}
};

template <>
class TaskManager<WaitOnExitEnabledChild> : public TaggedTaskManager<WaitOnExitEnabled> {
public:
    // The parent is the manager of the window the child lives in; it may be
    // null and is not owned.
    TaskManager(std::shared_ptr<AsyncTaskService> service,
                TaggedTaskManager<WaitOnExitEnabled>* parent)
        : TaggedTaskManager<WaitOnExitEnabled>(
              service ? std::move(service) : (parent ? parent->getTaskService() : nullptr)) {
        setParentManager(parent);
    }
    explicit TaskManager(TaggedTaskManager<WaitOnExitEnabled>* parent)
        : TaskManager(nullptr, parent) {}
};

template <>
class TaskManager<CancellableOnly> : public TaggedTaskManager<WaitOnExitDisabled> {
public:
    explicit TaskManager(std::shared_ptr<AsyncTaskService> service)
        : TaggedTaskManager<WaitOnExitDisabled>(std::move(service)) {}
};

} // namespace tovk::common
