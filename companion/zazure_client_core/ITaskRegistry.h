#pragma once

#include <QObject>

#include <memory>
#include <mutex>
#include <vector>

namespace tovk::common {
class AsyncTask;
} // namespace tovk::common

namespace zazure::client::core {

// The long-running tasks of the session (exports, automated reports).
class ITaskRegistry : public QObject {
    Q_OBJECT

public:
    ITaskRegistry() = default;
    ~ITaskRegistry() override = default;

    // The tasks that still run.
    virtual int getTaskCount() const = 0;
    virtual void start() = 0;
    // Keeps track of a long-running task while it runs (held weakly).
    virtual void registerTask(const std::shared_ptr<tovk::common::AsyncTask>& task) = 0;
    // Cancels every registered task that still runs.
    virtual void cancelAll() = 0;

signals:
    void automatedReportStateChanged(bool running);
};

class TaskRegistry : public ITaskRegistry {
    Q_OBJECT

public:
    TaskRegistry() = default;
    ~TaskRegistry() override;

    int getTaskCount() const override;
    void start() override;
    void registerTask(const std::shared_ptr<tovk::common::AsyncTask>& task) override;
    void cancelAll() override;

private:
    std::vector<std::shared_ptr<tovk::common::AsyncTask>> running() const;

    mutable std::mutex m_mutex;
    mutable std::vector<std::weak_ptr<tovk::common::AsyncTask>> m_tasks;
};

} // namespace zazure::client::core
