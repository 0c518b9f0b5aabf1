#include "async/AsyncFunction.h"

namespace tovk::common {

std::shared_ptr<AsyncTask>
AsyncTaskService::createTask(std::function<void(std::shared_ptr<AsyncTask>)> body) {
    AsyncTask::Body adapter = [body](std::shared_ptr<AsyncTask> task) -> bool {
        if (!body)
            throw std::bad_function_call();
        body(std::move(task));
        return true;
    };
    std::shared_ptr<AsyncTaskService> service = shared_from_this();
    auto* raw = new AsyncTask(service, std::move(adapter));
    service.reset();
    std::shared_ptr<AsyncTask> task(raw);
    addTask(task);
    return task;
}

std::shared_ptr<AsyncTask> AsyncTaskService::createNoOpTask() {
    std::shared_ptr<AsyncTaskService> service = shared_from_this();
    auto* raw = new AsyncTask(service, AsyncTask::Body());
    service.reset();
    std::shared_ptr<AsyncTask> task(raw);
    addTask(task);
    return task;
}

} // namespace tovk::common
