#pragma once

// Subscriptions to changes of entities and relations. None of them carries a
// caller context; the server addresses the callback by its token. Every key
// is always written: a predicate that accepts everything still goes out as
// its object, since the server expects the member.

#include "records/ArgsSupport.h"
#include "zazure_common/CommonEnums.h"
#include "zazure_common/Predicate.h"
#include "zazure_common/RelationWithKeys.h"
#include "zazure_entity/EntityBase.h"
#include "zazure_entity/EntityTypes.h"

#include <QMap>

namespace zazure::common {

// "callback", "type", "predicate".
template <class T, class Type> struct TypePredicateArgs {
    std::shared_ptr<Callback<T>> callback;
    Type type{};
    Predicate predicate;

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
            {"callback", S::serializeItem<Archive>(callback)},
            {"type", S::serializeItem<Archive>(type)},
            {"predicate", S::serializeItem<Archive>(predicate)},
        });
    }
};

// "callback", "type", "predicate", "changes".
template <class T, class Type, class Change> struct TypePredicateChangesArgs {
    std::shared_ptr<Callback<T>> callback;
    Type type{};
    Predicate predicate;
    Change changes{};

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
            {"callback", S::serializeItem<Archive>(callback)},
            {"type", S::serializeItem<Archive>(type)},
            {"predicate", S::serializeItem<Archive>(predicate)},
            {"changes", S::serializeItem<Archive>(changes)},
        });
    }
};

// "callback", "types", "changes": several types, no predicate.
template <class T, class Type, class Change> struct TypesChangesArgs {
    std::shared_ptr<Callback<T>> callback;
    QList<Type> types;
    Change changes{};

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
            {"callback", S::serializeItem<Archive>(callback)},
            {"types", S::serializeItem<Archive>(types)},
            {"changes", S::serializeItem<Archive>(changes)},
        });
    }
};

struct EntitySignalService_ListenEntitiesPersisted {
    static constexpr bool quietRequest = false;
    using Args = TypePredicateArgs<QList<int>, zazure::db::EntityType>;
};

struct EntitySignalService_ListenEntitiesUpdated {
    static constexpr bool quietRequest = false;
    using Args = TypePredicateArgs<QList<int>, zazure::db::EntityType>;
};

struct EntitySignalService_ListenEntitiesRemoving {
    static constexpr bool quietRequest = false;
    using Args = TypePredicateArgs<QList<int>, zazure::db::EntityType>;
};

struct EntitySignalService_ListenEntitiesRemoved {
    static constexpr bool quietRequest = false;
    using Args = TypePredicateArgs<QList<int>, zazure::db::EntityType>;
};

struct EntitySignalService_ListenEntitiesHistoricChanged {
    static constexpr bool quietRequest = false;
    using Args = TypePredicateArgs<QList<int>, zazure::db::EntityType>;
};

struct EntitySignalService_ListenRelationLinked {
    static constexpr bool quietRequest = false;
    using Args = TypePredicateArgs<QList<QPair<int, int>>, zazure::db::RelationType>;
};

struct EntitySignalService_ListenRelationUnlinked {
    static constexpr bool quietRequest = false;
    using Args = TypePredicateArgs<QList<QPair<int, int>>, zazure::db::RelationType>;
};

struct EntitySignalService_ListenRelationHistoricChanged {
    static constexpr bool quietRequest = false;
    using Args = TypePredicateArgs<QList<QPair<int, int>>, zazure::db::RelationType>;
};

struct EntitySignalService_ListenRelationChanged {
    static constexpr bool quietRequest = false;
    using Args = TypePredicateArgs<QList<QPair<QPair<int, int>, QPair<int, int>>>,
                                   zazure::db::RelationType>;
};

struct EntitySignalService_ListenEntities {
    static constexpr bool quietRequest = false;
    using Args = TypePredicateChangesArgs<QList<int>, zazure::db::EntityType, EntityChange>;
};

struct EntitySignalService_ListenRelation {
    static constexpr bool quietRequest = false;
    using Args = TypePredicateChangesArgs<QList<QPair<int, int>>, zazure::db::RelationType, RelationChange>;
};

struct EntitySignalService_ListenMultipleEntities {
    static constexpr bool quietRequest = false;
    using Args = TypesChangesArgs<QMap<zazure::db::EntityType, QList<int>>, zazure::db::EntityType,
                                  EntityChange>;
};

struct EntitySignalService_ListenMultipleRelations {
    static constexpr bool quietRequest = false;
    using Args = TypesChangesArgs<QMap<zazure::db::RelationType, QList<QPair<int, int>>>,
                                  zazure::db::RelationType, RelationChange>;
};

struct EntitySignalService_ListenEntitiesWithEntities {
    static constexpr bool quietRequest = false;
    using Args =
        TypePredicateChangesArgs<QPair<EntityChange, QList<std::shared_ptr<zazure::db::Entity>>>,
                                 zazure::db::EntityType, EntityChange>;
};

struct EntitySignalService_ListenRelationWithRelations {
    static constexpr bool quietRequest = false;
    using Args = TypePredicateChangesArgs<QPair<RelationChange, QList<RelationWithKeys>>,
                                          zazure::db::RelationType, RelationChange>;
};

} // namespace zazure::common
