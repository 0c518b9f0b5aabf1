#include "tovk_common/AsyncTask.h"

#include "tovk_common/AsyncTaskService.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>

#include <chrono>

namespace tovk::common {

namespace {

QString describe(const std::exception_ptr& error) {
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

bool isStopState(AsyncTask::State state) {
    return state == AsyncTask::Canceled || state == AsyncTask::TimedOut ||
           state == AsyncTask::Terminated;
}

} // namespace

AsyncTask::AsyncTask(std::shared_ptr<AsyncTaskService> service, Body body)
    : m_service(service), m_body(std::move(body)) {}

AsyncTask::~AsyncTask() = default;

void AsyncTask::initialize() {}

std::shared_ptr<AsyncTask> AsyncTask::onStarted(Hook hook, bool inMainThread,
                                                DelegateConnection* connection) {
    return addHook(
        Event::Started,
        [hook](std::shared_ptr<AsyncTask> task, bool) { hook(std::move(task)); },
        inMainThread, connection);
}

std::shared_ptr<AsyncTask> AsyncTask::onFinished(Hook hook, bool inMainThread,
                                                 DelegateConnection* connection) {
    return addHook(
        Event::Finished,
        [hook](std::shared_ptr<AsyncTask> task, bool) { hook(std::move(task)); },
        inMainThread, connection);
}

std::shared_ptr<AsyncTask> AsyncTask::onFailed(Hook hook, bool inMainThread,
                                               DelegateConnection* connection) {
    return addHook(
        Event::Failed,
        [hook](std::shared_ptr<AsyncTask> task, bool) { hook(std::move(task)); },
        inMainThread, connection);
}

std::shared_ptr<AsyncTask> AsyncTask::onCanceled(Hook hook, bool inMainThread,
                                                 DelegateConnection* connection) {
    return addHook(
        Event::Canceled,
        [hook](std::shared_ptr<AsyncTask> task, bool) { hook(std::move(task)); },
        inMainThread, connection);
}

std::shared_ptr<AsyncTask> AsyncTask::onTimeout(Hook hook, bool inMainThread,
                                                DelegateConnection* connection) {
    return addHook(
        Event::TimedOut,
        [hook](std::shared_ptr<AsyncTask> task, bool) { hook(std::move(task)); },
        inMainThread, connection);
}

std::shared_ptr<AsyncTask> AsyncTask::onTerminated(Hook hook, bool inMainThread,
                                                   DelegateConnection* connection) {
    return addHook(
        Event::Terminated,
        [hook](std::shared_ptr<AsyncTask> task, bool) { hook(std::move(task)); },
        inMainThread, connection);
}

std::shared_ptr<AsyncTask> AsyncTask::onEnded(EndedHook hook, bool inMainThread,
                                              DelegateConnection* connection) {
    return addHook(Event::Ended, std::move(hook), inMainThread, connection);
}

std::shared_ptr<AsyncTask> AsyncTask::onProgress(ProgressHook hook, bool inMainThread,
                                                 DelegateConnection* connection) {
    if (connection)
        *connection = DelegateConnection();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_progressHooks.emplace_back(std::move(hook), inMainThread);
    }
    return shared_from_this();
}

void AsyncTask::reportProgress(int value) {
    if (m_suppressed)
        return;
    std::vector<std::pair<ProgressHook, bool>> hooks;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        hooks = m_progressHooks;
    }
    for (auto& [hook, inMain] : hooks) {
        auto call = [hook = hook, value] {
            try {
                hook(value);
            } catch (const std::exception& e) {
                qWarning().noquote() << "Exception in a task progress hook:" << e.what();
            }
        };
        QThread* main = mainThread();
        if (inMain && main && QThread::currentThread() != main)
            postToMain(call);
        else
            call();
    }
}

std::shared_ptr<AsyncTask> AsyncTask::addHook(Event event, EndedHook hook, bool inMainThread,
                                              DelegateConnection* connection) {
    HookEntry entry{event, std::move(hook), inMainThread, QUuid::createUuid()};
    if (connection)
        *connection = DelegateConnection(entry.id);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_hooks.push_back(std::move(entry));
    // A hook attached after the task ended does not run: the end it waits
    // for has passed and is not repeated.
    return shared_from_this();
}

AsyncTask::Chain AsyncTask::hooksFor(Event event) const {
    Chain chain;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& hook : m_hooks)
        if (hook.event == event)
            chain.push_back(hook);
    return chain;
}

AsyncTask::State AsyncTask::getState() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state;
}

void AsyncTask::setState(const State& state) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_state = state;
}

bool AsyncTask::isRunning() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_active;
}

bool AsyncTask::isEnded() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_ended;
}

bool AsyncTask::isStopRequested() const {
    return isStopState(getState());
}

std::exception_ptr AsyncTask::getStoredException() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_error;
}

void AsyncTask::throwStoredException() const {
    if (auto error = getStoredException())
        std::rethrow_exception(error);
}

QString AsyncTask::getErrorMessage() const {
    return describe(getStoredException());
}

std::shared_ptr<AsyncTask> AsyncTask::setTimeout(int milliseconds) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_timeout = milliseconds;
    }
    return shared_from_this();
}

