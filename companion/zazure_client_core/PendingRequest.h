#pragma once

// A request the session asked for at its entry and that others may wait for:
// held weakly, so a request that ended and was dropped counts as done.

#include "tovk_common/AsyncTask.h"

#include <memory>
#include <mutex>

namespace zazure::client::core {

class PendingRequest {
public:
    void set(const std::shared_ptr<tovk::common::AsyncTask>& request) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_request = request;
    }
    // True when the request has ended or none is pending.
    bool waitForEnd(int timeoutMs) const {
        std::shared_ptr<tovk::common::AsyncTask> request;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            request = m_request.lock();
        }
        return !request || request->waitForEnd(timeoutMs);
    }

private:
    mutable std::mutex m_mutex;
    std::weak_ptr<tovk::common::AsyncTask> m_request;
};

} // namespace zazure::client::core
