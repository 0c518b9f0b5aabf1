#pragma once

#include "tovk_common/DelegateConnection.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <experimental/optional>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

class QThread;

namespace tovk::common {

class AsyncTaskService;
class AbstractTaskManager;
template <class T> class AsyncFunction;
template <class M> class TaskManager;

// How a task manager treats a task when its owner closes.
enum class ManagedTaskBehaviour : int {
    WaitOnExit = 0,   // commands: the owner waits for them so no change is lost
    CancelOnExit = 1, // loads and refreshes: cancelled when the owner goes
};

// The failure of a composed task whose part ran out of time.
class TaskTimeoutError : public std::runtime_error {
public:
    TaskTimeoutError() : std::runtime_error("Task timed out.") {}
};

// A unit of work whose body runs on a worker thread of its task service.
//
// For one task the start hooks, the body and the end hooks run strictly one
// after another, and the task ends in exactly one way:
//  - Finished: the body returned true; the finish hooks run in the order they
//    were attached. A finish hook that throws turns the end into a failure.
//  - Failed: the body threw or returned false; the failure hooks run and
//    getStoredException() holds the error.
//  - Canceled, TimedOut, Terminated: only the matching hooks run. A body that
//    is still running goes on, but a result it sets later is dropped.
// The ended hooks run last on every end, told whether the task finished.
//
// The bool of the hook operations picks the thread: true delivers the hook in
// the service's main thread through its event queue (directly when already
// there), false runs it in the thread where the event happens.
class AsyncTask : public QObject, public std::enable_shared_from_this<AsyncTask> {
    Q_OBJECT

public:
    enum State : qint32 {
        Created = 0,
        Canceled = 1,
        Queued = 2,
        Running = 3,
        Finished = 4,
        Failed = 5,
        WaitingForParts = 6,
        TimedOut = 9,
        Terminated = 11,
    };
    Q_ENUM(State)

    enum Priority : qint32 {
        Low = -10,
        Normal = 0,
        High = 10,
    };
    Q_ENUM(Priority)

    using Body = std::function<bool(std::shared_ptr<AsyncTask>)>;
    using Hook = std::function<void(std::shared_ptr<AsyncTask>)>;
    using EndedHook = std::function<void(std::shared_ptr<AsyncTask>, bool)>;
    using ProgressHook = std::function<void(int)>;
    using OptionalPriority = std::experimental::optional<Priority>;

    AsyncTask(std::shared_ptr<AsyncTaskService> service, Body body);
    ~AsyncTask() override;

    // Called by the library before each run; overrides call it last.
    virtual void initialize();

    std::shared_ptr<AsyncTask> onStarted(Hook hook, bool inMainThread = false,
                                         DelegateConnection* connection = nullptr);
    std::shared_ptr<AsyncTask> onFinished(Hook hook, bool inMainThread = false,
                                          DelegateConnection* connection = nullptr);
    std::shared_ptr<AsyncTask> onFailed(Hook hook, bool inMainThread = false,
                                        DelegateConnection* connection = nullptr);
    std::shared_ptr<AsyncTask> onCanceled(Hook hook, bool inMainThread = false,
                                          DelegateConnection* connection = nullptr);
    std::shared_ptr<AsyncTask> onTimeout(Hook hook, bool inMainThread = false,
                                         DelegateConnection* connection = nullptr);
    std::shared_ptr<AsyncTask> onTerminated(Hook hook, bool inMainThread = false,
                                            DelegateConnection* connection = nullptr);
    std::shared_ptr<AsyncTask> onEnded(EndedHook hook, bool inMainThread = false,
                                       DelegateConnection* connection = nullptr);
    std::shared_ptr<AsyncTask> onProgress(ProgressHook hook, bool inMainThread = false,
                                          DelegateConnection* connection = nullptr);

    // Passes a progress value to the progress hooks.
    void reportProgress(int value);

    State getState() const;
    bool isRunning() const; // started and not ended yet
    bool isEnded() const;   // ended and every hook has run
    bool isStopRequested() const; // canceled, timed out or terminated

    std::exception_ptr getStoredException() const;
    void throwStoredException() const;
    // The stored error's text, for logs and message boxes.
    QString getErrorMessage() const;

