#include "zazure_common/CallbackCommonBase.h"

namespace zazure::common {

ICallback::~ICallback() = default;

// Links the context object's destroyed signal to the callback. The callback
// may go away in another thread while the signal is being handled; its
// destructor waits on the mutex and clears the owner, so the handler never
// reaches a destroyed callback.
struct CallbackCommonBase::ContextWatch {
    std::mutex mutex;
    CallbackCommonBase* owner = nullptr;

    void contextDestroyed() {
        std::shared_ptr<ICallback> self;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (!owner)
                return;
            owner->markContextDestroyed();
            // Empty while the callback is being destroyed: nothing to remove.
            self = owner->weak_from_this().lock();
        }
        if (self)
            self->doCleanup();
    }
};

CallbackCommonBase::RunTicket::RunTicket(std::shared_ptr<ICallback> owner_,
                                         CallbackCommonBase* callback_,
                                         std::shared_ptr<QObject> marker_)
    : owner(std::move(owner_)), callback(callback_), marker(std::move(marker_)) {}

CallbackCommonBase::RunTicket::~RunTicket() {
    callback->setRunning(marker.get(), false);
}

CallbackCommonBase::CallbackCommonBase(const QUuid& token_, QObject* context_)
    : token(token_), context(context_), contextWatch(std::make_shared<ContextWatch>()) {
    contextWatch->owner = this;
}

CallbackCommonBase::~CallbackCommonBase() {
    {
        std::lock_guard<std::mutex> lock(contextWatch->mutex);
        contextWatch->owner = nullptr;
    }
    QObject::disconnect(contextConnection);
}

QUuid CallbackCommonBase::getToken() const {
    return token;
}

bool CallbackCommonBase::isRemoved() const {
    std::lock_guard<std::recursive_mutex> lock(stateMutex);
    return removed;
}

tovk::common::DelegateConnection CallbackCommonBase::addCleanup(std::function<void()> cleanup) {
    tovk::common::DelegateConnection connection;
    std::lock_guard<std::recursive_mutex> lock(stateMutex);
    cleanups.insert(connection, std::move(cleanup));
    return connection;
}

void CallbackCommonBase::removeCleanup(const tovk::common::DelegateConnection& connection) {
    std::lock_guard<std::recursive_mutex> lock(stateMutex);
    cleanups.remove(connection);
}

void CallbackCommonBase::doCleanup() {
    QMap<tovk::common::DelegateConnection, std::function<void()>> toRun;
    QList<std::weak_ptr<ICallback>> partners;
    {
        std::lock_guard<std::recursive_mutex> lock(stateMutex);
        if (removed)
            return;
        removed = true;
        toRun.swap(cleanups);
        partners.swap(cleanupPartners);
        clearFunction();
    }
    releaseWaitingRuns();
    // Outside the lock: a cleanup takes its service's own lock, and a
    // delivery may hold that one while it reaches for ours.
    for (const auto& cleanup : qAsConst(toRun)) {
        if (!cleanup)
            continue;
        try {
            cleanup();
        } catch (const std::exception& e) {
            qWarning() << "Callback cleanup failed:" << address() << " - token: " << token << e.what();
        } catch (...) {
            qWarning() << "Callback cleanup failed:" << address() << " - token: " << token;
        }
    }
    for (const auto& partner : qAsConst(partners))
        if (auto other = partner.lock())
            other->doCleanup();
}

QObject* CallbackCommonBase::getContext() const {
    std::lock_guard<std::recursive_mutex> lock(contextMutex);
    return context;
}

bool CallbackCommonBase::isContextDestroyed() const {
    std::lock_guard<std::recursive_mutex> lock(contextMutex);
    return contextDestroyed;
}

void CallbackCommonBase::setContext(QObject* newContext) {
    std::lock_guard<std::recursive_mutex> lock(contextMutex);
    QObject::disconnect(contextConnection);
    contextConnection = {};
    context = newContext;
    contextDestroyed = false;
    if (newContext) {
        contextConnection = QObject::connect(newContext, &QObject::destroyed,
                                             [watch = contextWatch] { watch->contextDestroyed(); });
    }
}

void CallbackCommonBase::cleanupWithOther(std::weak_ptr<ICallback> other) {
    {
        std::lock_guard<std::recursive_mutex> lock(stateMutex);
        if (!removed) {
            cleanupPartners.append(std::move(other));
            return;
        }
    }
    if (auto callback = other.lock())
        callback->doCleanup();
}

void CallbackCommonBase::clean(std::function<void()> clearing) {
    {
        std::lock_guard<std::recursive_mutex> lock(stateMutex);
        removed = true;
        if (clearing)
            clearing();
    }
    releaseWaitingRuns();
}

void CallbackCommonBase::setRunning(QObject* marker, bool isRunning) {
    {
        std::lock_guard<std::mutex> lock(runningMutex);
        if (isRunning) {
            running.insert(marker);
            return;
        }
        running.remove(marker);
        started.remove(marker);
    }
    runningCondition.notify_all();
}

bool CallbackCommonBase::beginRun(QObject* marker) {
    std::lock_guard<std::mutex> lock(runningMutex);
    if (!running.contains(marker))
        return false;
    started.insert(marker);
    return true;
}

void CallbackCommonBase::releaseWaitingRuns() {
    {
        std::lock_guard<std::mutex> lock(runningMutex);
        for (auto it = running.begin(); it != running.end();) {
            if (started.contains(*it))
                ++it;
            else
                it = running.erase(it);
        }
    }
    runningCondition.notify_all();
}

void CallbackCommonBase::markContextDestroyed() {
    {
        std::lock_guard<std::recursive_mutex> lock(contextMutex);
        contextDestroyed = true;
    }
    releaseWaitingRuns();
}

void CallbackCommonBase::warnContextDestroyed() const {
    qWarning() << "Callback not called because its context object has already been destroyed."
               << address() << " - token: " << token;
}

void CallbackCommonBase::reportException(const char* what) const {
    if (what)
        qCritical() << "Callback threw an exception:" << what << address() << " - token: " << token;
    else
        qCritical() << "Callback threw an unknown exception:" << address() << " - token: " << token;
}

} // namespace zazure::common
