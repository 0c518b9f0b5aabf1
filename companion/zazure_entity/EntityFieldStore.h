#pragma once

#include "zazure_entity/ComplexTypeObserver.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>

#include <experimental/optional>
#include <memory>

namespace zazure::db {

// The field values of an entity or relation by field key, with the keys
// changed since the last clearDirty().
class EntityFieldStore {
public:
    QVariant getField(const QString& key) const { return m_values.value(key); }
    void setField(const QString& key, const QVariant& value) {
        m_values.insert(key, value);
        m_dirty.insert(key);
    }
    bool hasField(const QString& key) const { return m_values.contains(key); }
    void removeField(const QString& key) {
        m_values.remove(key);
        m_dirty.insert(key);
    }
    QList<QString> keys() const { return m_values.keys(); }

    bool isDirty(const QString& key) const { return m_dirty.contains(key); }
    bool isDirty() const { return !m_dirty.isEmpty(); }
    QSet<QString> dirtyKeys() const { return m_dirty; }
    void clearDirty() { m_dirty.clear(); }

    template <class T> T get(const QString& key, const T& fallback) const {
        auto it = m_values.constFind(key);
        if (it == m_values.constEnd() || !it->isValid())
            return fallback;
        return it->template value<T>();
    }
    template <class T> void set(const QString& key, const T& value) {
        setField(key, QVariant::fromValue(value));
    }

    template <class T> std::experimental::optional<T> getOptional(const QString& key) const {
        auto it = m_values.constFind(key);
        if (it == m_values.constEnd() || !it->isValid())
            return std::experimental::nullopt;
        return it->template value<T>();
    }
    template <class T>
    void setOptional(const QString& key, const std::experimental::optional<T>& value) {
        if (value)
            set<T>(key, *value);
        else
            removeField(key);
    }

    // An observer on a structured member; with init an empty member first
    // gets a default value. Observing for change marks the member changed.
    template <class T>
    std::shared_ptr<ComplexTypeObserver<T>> observe(const QString& key, bool init) {
        auto it = m_values.find(key);
        if (it == m_values.end() || !it->isValid()) {
            if (!init)
                return std::make_shared<ComplexTypeObserver<T>>(nullptr, true);
            it = m_values.insert(key, QVariant::fromValue(T{}));
        }
        m_dirty.insert(key);
        // QHash keeps each value where it is until it is removed, so the
        // pointer stays valid while the member exists.
        return std::make_shared<ComplexTypeObserver<T>>(static_cast<T*>(it->data()), false);
    }

    // Values only: which keys were changed is bookkeeping, not content.
    bool operator==(const EntityFieldStore& other) const { return m_values == other.m_values; }
    bool operator!=(const EntityFieldStore& other) const { return !(*this == other); }

private:
    QHash<QString, QVariant> m_values;
    QSet<QString> m_dirty;
};

} // namespace zazure::db
