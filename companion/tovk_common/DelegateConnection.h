#pragma once

#include <QUuid>

namespace tovk::common {

// Identifies one registered delegate (a task hook, a callback clean-up).
// A default-constructed handle carries a fresh id and so matches nothing
// registered elsewhere.
class DelegateConnection {
public:
    DelegateConnection() : m_id(QUuid::createUuid()) {}
    explicit DelegateConnection(const QUuid& id) : m_id(id) {}

    const QUuid& getId() const { return m_id; }

    friend bool operator==(const DelegateConnection& a, const DelegateConnection& b) {
        return a.m_id == b.m_id;
    }
    friend bool operator!=(const DelegateConnection& a, const DelegateConnection& b) {
        return !(a == b);
    }
    friend bool operator<(const DelegateConnection& a, const DelegateConnection& b) {
        return a.m_id < b.m_id;
    }

private:
    QUuid m_id;
};

} // namespace tovk::common