    // A limit counted from the start of the run; 0 or less means none.
    std::shared_ptr<AsyncTask> setTimeout(int milliseconds);
    int getTimeout() const;

    // Keeps an object alive until the task ends, whichever way; it is released
    // in the object's own thread. With keepUntilDestroyed it is kept until the
    // task itself goes.
    std::shared_ptr<AsyncTask> addMaintainedObject(std::shared_ptr<QObject> object,
                                                   bool keepUntilDestroyed = false);

    std::shared_ptr<AsyncTask> runUnmanaged(OptionalPriority priority = {});

    // Starts the task under a task manager (defined with the typed templates).
    template <ManagedTaskBehaviour B, class M>
    std::shared_ptr<AsyncTask> run(TaskManager<M>* manager, OptionalPriority priority = {});

    // Runs the task to its end; a plain task runs its body in the calling
    // thread. With rethrow, a failure is thrown again to the caller.
    std::shared_ptr<AsyncTask> runSync(bool rethrow = false, OptionalPriority priority = {});

    // The typed view (defined with the typed templates).
    template <class T> std::shared_ptr<AsyncFunction<T>> asFunction();

    bool cancel();
    bool terminate();

    // Waits until the task has ended and its hooks have run; the main thread
    // keeps handling events meanwhile. A negative time waits without limit.
    bool waitForEnd(int milliseconds = -1) const;

    std::shared_ptr<AsyncTaskService> getService() const;

    // From now on the task delivers nothing to the main thread and no result
    // or failure to anyone; its owner is gone. Abort hooks that run outside
    // the main thread still run, so requests are released.
    virtual void suppressDelivery();

    // Library-side observer: runs after the task has ended, after every hook,
    // and is never suppressed.
    void addEndObserver(std::function<void(AsyncTask&)> observer);

protected:
    virtual void runCore(Priority priority);
    virtual void setState(const State& state);

    // For tasks whose work is done by other tasks.
    void finishFromParts();
    void failFromParts(std::exception_ptr error);
    bool stopFromParts(State state);
    virtual void onStopRequested(State state);
    // How runSync starts the task: a plain task runs its body right here.
    virtual void runInline(Priority priority);
    // Bookkeeping of a new run; false when the task is running already.
    bool beginRun();
    // Runs the start hooks; false when one failed and ended the task.
    bool runStartHooks();

private:
    friend class AsyncTaskService;
    enum class Event { Started, Finished, Failed, Canceled, TimedOut, Terminated, Ended };
    struct HookEntry {
        Event event;
        EndedHook fn;
        bool inMainThread;
        QUuid id;
    };
    using Chain = std::vector<HookEntry>;

    std::shared_ptr<AsyncTask> addHook(Event event, EndedHook hook, bool inMainThread,
                                       DelegateConnection* connection);
    Chain hooksFor(Event event) const;
    bool stop(State state);
    void execute(bool inline_);
    void endWithSuccess();
    void endWithFailure(std::exception_ptr error);
    void runChain(std::shared_ptr<Chain> chain, std::size_t from, bool success, bool stopOnError,
                  std::function<void(std::exception_ptr)> done);
    void runEnded(bool success);
    void markEnded();
    bool hookAllowed(const HookEntry& hook) const;
    QThread* mainThread() const;
    void postToMain(std::function<void()> call) const;
    void releaseMaintained(std::vector<std::shared_ptr<QObject>> objects);
    void timeoutExpired(quint64 runNumber);

    std::weak_ptr<AsyncTaskService> m_service;
    Body m_body;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_endedCondition;
    State m_state = Created;
    bool m_ended = false;
    bool m_active = false; // started and not ended
    bool m_initialized = false;
    std::atomic_bool m_suppressed{false};
    std::exception_ptr m_error;
    int m_timeout = 0;
    quint64 m_runNumber = 0;
    std::vector<HookEntry> m_hooks;
    std::vector<std::pair<ProgressHook, bool>> m_progressHooks;
    std::vector<std::function<void(AsyncTask&)>> m_observers;
    std::vector<std::shared_ptr<QObject>> m_maintained;
    std::vector<std::shared_ptr<QObject>> m_keptUntilDestroyed;
};

} // namespace tovk::common
