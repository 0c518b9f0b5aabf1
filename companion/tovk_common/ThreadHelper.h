#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QThread;

namespace tovk::common {

enum class DispatchMethod : int {
    Queued = 0,         // post the call and return at once
    BlockingQueued = 1, // post the call and return once it has run
};

// Carries a function into the thread the receiver lives in.
class ContextReceiver : public QObject, public std::enable_shared_from_this<ContextReceiver> {
    Q_OBJECT

public:
    explicit ContextReceiver(std::function<void()> function);

    // Runs the function in the calling thread; the dispatcher calls it from
    // the receiver's thread.
    void call();

private:
    std::function<void()> m_function;
};

// Sets a receiver's call off in the receiver's thread and keeps receiver and
// dispatcher alive until the call has run or has been dropped.
class ContextDispatcher : public std::enable_shared_from_this<ContextDispatcher> {
public:
    ContextDispatcher(std::shared_ptr<ContextReceiver> receiver, DispatchMethod method);

    // With BlockingQueued this waits until the call has run, unless the
    // receiver's thread has stopped; an exception of the call is then thrown
    // here. With Queued an exception is logged in the receiver's thread.
    void doDispatch();

private:
    std::shared_ptr<ContextReceiver> m_receiver;
    DispatchMethod m_method;
};

class ThreadHelper {
public:
    ThreadHelper() = delete;

    // True when the thread can take dispatched calls; logs a warning if not.
    static bool checkTargetThread(QThread* target);

    // Runs the function in the target thread (at once when that is the
    // calling thread).
    static void dispatchToThread(QThread* target, DispatchMethod method,
                                 std::function<void()> function);
};

} // namespace tovk::common
