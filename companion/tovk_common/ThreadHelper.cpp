#include "tovk_common/ThreadHelper.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>

#include <condition_variable>
#include <mutex>

namespace tovk::common {

namespace {

// Shared by every copy of a dispatched call. Destroying the last copy, after
// the call ran or when its event was dropped, releases the waiting caller.
struct Completion {
    std::mutex mutex;
    std::condition_variable condition;
    bool done = false;
    std::exception_ptr error;
};

struct CompletionGuard {
    explicit CompletionGuard(std::shared_ptr<Completion> c) : completion(std::move(c)) {}
    CompletionGuard(const CompletionGuard&) = delete;
    CompletionGuard& operator=(const CompletionGuard&) = delete;
    std::shared_ptr<Completion> completion;
    ~CompletionGuard() {
        {
            std::lock_guard<std::mutex> lock(completion->mutex);
            completion->done = true;
        }
        completion->condition.notify_all();
    }
};

bool threadTakesCalls(QThread* thread) {
    if (!thread || thread->isFinished())
        return false;
    auto* app = QCoreApplication::instance();
    return thread->isRunning() || (app && app->thread() == thread);
}

} // namespace

ContextReceiver::ContextReceiver(std::function<void()> function)
    : m_function(std::move(function)) {}

void ContextReceiver::call() {
    m_function();
}

ContextDispatcher::ContextDispatcher(std::shared_ptr<ContextReceiver> receiver,
                                     DispatchMethod method)
    : m_receiver(std::move(receiver)), m_method(method) {}

void ContextDispatcher::doDispatch() {
    auto completion = std::make_shared<Completion>();
    auto guard = std::make_shared<CompletionGuard>(completion);
    const bool blocking = m_method == DispatchMethod::BlockingQueued;
    QThread* target = m_receiver->thread();

    QMetaObject::invokeMethod(
        m_receiver.get(),
        [self = shared_from_this(), guard = std::move(guard), blocking] {
            try {
                self->m_receiver->call();
            } catch (...) {
                if (blocking) {
                    std::lock_guard<std::mutex> lock(guard->completion->mutex);
                    guard->completion->error = std::current_exception();
                } else {
                    qWarning() << "Exception in a call dispatched to another thread.";
                }
            }
        },
        Qt::QueuedConnection);

    if (!blocking || !threadTakesCalls(target) || target == QThread::currentThread())
        return;
    std::unique_lock<std::mutex> lock(completion->mutex);
    while (!completion->done) {
        // Wake now and then: a target thread that stops never runs the call.
        completion->condition.wait_for(lock, std::chrono::milliseconds(50));
        if (!completion->done && !threadTakesCalls(target))
            return;
    }
    if (completion->error)
        std::rethrow_exception(completion->error);
}

bool ThreadHelper::checkTargetThread(QThread* target) {
    if (threadTakesCalls(target))
        return true;
    qWarning() << "Dispatch target thread is not running:" << target;
    return false;
}

} // namespace tovk::common
