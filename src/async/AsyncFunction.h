#pragma once

// The typed side of the task runtime: function tasks with a result, their
// completion callbacks, the typed view of a task, starting a task under a task
// manager and the factories of the task service. Include this header, not the
// runtime's own, wherever tasks are made or started.

#include "tovk_common/AsyncTask.h"
#include "tovk_common/AsyncTaskService.h"
#include "tovk_common/TaskManager.h"

#include <QDebug>

#include <functional>
#include <memory>
#include <stdexcept>

namespace tovk::common {

// A task that carries one result of type T. The body stores it with setResult
// while the task runs; completion callbacks get their own copy once the task
// has finished.
template <class T> class AsyncFunction : public AsyncTask {
public:
    AsyncFunction(std::shared_ptr<AsyncTaskService> service, Body body)
        : AsyncTask(std::move(service), std::move(body)) {}
    ~AsyncFunction() override = default;

    void initialize() override {
        AsyncFunction* self = this;
        // Each run starts without a result, whatever an earlier run left.
        onStarted([self](std::shared_ptr<AsyncTask>) { self->m_hasResult = false; }, false,
                  nullptr);
        AsyncTask::initialize();
    }

    void setResult(T value) {
        const State state = getState();
        if (state == Canceled || state == TimedOut || state == Terminated)
            return; // a late result of a task that was stopped
        if (state != Running)
            throw std::runtime_error("Result can only be set while task is running.");
        m_result = value;
        m_hasResult = true;
        QMessageLogger(nullptr, 0, nullptr).debug() << "Task's (" << reinterpret_cast<qintptr>(this)
                                 << ") result set.";
    }

    std::shared_ptr<AsyncFunction<T>> onResultAvailable(std::function<void(T)> callback,
                                                        bool inMainThread = true) {
        AsyncFunction* self = this;
        auto hook = [self, callback](std::shared_ptr<AsyncTask>) {
            if (!self->m_hasResult)
                throw std::runtime_error("Task finished without providing a result.");
            T copy(self->m_result);
            callback(std::move(copy));
        };
        std::shared_ptr<AsyncTask> owner = onFinished(std::move(hook), inMainThread, nullptr);
        return owner->template asFunction<T>();
    }

private:
    T m_result{};
    bool m_hasResult = false;
};

template <class T> std::shared_ptr<AsyncFunction<T>> AsyncTask::asFunction() {
    std::shared_ptr<AsyncTask> self = shared_from_this();
    std::shared_ptr<AsyncFunction<T>> typed = std::dynamic_pointer_cast<AsyncFunction<T>>(self);
    self.reset();
    if (!typed)
        throw std::runtime_error("Cannot convert AsyncTask to desired AsyncFunction.");
    return typed;
}

template <ManagedTaskBehaviour B, class M>
std::shared_ptr<AsyncTask> AsyncTask::run(TaskManager<M>* manager, OptionalPriority priority) {
    {
        std::shared_ptr<AsyncTask> self = shared_from_this();
        std::weak_ptr<AsyncTask> weak = self;
        static_cast<AbstractTaskManager*>(manager)->addManagedTaskBase(weak, true, B);
    }
    return runUnmanaged(priority);
}

template <class T, bool Core>
std::shared_ptr<AsyncFunction<T>>
AsyncTaskService::createFunction(std::function<bool(std::shared_ptr<AsyncFunction<T>>)> body) {
    static_assert(Core, "the core form of createFunction is instantiated with true");
    std::shared_ptr<AsyncTaskService> service = shared_from_this();
    // The adapter owns the body and nothing else, so no chain of owners leads
    // from the task through its body back to the task.
    AsyncTask::Body adapter = [body](std::shared_ptr<AsyncTask> task) -> bool {
        std::shared_ptr<AsyncFunction<T>> typed = task->template asFunction<T>();
        if (!body)
            throw std::bad_function_call();
        return body(std::move(typed));
    };
    auto* raw = new AsyncFunction<T>(service, std::move(adapter));
    service.reset();
    std::shared_ptr<AsyncFunction<T>> task(raw);
    addTask(task);
    return task;
}

template <class T>
std::shared_ptr<AsyncFunction<T>>
AsyncTaskService::createFunction(std::function<void(std::shared_ptr<AsyncFunction<T>>)> body) {
    std::function<bool(std::shared_ptr<AsyncFunction<T>>)> wrapper =
        [body](std::shared_ptr<AsyncFunction<T>> function) {
            if (!body)
                throw std::bad_function_call();
            body(std::move(function));
            return true;
        };
    return createFunction<T, true>(std::move(wrapper));
}

} // namespace tovk::common
