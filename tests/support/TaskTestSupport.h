#pragma once

// Small helpers for tests of code that runs tasks.

#include "async/AsyncFunction.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QtGlobal>

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

namespace zazure::test {

// A one-shot gate a task body can wait on while the test arranges things.
// Going out of scope opens it and waits for its waiters to leave, so a body
// still waiting never touches a destroyed gate.
class Gate {
public:
    Gate() = default;
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;
    ~Gate() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_open = true;
        m_condition.notify_all();
        m_condition.wait(lock, [this] { return m_waiters == 0; });
    }

    void open() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_condition.notify_all();
    }
    // Waits at most a few seconds so a broken test fails instead of hanging.
    bool wait() {
        std::unique_lock<std::mutex> lock(m_mutex);
        ++m_waiters;
        const bool opened =
            m_condition.wait_for(lock, std::chrono::seconds(10), [this] { return m_open; });
        --m_waiters;
        m_condition.notify_all();
        return opened;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
    bool m_open = false;
    int m_waiters = 0;
};

// Records events from any thread in the order they happen.
class EventLog {
public:
    void add(const QString& event) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.append(event);
    }
    QStringList events() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }
    int count(const QString& event) const { return events().count(event); }

private:
    mutable std::mutex m_mutex;
    QStringList m_events;
};

// A task service whose hooks for the main thread go to the test's thread.
inline std::shared_ptr<tovk::common::AsyncTaskService> makeTaskService(int workers = 4) {
    auto service = std::make_shared<tovk::common::AsyncTaskService>(workers);
    service->setMainThread(QThread::currentThread());
    return service;
}

inline QString errorText(const std::exception_ptr& error) {
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("?");
    }
}

template <class E> bool holds(const std::exception_ptr& error) {
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const E&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace zazure::test
