#pragma once

#include "zazure_entity/EntityTypes.h"

#include <QList>
#include <QString>

#include <memory>

namespace zazure::common {

// Defined with the predicates of the common library.
template <class E> class SubjectPredicate;

// Names one field of one entity or relation class, possibly as reached
// through a relation end (a handle) or through a base entity type.
class Field {
public:
    Field(QString className, QString fieldName, QString key, qint32 owner)
        : m_className(std::move(className)), m_fieldName(std::move(fieldName)),
          m_key(std::move(key)), m_owner(owner) {}
    virtual ~Field() = default;

    virtual std::unique_ptr<Field> clone() const { return std::make_unique<Field>(*this); }
    virtual std::unique_ptr<Field> inContext(db::HandleType handle) const {
        return inContextEntityImpl(handle);
    }
    virtual std::unique_ptr<Field> inContext(db::EntityType baseType) const {
        return inBaseContextImpl(baseType);
    }

    const QString& getClassName() const { return m_className; }
    const QString& getFieldName() const { return m_fieldName; }
    const QString& getKey() const { return m_key; }
    // EntityType of an entity field; -(RelationType + 1) of a relation field.
    qint32 getOwner() const { return m_owner; }
    // The handle or base type the field is placed in; 0 when none.
    qint32 getContext() const { return m_context; }
    bool isInHandleContext() const { return m_contextKind == ContextKind::Handle; }
    bool isInBaseContext() const { return m_contextKind == ContextKind::Base; }

    bool operator==(const Field& other) const {
        return m_className == other.m_className && m_fieldName == other.m_fieldName &&
               m_owner == other.m_owner && m_context == other.m_context &&
               m_contextKind == other.m_contextKind;
    }
    bool operator!=(const Field& other) const { return !(*this == other); }

protected:
    std::unique_ptr<Field> inContextEntityImpl(db::HandleType handle) const {
        auto field = std::make_unique<Field>(*this);
        field->m_context = static_cast<qint32>(handle);
        field->m_contextKind = ContextKind::Handle;
        return field;
    }
    std::unique_ptr<Field> inBaseContextImpl(db::EntityType baseType) const {
        auto field = std::make_unique<Field>(*this);
        field->m_context = static_cast<qint32>(baseType);
        field->m_contextKind = ContextKind::Base;
        return field;
    }

private:
    enum class ContextKind : qint8 { None, Handle, Base };

    QString m_className;
    QString m_fieldName;
    QString m_key;
    qint32 m_owner;
    qint32 m_context = 0;
    ContextKind m_contextKind = ContextKind::None;
};

// The typed reference to field F of class E. Every entity and relation class
// has one static object of it per field, named after the field.
template <class E, auto F> class SubjectField : public Field {
public:
    using Subject = E;
    static constexpr auto field = F;

    using Field::Field;

    // The field's value is one of the values; defined in
    // zazure_common/Predicate.h, which its callers include for the result.
    template <class V> SubjectPredicate<E> in(const QList<V>& values) const;

    std::unique_ptr<Field> clone() const override {
        return std::make_unique<SubjectField>(*this);
    }
    std::unique_ptr<Field> inContext(db::HandleType handle) const override {
        return inContextEntityImpl(handle);
    }
    std::unique_ptr<Field> inContext(db::EntityType baseType) const override {
        return inBaseContextImpl(baseType);
    }
};

} // namespace zazure::common