int AsyncTask::getTimeout() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_timeout;
}

std::shared_ptr<AsyncTask> AsyncTask::addMaintainedObject(std::shared_ptr<QObject> object,
                                                          bool keepUntilDestroyed) {
    bool releaseNow = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (keepUntilDestroyed)
            m_keptUntilDestroyed.push_back(object);
        else if (m_ended)
            releaseNow = true;
        else
            m_maintained.push_back(object);
    }
    if (releaseNow)
        releaseMaintained({std::move(object)});
    return shared_from_this();
}

void AsyncTask::releaseMaintained(std::vector<std::shared_ptr<QObject>> objects) {
    for (auto& object : objects) {
        if (!object)
            continue;
        QThread* owner = object->thread();
        if (!owner || owner == QThread::currentThread() || owner->isFinished()) {
            object.reset();
            continue;
        }
        // Deleters of maintained objects touch widgets: let the last
        // reference go in the object's own thread.
        QObject* target = object.get();
        QMetaObject::invokeMethod(
            target, [held = std::move(object)]() mutable { held.reset(); },
            Qt::QueuedConnection);
    }
}

std::shared_ptr<AsyncTaskService> AsyncTask::getService() const {
    return m_service.lock();
}

QThread* AsyncTask::mainThread() const {
    if (auto service = m_service.lock())
        return service->getMainThread();
    return QCoreApplication::instance() ? QCoreApplication::instance()->thread() : nullptr;
}

void AsyncTask::postToMain(std::function<void()> call) const {
    if (auto service = m_service.lock()) {
        service->postToMain(std::move(call));
        return;
    }
    if (auto* app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(app, std::move(call), Qt::QueuedConnection);
        return;
    }
    call();
}

void AsyncTask::addEndObserver(std::function<void(AsyncTask&)> observer) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_observers.push_back(std::move(observer));
}

void AsyncTask::suppressDelivery() {
    m_suppressed = true;
}

bool AsyncTask::hookAllowed(const HookEntry& hook) const {
    if (!m_suppressed)
        return true;
    const bool abort = hook.event == Event::Canceled || hook.event == Event::TimedOut ||
                       hook.event == Event::Terminated;
    return abort && !hook.inMainThread;
}

bool AsyncTask::beginRun() {
    bool firstRun = false;
    int timeout = 0;
    quint64 run = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_active)
            return false;
        m_active = true;
        m_ended = false;
        m_error = nullptr;
        m_state = Created;
        firstRun = !m_initialized;
        m_initialized = true;
        timeout = m_timeout;
        run = ++m_runNumber;
    }
    if (firstRun)
        initialize();
    auto service = m_service.lock();
    if (service) {
        service->taskStarted(shared_from_this());
        if (timeout > 0)
            service->scheduleTimeout(shared_from_this(), timeout, run);
    }
    return true;
}

std::shared_ptr<AsyncTask> AsyncTask::runUnmanaged(OptionalPriority priority) {
    auto self = shared_from_this();
    if (!beginRun()) {
        qWarning() << "Task is already running; start ignored.";
        return self;
    }
    runCore(priority.value_or(Normal));
    return self;
}

void AsyncTask::runCore(Priority priority) {
    setState(Queued);
    auto service = m_service.lock();
    if (!service) {
        endWithFailure(std::make_exception_ptr(
            std::runtime_error("The task service is gone; the task cannot run.")));
        return;
    }
    service->enqueue(shared_from_this(), priority);
}

void AsyncTask::runInline(Priority) {
    setState(Queued);
    execute(true);
}

std::shared_ptr<AsyncTask> AsyncTask::runSync(bool rethrow, OptionalPriority priority) {
    auto self = shared_from_this();
    if (beginRun())
        runInline(priority.value_or(Normal));
    waitForEnd();
    if (rethrow && getState() == Failed)
        throwStoredException();
    return self;
}

bool AsyncTask::runStartHooks() {
    const Chain hooks = hooksFor(Event::Started);
    auto self = weak_from_this().lock();
    for (const auto& hook : hooks) {
        if (!hookAllowed(hook))
            continue;
        std::exception_ptr error;
        auto call = [&] {
            try {
                hook.fn(self, false);
            } catch (...) {
                error = std::current_exception();
            }
        };
        QThread* main = mainThread();
        auto service = m_service.lock();
        if (hook.inMainThread && main && service && QThread::currentThread() != main)
            service->runInMainBlocking(call);
        else
            call();
        if (error) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_state != Running && m_state != WaitingForParts)
                    return false;
                m_state = Failed;
                m_error = error;
            }
            endWithFailure(error);
            return false;
        }
    }
    return true;
}

void AsyncTask::execute(bool inlineRun) {
    auto self = shared_from_this();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_state != Queued) {
            (void)inlineRun;
            return; // stopped before a worker took it
        }
        m_state = Running;
    }
    if (!runStartHooks())
        return;

    bool ok = false;
    std::exception_ptr error;
    try {
        ok = m_body ? m_body(self) : true;
    } catch (...) {
        error = std::current_exception();
    }
    if (!error && !ok)
        error = std::make_exception_ptr(std::runtime_error("Task reported a failure."));

    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_state != Running)
            return; // stopped while the body ran; that end is already handled
        m_state = error ? Failed : Finished;
        m_error = error;
    }
    if (error)
        endWithFailure(error);
    else
        endWithSuccess();
}

