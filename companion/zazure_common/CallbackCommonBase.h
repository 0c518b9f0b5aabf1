#pragma once

#include "zazure_common/ICallback.h"

#include <QDebug>
#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QObject>
#include <QSet>
#include <QThread>
#include <QUuid>

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

namespace zazure::common {

// The untyped core of every callback: token, context object, removal and the
// delivery of values into the context object's thread.
//
// A delivery blocks its thread until the function has run in the context
// thread or it is certain that it will not run; the value stays where the
// delivering thread keeps it and is read by address. Each delivery is a run
// marker in `running`. A run that has not started yet is released at once
// when the callback is removed or its context object dies; a run that has
// started is waited for, since it reads the delivering thread's value.
class CallbackCommonBase : public ICallback {
public:
    CallbackCommonBase(const QUuid& token, QObject* context);
    ~CallbackCommonBase() override;

    CallbackCommonBase(const CallbackCommonBase&) = delete;
    CallbackCommonBase& operator=(const CallbackCommonBase&) = delete;

    QUuid getToken() const override;
    bool isRemoved() const override;
    tovk::common::DelegateConnection addCleanup(std::function<void()> cleanup) override;
    void removeCleanup(const tovk::common::DelegateConnection& connection) override;
    void doCleanup() override;
    QObject* getContext() const override;
    bool isContextDestroyed() const override;
    // Destroying the context object refuses later deliveries and removes the
    // callback, so the server stops sending to a receiver that is gone.
    void setContext(QObject* context) override;
    void cleanupWithOther(std::weak_ptr<ICallback> other) override;

    // Empties the stored function; called with stateMutex held.
    virtual void clearFunction() = 0;

    // Marks the callback removed and runs the given function under
    // stateMutex; registered cleanups do not run. For the destructor.
    void clean(std::function<void()> clearing);

    // Adds or removes a run marker; removing wakes the waiting deliveries.
    void setRunning(QObject* marker, bool isRunning);

    // Delivers *value (no value for T = void) to the function in the context
    // object's thread and returns once it has run or will not run. Throws
    // std::bad_weak_ptr for a callback that no shared pointer owns.
    template <class T, class F> void runCore(const T* value, bool cleanupAfterRun, F function);

protected:
    quintptr address() const { return reinterpret_cast<quintptr>(static_cast<const ICallback*>(this)); }

    mutable std::recursive_mutex stateMutex;   // removed, cleanups, taking the function
    mutable std::recursive_mutex contextMutex; // context, contextDestroyed
    const QUuid token;
    QObject* context = nullptr;
    QMap<tovk::common::DelegateConnection, std::function<void()>> cleanups;
    bool removed = false;
    bool contextDestroyed = false;
    QSet<QObject*> running;
    std::mutex runningMutex;
    std::condition_variable runningCondition;

private:
    struct ContextWatch;

    // Shared by a queued run and its copies: the last copy to go, after the
    // run or when Qt drops it with its receiver, takes the marker out.
    struct RunTicket {
        RunTicket(std::shared_ptr<ICallback> owner, CallbackCommonBase* callback,
                  std::shared_ptr<QObject> marker);
        RunTicket(const RunTicket&) = delete;
        RunTicket& operator=(const RunTicket&) = delete;
        ~RunTicket();

        std::shared_ptr<ICallback> owner;
        CallbackCommonBase* callback;
        std::shared_ptr<QObject> marker;
    };

    template <class T, class F> struct QueuedRun {
        std::shared_ptr<RunTicket> ticket;
        F function;
        const T* value;
        void operator()() { ticket->callback->invokeRun(ticket->marker.get(), value, function); }
    };

    // Runs the function for one marker unless the run was released or the
    // callback removed; always takes the marker out.
    template <class T, class F> void invokeRun(QObject* marker, const T* value, const F& function);

    bool beginRun(QObject* marker);
    void releaseWaitingRuns();
    void markContextDestroyed();
    void warnContextDestroyed() const;
    void reportException(const char* what) const;

    QSet<QObject*> started; // markers whose function has begun; under runningMutex
    QList<std::weak_ptr<ICallback>> cleanupPartners; // under stateMutex
    QMetaObject::Connection contextConnection;       // under contextMutex
    std::shared_ptr<ContextWatch> contextWatch;
};

template <class T, class F>
void CallbackCommonBase::runCore(const T* value, bool cleanupAfterRun, F function) {
    const std::shared_ptr<ICallback> self = shared_from_this();
    const auto marker = std::make_shared<QObject>();

    QObject* target = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(contextMutex);
        if (contextDestroyed) {
            warnContextDestroyed();
            return;
        }
        target = context;
    }
    F toRun;
    {
        std::lock_guard<std::recursive_mutex> lock(stateMutex);
        if (removed)
            return;
        if (!function) {
            qWarning() << "Callback without function.";
            return;
        }
        toRun = std::move(function);
    }
    setRunning(marker.get(), true);

    bool direct = target == nullptr;
    if (target) {
        // Held while posting: the context object is destroyed only in its
        // own thread, and its destruction waits here before it can go on.
        std::unique_lock<std::recursive_mutex> lock(contextMutex);
        if (contextDestroyed) {
            lock.unlock();
            warnContextDestroyed();
            setRunning(marker.get(), false);
            return;
        }
        if (target->thread() == QThread::currentThread()) {
            direct = true;
        } else {
            auto ticket = std::make_shared<RunTicket>(self, this, marker);
            QMetaObject::invokeMethod(target, QueuedRun<T, F>{std::move(ticket), std::move(toRun), value},
                                      Qt::QueuedConnection);
        }
    }
    if (direct)
        invokeRun(marker.get(), value, toRun);
    toRun = F();

    {
        std::unique_lock<std::mutex> lock(runningMutex);
        runningCondition.wait(lock, [this, &marker] { return !running.contains(marker.get()); });
    }
    if (cleanupAfterRun)
        doCleanup();
}

template <class T, class F>
void CallbackCommonBase::invokeRun(QObject* marker, const T* value, const F& function) {
    // A released run must not touch the value: its delivery may have returned.
    if (!beginRun(marker))
        return;
    bool skip = false;
    {
        std::lock_guard<std::recursive_mutex> lock(stateMutex);
        skip = removed;
    }
    if (!skip) {
        // An exception must neither end the context thread's event loop nor
        // leave its delivery waiting.
        try {
            if constexpr (std::is_void_v<T>)
                function();
            else
                function(T(*value));
        } catch (const std::exception& e) {
            reportException(e.what());
        } catch (...) {
            reportException(nullptr);
        }
    }
    setRunning(marker, false);
}

} // namespace zazure::common
