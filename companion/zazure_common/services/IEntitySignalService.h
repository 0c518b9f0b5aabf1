#pragma once

#include "async/AsyncFunction.h"
#include "async/ServiceBases.h"
#include "records/Callback.h"
#include "zazure_common/CommonEnums.h"
#include "zazure_common/Predicate.h"
#include "zazure_common/RelationWithKeys.h"
#include "zazure_entity/EntityBase.h"
#include "zazure_entity/EntityTypes.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>

#include <memory>

namespace zazure::common {

namespace details {

// The Qt object of IEntitySignalService; the service pushes no signals.
class IEntitySignalServiceMeta : public QObject {
    Q_OBJECT

public:
    IEntitySignalServiceMeta() = default;
};

} // namespace details

// The server's EntitySignalService as the client calls it;
// a proxy implements it.
//
// Subscriptions to changes of entities and relations. Each returns a task
// that has not been started; when it runs, the callback is registered and
// the server is asked to report the changes to it, until the callback is
// released (or the server drops it). The callback runs in the thread of its
// context object. A null callback registers nothing; the request is sent.
class IEntitySignalService
    : public tovk::common::ITypedClientService<IEntitySignalService,
                                               details::IEntitySignalServiceMeta> {
public:
    using Task = std::shared_ptr<tovk::common::AsyncTask>;
    // Ids of the entities concerned.
    using EntityIds = QList<int>;
    // Keys of the relations concerned.
    using RelationKeys = QList<QPair<int, int>>;
    // A pair of keys per changed relation.
    using RelationKeyChanges = QList<QPair<QPair<int, int>, QPair<int, int>>>;
    using EntityIdsByType = QMap<zazure::db::EntityType, QList<int>>;
    using RelationKeysByType = QMap<zazure::db::RelationType, QList<QPair<int, int>>>;
    using ChangedEntities = QPair<EntityChange, QList<std::shared_ptr<zazure::db::Entity>>>;
    using ChangedRelations = QPair<RelationChange, QList<RelationWithKeys>>;

    ~IEntitySignalService() override = default;

    virtual Task listenEntitiesPersisted(std::shared_ptr<Callback<EntityIds>> callback,
                                         zazure::db::EntityType type, Predicate predicate) = 0;
    virtual Task listenEntitiesUpdated(std::shared_ptr<Callback<EntityIds>> callback,
                                       zazure::db::EntityType type, Predicate predicate) = 0;
    virtual Task listenEntitiesRemoving(std::shared_ptr<Callback<EntityIds>> callback,
                                        zazure::db::EntityType type, Predicate predicate) = 0;
    virtual Task listenEntitiesRemoved(std::shared_ptr<Callback<EntityIds>> callback,
                                       zazure::db::EntityType type, Predicate predicate) = 0;
    virtual Task listenEntitiesHistoricChanged(std::shared_ptr<Callback<EntityIds>> callback,
                                               zazure::db::EntityType type,
                                               Predicate predicate) = 0;
    virtual Task listenRelationLinked(std::shared_ptr<Callback<RelationKeys>> callback,
                                      zazure::db::RelationType type, Predicate predicate) = 0;
    virtual Task listenRelationUnlinked(std::shared_ptr<Callback<RelationKeys>> callback,
                                        zazure::db::RelationType type, Predicate predicate) = 0;
    virtual Task listenRelationHistoricChanged(std::shared_ptr<Callback<RelationKeys>> callback,
                                               zazure::db::RelationType type,
                                               Predicate predicate) = 0;
    virtual Task listenRelationChanged(std::shared_ptr<Callback<RelationKeyChanges>> callback,
                                       zazure::db::RelationType type, Predicate predicate) = 0;
    virtual Task listenEntities(std::shared_ptr<Callback<EntityIds>> callback,
                                zazure::db::EntityType type, Predicate predicate,
                                EntityChange changes) = 0;
    virtual Task listenRelation(std::shared_ptr<Callback<RelationKeys>> callback,
                                zazure::db::RelationType type, Predicate predicate,
                                RelationChange changes) = 0;
    virtual Task listenMultipleEntities(std::shared_ptr<Callback<EntityIdsByType>> callback,
                                        QList<zazure::db::EntityType> types,
                                        EntityChange changes) = 0;
    virtual Task listenMultipleRelations(std::shared_ptr<Callback<RelationKeysByType>> callback,
                                         QList<zazure::db::RelationType> types,
                                         RelationChange changes) = 0;
    virtual Task listenEntitiesWithEntities(std::shared_ptr<Callback<ChangedEntities>> callback,
                                            zazure::db::EntityType type, Predicate predicate,
                                            EntityChange changes) = 0;
    virtual Task listenRelationWithRelations(std::shared_ptr<Callback<ChangedRelations>> callback,
                                             zazure::db::RelationType type, Predicate predicate,
                                             RelationChange changes) = 0;
};

} // namespace zazure::common