void AsyncTask::finishFromParts() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_state != WaitingForParts)
            return;
        m_state = Finished;
    }
    endWithSuccess();
}

void AsyncTask::failFromParts(std::exception_ptr error) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_state != WaitingForParts)
            return;
        m_state = Failed;
        m_error = error;
    }
    endWithFailure(error);
}

bool AsyncTask::stopFromParts(State state) {
    return stop(state);
}

void AsyncTask::onStopRequested(State) {}

bool AsyncTask::cancel() {
    return stop(Canceled);
}

bool AsyncTask::terminate() {
    return stop(Terminated);
}

void AsyncTask::timeoutExpired(quint64 runNumber) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (runNumber != m_runNumber)
            return;
    }
    stop(TimedOut);
}

bool AsyncTask::stop(State state) {
    auto self = weak_from_this().lock();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_ended)
            return false;
        const bool stoppable = m_state == Created || m_state == Queued || m_state == Running ||
                               m_state == WaitingForParts;
        if (!stoppable)
            return false;
        m_state = state;
    }
    onStopRequested(state);

    const Event event = state == Canceled   ? Event::Canceled
                        : state == TimedOut ? Event::TimedOut
                                            : Event::Terminated;
    auto chain = std::make_shared<Chain>(hooksFor(event));
    runChain(chain, 0, false, false, [this, self](std::exception_ptr) { runEnded(false); });
    return true;
}

void AsyncTask::endWithSuccess() {
    auto self = weak_from_this().lock();
    auto chain = std::make_shared<Chain>(hooksFor(Event::Finished));
    runChain(chain, 0, true, true, [this, self](std::exception_ptr error) {
        if (!error) {
            runEnded(true);
            return;
        }
        qWarning().noquote() << "Task finish hook failed:" << describe(error);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_state = Failed;
            m_error = error;
        }
        endWithFailure(error);
    });
}

void AsyncTask::endWithFailure(std::exception_ptr error) {
    auto self = weak_from_this().lock();
    auto chain = std::make_shared<Chain>(hooksFor(Event::Failed));
    if (chain->empty())
        qWarning().noquote() << "Task failed:" << describe(error);
    runChain(chain, 0, false, false, [this, self](std::exception_ptr) { runEnded(false); });
}

void AsyncTask::runEnded(bool success) {
    auto self = weak_from_this().lock();
    auto chain = std::make_shared<Chain>(hooksFor(Event::Ended));
    runChain(chain, 0, success, false, [this, self](std::exception_ptr) { markEnded(); });
}

void AsyncTask::runChain(std::shared_ptr<Chain> chain, std::size_t from, bool success,
                         bool stopOnError, std::function<void(std::exception_ptr)> done) {
    auto self = weak_from_this().lock();
    for (std::size_t i = from; i < chain->size(); ++i) {
        const HookEntry& hook = (*chain)[i];
        if (!hookAllowed(hook))
            continue;
        QThread* main = mainThread();
        if (hook.inMainThread && main && self && QThread::currentThread() != main) {
            postToMain([self, chain, i, success, stopOnError, done] {
                self->runChain(chain, i, success, stopOnError, done);
            });
            return;
        }
        try {
            hook.fn(self, success);
        } catch (...) {
            if (stopOnError) {
                done(std::current_exception());
                return;
            }
            qWarning().noquote() << "Exception in a task hook:" << describe(std::current_exception());
        }
    }
    done(nullptr);
}

void AsyncTask::markEnded() {
    auto self = weak_from_this().lock();
    std::vector<std::shared_ptr<QObject>> maintained;
    std::vector<std::function<void(AsyncTask&)>> observers;
    bool wasActive = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ended = true;
        wasActive = m_active;
        m_active = false;
        maintained.swap(m_maintained);
        observers = m_observers;
    }
    m_endedCondition.notify_all();
    releaseMaintained(std::move(maintained));
    for (auto& observer : observers)
        observer(*this);
    if (wasActive)
        if (auto service = m_service.lock())
            service->taskEnded(this);
}

bool AsyncTask::waitForEnd(int milliseconds) const {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    auto expired = [&] { return milliseconds >= 0 && Clock::now() >= deadline; };

    QThread* main = mainThread();
    const bool pumpEvents = main && QThread::currentThread() == main;
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_active && !m_ended)
        return false; // never started: nothing to wait for
    while (!m_ended) {
        if (pumpEvents) {
            // Hooks for this thread arrive through its event queue.
            lock.unlock();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            lock.lock();
            m_endedCondition.wait_for(lock, std::chrono::milliseconds(2));
        } else if (milliseconds < 0) {
            m_endedCondition.wait(lock);
        } else {
            m_endedCondition.wait_until(lock, deadline);
        }
        if (!m_ended && expired())
            return false;
    }
    return true;
}

} // namespace tovk::common
