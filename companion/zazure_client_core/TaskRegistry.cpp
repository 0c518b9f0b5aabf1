#include "zazure_client_core/ITaskRegistry.h"

#include "async/AsyncFunction.h"

#include <algorithm>

namespace zazure::client::core {

TaskRegistry::~TaskRegistry() = default;

std::vector<std::shared_ptr<tovk::common::AsyncTask>> TaskRegistry::running() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::shared_ptr<tovk::common::AsyncTask>> alive;
    m_tasks.erase(std::remove_if(m_tasks.begin(), m_tasks.end(),
                                 [&alive](const std::weak_ptr<tovk::common::AsyncTask>& weak) {
                                     auto task = weak.lock();
                                     if (!task || task->isEnded())
                                         return true;
                                     alive.push_back(std::move(task));
                                     return false;
                                 }),
                  m_tasks.end());
    return alive;
}

int TaskRegistry::getTaskCount() const { return static_cast<int>(running().size()); }

void TaskRegistry::start() {}

void TaskRegistry::registerTask(const std::shared_ptr<tovk::common::AsyncTask>& task) {
    if (!task)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tasks.push_back(task);
}

void TaskRegistry::cancelAll() {
    for (const auto& task : running())
        task->cancel();
}

} // namespace zazure::client::core
