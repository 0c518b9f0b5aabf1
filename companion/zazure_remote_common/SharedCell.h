#pragma once

// A value that one thread writes and others read (the session token, the
// company id): every access is guarded, and readers get a copy.

#include <mutex>
#include <utility>

namespace zazure::remote {

template <class T> class SharedCell {
public:
    SharedCell() = default;
    explicit SharedCell(T value) : m_value(std::move(value)) {}

    T get() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_value;
    }
    void set(T value) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_value = std::move(value);
    }

private:
    mutable std::mutex m_mutex;
    T m_value{};
};

} // namespace zazure::remote
