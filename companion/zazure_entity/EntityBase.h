#pragma once

#include "zazure_entity/EntityFieldStore.h"
#include "zazure_entity/EntityTypes.h"
#include "zazure_entity/Field.h"

#include <QSet>
#include <QString>

#include <memory>

namespace zazure::common {

template <class T> class ICloneable {
public:
    virtual ~ICloneable() = default;
    virtual std::shared_ptr<T> clone() const = 0;
};

// Whether a query of the entity cache includes entities marked removed.
enum class EntityQueryMethod : qint32 {
    ShowDeleted = 0,
    HideDeleted = 1,
};

inline QString enumToText(EntityQueryMethod value) {
    // Only HideDeleted hides: any other value shows deleted entities.
    return value == EntityQueryMethod::HideDeleted ? QStringLiteral("HideDeleted")
                                                   : QStringLiteral("ShowDeleted");
}
inline bool enumFromText(const QString& text, EntityQueryMethod& value) {
    if (text == QLatin1String("ShowDeleted"))
        value = EntityQueryMethod::ShowDeleted;
    else if (text == QLatin1String("HideDeleted"))
        value = EntityQueryMethod::HideDeleted;
    else
        return false;
    return true;
}

} // namespace zazure::common

namespace zazure::db {

// Base of every entity. A new entity's id stays below 1 until the server has
// stored it.
class Entity : public zazure::common::ICloneable<Entity> {
public:
    // Travels in the JSON pointer form of the entity model's serialization.
    using OwnPointerForm = void;

    ~Entity() override = default;

    int getId() const { return m_id; }
    void setId(int id) { m_id = id; }
    bool isPersistent() const { return m_id >= 1; }

    virtual EntityType getEntityType() const = 0;
    virtual QString getTypeName() const = 0;

    // Marks the entity removed; its cache reports it as deleted.
    void remove() { m_removed = true; }
    bool isRemoved() const { return m_removed; }

    QVariant getField(const QString& key) const { return m_fields.getField(key); }
    void setField(const QString& key, const QVariant& value) { m_fields.setField(key, value); }
    const EntityFieldStore& fieldStore() const { return m_fields; }
    EntityFieldStore& fieldStore() { return m_fields; }
    bool isDirty() const { return m_fields.isDirty(); }
    void clearDirty() { m_fields.clearDirty(); }

    // Takes over every field value of an entity of the same type (not the id).
    void importFieldsFrom(const Entity& other) {
        if (other.getEntityType() != getEntityType())
            return;
        for (const QString& key : other.m_fields.keys())
            m_fields.setField(key, other.m_fields.getField(key));
    }

protected:
    Entity() = default;
    Entity(const Entity&) = default;
    Entity& operator=(const Entity&) = default;

private:
    int m_id = 0;
    bool m_removed = false;
    EntityFieldStore m_fields;
};

// Downcast that checks the entity's type against the class's derived types;
// null when the entity is of another type.
template <class T> std::shared_ptr<T> entity_cast(const std::shared_ptr<Entity>& entity) {
    if (!entity || !T::derivedTypes().contains(entity->getEntityType()))
        return nullptr;
    return std::static_pointer_cast<T>(entity);
}

} // namespace zazure::db
