#pragma once

// The unit of entity data exchanged with the server: a token, entities by
// entity type, relations by relation type; besides, on the client only, the
// change tags of the items a page saves and an index of the entities by id.

#include "zazure_common/RelationWithKeys.h"

#include "serialization/ContainerForms.h"
#include "serialization/PointerForms.h"
#include "zazure_entity_serialization/EntityPointerForm.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <cstring>
#include <string>
#include <typeinfo>
#include <memory>
#include <type_traits>

namespace zazure::db {

// Sets of entities hold them by object identity: two objects with the same id
// are two elements.
template <class T, std::enable_if_t<std::is_base_of_v<Entity, T>, int> = 0>
uint qHash(const std::shared_ptr<T>& entity, uint seed = 0) {
    return ::qHash(reinterpret_cast<quintptr>(entity.get()), seed);
}

} // namespace zazure::db

namespace zazure::common {

class DataSet : public std::enable_shared_from_this<DataSet> {
public:
    using EntitySet = QSet<std::shared_ptr<zazure::db::Entity>>;
    // The readers may hold several entries under one type; every one counts.
    using EntityMap = QMap<zazure::db::EntityType, EntitySet>;
    using RelationSet = QSet<RelationWithKeys>;
    using RelationMap = QMap<zazure::db::RelationType, RelationSet>;
    using EntityIndex = QMap<int, std::shared_ptr<zazure::db::Entity>>;

    // A change set's tag is one of these followed by the type name of its
    // class (deletedTag + User::typeName).
    static const QString deletedTag;
    static const QString createdTag;
    static const QString updatedTag;

    // An empty data set with a fresh token.
    DataSet();
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;
    virtual ~DataSet();

    const QUuid& getToken() const { return m_token; }
    void setToken(const QUuid& token) { m_token = token; }

    const EntityMap& getEntities() const { return m_entities; }
    const RelationMap& getRelations() const { return m_relations; }
    bool isEmpty() const { return m_entities.isEmpty() && m_relations.isEmpty(); }

    // Adds every entity of every entry of the map under the entry's type.
    void addEntities(const EntityMap& entities);
    // Adds the entities under their own types; a non-empty tag files them as
    // a change set too. Null pointers are left out.
    void addEntities(const EntitySet& entities, const QString& tag = QString());
    void addRelations(const RelationMap& relations);
    void addRelations(zazure::db::RelationType type, const RelationSet& relations,
                      const QString& tag = QString());
    // Takes the entities (by identity) or records out of the data set, its
    // index and its change sets.
    void removeEntities(const EntitySet& entities);
    void removeRelations(const RelationSet& relations);

    // The change sets of one type; empty when there is none.
    EntitySet filterCreated(zazure::db::EntityType type) const;
    EntitySet filterUpdated(zazure::db::EntityType type) const;
    EntitySet filterDeleted(zazure::db::EntityType type) const;
    RelationSet filterCreated(zazure::db::RelationType type) const;
    RelationSet filterUpdated(zazure::db::RelationType type) const;
    RelationSet filterDeleted(zazure::db::RelationType type) const;

    // The entities of one type by id (the last one added wins an id).
    EntityIndex getEntitiesById(zazure::db::EntityType type) const;

    // Writes "token", "entities" and "relations" into the current object
    // node.
    template <class Archive> void save(Archive& archive) const;
    // Reads the data set object at the current node: "token" replaces the
    // token, "entities" and "relations" are added to what the data set holds.
    // Members come in any order; others are passed over. Nothing is changed
    // unless the whole object was read.
    template <class Archive> void load(Archive& archive);

private:
    using EntityMultiMap = QMultiMap<zazure::db::EntityType, EntitySet>;
    using RelationMultiMap = QMultiMap<zazure::db::RelationType, RelationSet>;

    template <class Map, class Key, class Set, class Archive>
    static Map readKindMap(Archive& archive, const char* name, bool (*toKind)(const QString&, Key&));

    void addToIndex(zazure::db::EntityType type, const EntitySet& entities);

