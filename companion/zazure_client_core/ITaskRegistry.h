#pragma once

#include <QObject>

namespace zazure::client::core {

// The long-running tasks of the session (exports, automated reports).
class ITaskRegistry : public QObject {
    Q_OBJECT

public:
    ITaskRegistry() = default;
    ~ITaskRegistry() override = default;

    virtual int getTaskCount() const = 0;
    virtual void start() = 0;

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

private:
    int m_count = 0;
};

} // namespace zazure::client::core
