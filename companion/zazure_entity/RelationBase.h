#pragma once

#include "zazure_entity/EntityBase.h"

#include <QDateTime>
#include <QList>
#include <QUuid>

#include <typeinfo>

namespace zazure::db {

// Base of every relation class: the relation's own fields and its type.
class Relation : public zazure::common::ICloneable<Relation> {
public:
    // Travels in the JSON pointer form of the entity model's serialization.
    using OwnPointerForm = void;

    ~Relation() override = default;

    RelationType getRelationType() const { return m_type; }

    QVariant getField(const QString& key) const { return m_fields.getField(key); }
    void setField(const QString& key, const QVariant& value) { m_fields.setField(key, value); }
    const EntityFieldStore& fieldStore() const { return m_fields; }
    EntityFieldStore& fieldStore() { return m_fields; }

    // Two relations are equal only when they are of the same class, so two
    // relation types with the same ends never compare equal.
    bool operator==(const Relation& other) const {
        return typeid(*this) == typeid(other) && m_type == other.m_type &&
               m_fields == other.m_fields;
    }
    bool operator!=(const Relation& other) const { return !(*this == other); }

protected:
    explicit Relation(RelationType type) : m_type(type) {}
    Relation(const Relation&) = default;
    Relation& operator=(const Relation&) = default;

private:
    RelationType m_type;
    EntityFieldStore m_fields;
};

// A relation that is valid for a period: the historic stamps.
class IHistoric {
public:
    virtual ~IHistoric() = default;
    virtual QDateTime getHistoricValidFrom() const = 0;
    virtual void setHistoricValidFrom(const QDateTime& value) = 0;
    virtual QDateTime getHistoricValidTo() const = 0;
    virtual void setHistoricValidTo(const QDateTime& value) = 0;
};

class HistoricRelation : public Relation, public IHistoric {
public:
    QDateTime getHistoricValidFrom() const override {
        return fieldStore().get<QDateTime>(kValidFrom(), QDateTime());
    }
    void setHistoricValidFrom(const QDateTime& value) override {
        fieldStore().set<QDateTime>(kValidFrom(), value);
    }
    QDateTime getHistoricValidTo() const override {
        return fieldStore().get<QDateTime>(kValidTo(), QDateTime());
    }
    void setHistoricValidTo(const QDateTime& value) override {
        fieldStore().set<QDateTime>(kValidTo(), value);
    }
    bool isHistoricValidFromDirty() const { return fieldStore().isDirty(kValidFrom()); }
    bool isHistoricValidToDirty() const { return fieldStore().isDirty(kValidTo()); }

    // Equality without the validity stamps, for finding the same link again.
    bool equalsIgnoringValidity(const HistoricRelation& other) const {
        if (typeid(*this) != typeid(other) || getRelationType() != other.getRelationType())
            return false;
        EntityFieldStore mine = fieldStore();
        EntityFieldStore theirs = other.fieldStore();
        for (auto* store : {&mine, &theirs}) {
            store->removeField(kValidFrom());
            store->removeField(kValidTo());
        }
        return mine == theirs;
    }

protected:
    using Relation::Relation;

private:
    static QString kValidFrom() { return QStringLiteral("historicValidFrom"); }
    static QString kValidTo() { return QStringLiteral("historicValidTo"); }
};

struct RelationTypeInfo {
    RelationType type;
    QString name;
    QString firstEnd;
    QString secondEnd;
    bool historic;
};

} // namespace zazure::db
