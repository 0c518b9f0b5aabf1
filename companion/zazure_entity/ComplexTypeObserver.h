#pragma once

namespace zazure::db {

// Hands out a structured member of an entity or record for changing it in
// place: get() points at the member inside its holder, so a change made
// through it is a change of the holder. An observer must not outlive its
// holder.
template <class T> class ComplexTypeObserver {
public:
    ComplexTypeObserver(T* target, bool null) : m_target(target), m_null(null || !target) {}
    virtual ~ComplexTypeObserver() = default;

    // The member, or null when it holds no value.
    T* get() const { return m_null ? nullptr : m_target; }
    virtual bool isNull() const { return m_null; }
    bool isActive() const { return m_active; }
    void deactivate() { m_active = false; }

private:
    T* m_target;
    bool m_active = true;
    bool m_null;
};

} // namespace zazure::db
