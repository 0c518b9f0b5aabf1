#include "zazure_common/DataSet.h"

#include <QMutexLocker>

namespace zazure::common {

const QString DataSet::deletedTag = QStringLiteral("deleted:");
const QString DataSet::createdTag = QStringLiteral("created:");
const QString DataSet::updatedTag = QStringLiteral("updated:");

DataSet::DataSet() : m_token(QUuid::createUuid()) {}

DataSet::~DataSet() = default;

void DataSet::addToIndex(zazure::db::EntityType type, const EntitySet& entities) {
    QMutexLocker lock(&m_indexLock);
    EntityIndex& index = m_index[type];
    for (const auto& entity : entities) {
        if (entity)
            index.insert(entity->getId(), entity);
    }
}

void DataSet::addEntities(const EntityMap& entities) {
    // Every entry counts, also several under one type.
    for (auto it = entities.cbegin(); it != entities.cend(); ++it) {
        EntitySet& set = m_entities[it.key()];
        for (const auto& entity : it.value())
            set.insert(entity);
        addToIndex(it.key(), it.value());
    }
}

void DataSet::addEntities(const EntitySet& entities, const QString& tag) {
    QMap<zazure::db::EntityType, EntitySet> byType;
    for (const auto& entity : entities) {
        if (entity)
            byType[entity->getEntityType()].insert(entity);
    }
    addEntities(byType);
    if (!tag.isEmpty()) {
        EntitySet& changes = m_entityChanges[tag];
        for (const auto& entity : byType)
            changes.unite(entity);
    }
}

void DataSet::addRelations(const RelationMap& relations) {
    for (auto it = relations.cbegin(); it != relations.cend(); ++it) {
        RelationSet& set = m_relations[it.key()];
        for (const auto& record : it.value())
            set.insert(record);
    }
}

void DataSet::addRelations(zazure::db::RelationType type, const RelationSet& relations,
                           const QString& tag) {
    m_relations[type].unite(relations);
    if (!tag.isEmpty())
        m_relationChanges[tag].unite(relations);
}

void DataSet::removeEntities(const EntitySet& entities) {
    for (auto it = m_entities.begin(); it != m_entities.end(); ++it)
        it.value().subtract(entities);
    for (auto& changes : m_entityChanges)
        changes.subtract(entities);
    QMutexLocker lock(&m_indexLock);
    for (const auto& entity : entities) {
        if (!entity)
            continue;
        for (auto& index : m_index) {
            // Only this object leaves the index, not another one of its id.
            auto found = index.find(entity->getId());
            if (found != index.end() && found.value() == entity)
                index.erase(found);
        }
    }
}

void DataSet::removeRelations(const RelationSet& relations) {
    for (auto it = m_relations.begin(); it != m_relations.end(); ++it)
        it.value().subtract(relations);
    for (auto& changes : m_relationChanges)
        changes.subtract(relations);
}

namespace {
template <class Set, class Type>
Set changeSet(const QHash<QString, Set>& changes, const QString& tag, Type type) {
    return changes.value(tag + zazure::db::toString(type));
}
} // namespace

DataSet::EntitySet DataSet::filterCreated(zazure::db::EntityType type) const {
    return changeSet(m_entityChanges, createdTag, type);
}
DataSet::EntitySet DataSet::filterUpdated(zazure::db::EntityType type) const {
    return changeSet(m_entityChanges, updatedTag, type);
}
DataSet::EntitySet DataSet::filterDeleted(zazure::db::EntityType type) const {
    return changeSet(m_entityChanges, deletedTag, type);
}
DataSet::RelationSet DataSet::filterCreated(zazure::db::RelationType type) const {
    return changeSet(m_relationChanges, createdTag, type);
}
DataSet::RelationSet DataSet::filterUpdated(zazure::db::RelationType type) const {
    return changeSet(m_relationChanges, updatedTag, type);
}
DataSet::RelationSet DataSet::filterDeleted(zazure::db::RelationType type) const {
    return changeSet(m_relationChanges, deletedTag, type);
}

DataSet::EntityIndex DataSet::getEntitiesById(zazure::db::EntityType type) const {
    QMutexLocker lock(&m_indexLock);
    return m_index.value(type);
}

namespace dataset_detail {

void warnSkippedKind(const char* name) {
    qWarning("Skipped the data set member \"%s\": it names no entity or relation type", name);
}

void unregistered(const std::string& name, const char* direction) {
    throw cereal::Exception(std::string("Trying to ") + direction +
                            " an unregistered polymorphic type (" + name +
                            ").\nOnly the class zazure::common::DataSet itself travels as a "
                            "data set; no subclass is registered.");
}

} // namespace dataset_detail

} // namespace zazure::common