    QUuid m_token;
    EntityMap m_entities;
    RelationMap m_relations;
    QHash<QString, EntitySet> m_entityChanges;
    QHash<QString, RelationSet> m_relationChanges;
    QMap<zazure::db::EntityType, EntityIndex> m_index;
    mutable QMutex m_indexLock;
};

namespace dataset_detail {
void warnSkippedKind(const char* name);
[[noreturn]] void unregistered(const std::string& name, const char* direction);
} // namespace dataset_detail

template <class Map, class Key, class Set, class Archive>
Map DataSet::readKindMap(Archive& archive, const char* name,
                         bool (*toKind)(const QString&, Key&)) {
    Map fresh;
    archive.setNextName(name);
    archive.startNode();
    // An array or an empty object offers no member: no entries, no error.
    while (archive.isWalkingObject()) {
        const char* kindName = archive.getNodeName();
        Set items;
        tovk::serialization::readValue(archive, kindName, items);
        Key kind{};
        // The value is read even under an unknown name: the objects it
        // introduces may be referred to by number later in the document.
        if (toKind(QString::fromUtf8(kindName), kind))
            fresh.insert(kind, std::move(items));
        else
            dataset_detail::warnSkippedKind(kindName);
    }
    archive.finishNode();
    return fresh;
}

template <class Archive> void DataSet::save(Archive& archive) const {
    archive.setNextName("token");
    tovk::serialization::writeText(archive, m_token.toString());
    tovk::serialization::writeValue(archive, "entities", m_entities);
    tovk::serialization::writeValue(archive, "relations", m_relations);
}

template <class Archive> void DataSet::load(Archive& archive) {
    bool tokenRead = false;
    QUuid token;
    QList<EntityMultiMap> entityMaps;
    QList<RelationMultiMap> relationMaps;
    while (archive.isWalkingObject()) {
        const char* name = archive.getNodeName();
        if (std::strcmp(name, "token") == 0) {
            archive.setNextName(name);
            token = QUuid(tovk::serialization::readText(archive));
            tokenRead = true;
        } else if (std::strcmp(name, "entities") == 0) {
            entityMaps.append(readKindMap<EntityMultiMap, zazure::db::EntityType, EntitySet>(
                archive, name, &zazure::db::stringToEntityType));
        } else if (std::strcmp(name, "relations") == 0) {
            relationMaps.append(
                readKindMap<RelationMultiMap, zazure::db::RelationType, RelationSet>(
                    archive, name, &zazure::db::stringToRelationType));
        } else {
            // A newer server may add members; the known ones after it count.
            archive.skipMember();
        }
    }
    if (tokenRead)
        m_token = token;
    for (const EntityMultiMap& map : entityMaps)
        addEntities(map);
    for (const RelationMultiMap& map : relationMaps)
        addRelations(map);
}

} // namespace zazure::common

namespace tovk::serialization {

// A shared data set travels in cereal's form for a pointer that holds exactly
// its declared class: "polymorphic_id" 1073741824, then "ptr_wrapper" with
// the object number and, on its first occurrence, the data set as "data".
template <> struct JsonForm<std::shared_ptr<zazure::common::DataSet>> {
    using DataSet = zazure::common::DataSet;

    static void read(InputArchive& archive, std::shared_ptr<DataSet>& value) {
        archive.startNode();
        std::uint32_t classId = 0;
        archive(cereal::make_nvp("polymorphic_id", classId));
        std::shared_ptr<DataSet> fresh;
        if (classId & static_cast<std::uint32_t>(cereal::detail::msb2_32bit)) {
            archive.setNextName("ptr_wrapper");
            archive.startNode();
            std::uint32_t id = 0;
            archive(cereal::make_nvp("id", id));
            if (id & cereal::detail::msb_32bit) {
                fresh = std::make_shared<DataSet>();
                tovk::serialization::registerTypedObject(archive, id, fresh);
                archive.setNextName("data");
                archive.startNode();
                fresh->load(archive);
                archive.finishNode();
            } else {
                fresh = tovk::serialization::typedObject<DataSet>(archive, id);
            }
            archive.finishNode();
        } else if (classId != 0) {
            // A class registered by name: none is, for data sets.
            std::string name;
            if (classId & cereal::detail::msb_32bit) {
                archive(cereal::make_nvp("polymorphic_name", name));
                archive.registerPolymorphicName(classId, name);
            } else {
                name = archive.getPolymorphicName(classId);
            }
            zazure::common::dataset_detail::unregistered(name, "load");
        }
        archive.finishNode();
        value = std::move(fresh);
    }

    static void write(OutputArchive& archive, const std::shared_ptr<DataSet>& value) {
        archive.startNode();
        if (!value) {
            archive(cereal::make_nvp("polymorphic_id", std::uint32_t(0)));
            archive.finishNode();
            return;
        }
        const DataSet& object = *value;
        if (typeid(object) != typeid(DataSet))
            zazure::common::dataset_detail::unregistered(cereal::util::demangle(typeid(object).name()),
                                                         "save");
        archive(cereal::make_nvp("polymorphic_id", static_cast<std::uint32_t>(cereal::detail::msb2_32bit)));
        archive.setNextName("ptr_wrapper");
        archive.startNode();
        const std::uint32_t id = archive.registerSharedPointer(value);
        archive(cereal::make_nvp("id", id));
        if (id & cereal::detail::msb_32bit) {
            archive.setNextName("data");
            archive.startNode();
            value->save(archive);
            archive.finishNode();
        }
        archive.finishNode();
        archive.finishNode();
    }
};

} // namespace tovk::serialization
