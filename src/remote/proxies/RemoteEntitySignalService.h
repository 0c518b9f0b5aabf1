#pragma once

#include "remote/ProxyFrame.h"
#include "zazure_common/services/IEntitySignalService.h"

#include <memory>

namespace zazure::remote {

// The client end of the server's EntitySignalService: the subscriptions to
// changes of entities and relations, and the delivery of what the server
// pushes for them.
class RemoteEntitySignalService : public ProxyFrame, public zazure::common::IEntitySignalService {
    Q_OBJECT

public:
    RemoteEntitySignalService(std::shared_ptr<tovk::common::AsyncTaskService> taskService,
                              std::shared_ptr<zazure::common::ServerControlService> serverControlService,
                              std::shared_ptr<SignalClient> signalClient);
    ~RemoteEntitySignalService() override;

    // A pushed value, by its type text, to the callback registered under its
    // token.
    void handleCallbackJson(const PushFrame& frame) override;

    Task listenEntitiesPersisted(std::shared_ptr<zazure::common::Callback<EntityIds>> callback,
                                 zazure::db::EntityType type,
                                 zazure::common::Predicate predicate) override;
    Task listenEntitiesUpdated(std::shared_ptr<zazure::common::Callback<EntityIds>> callback,
                               zazure::db::EntityType type,
                               zazure::common::Predicate predicate) override;
    Task listenEntitiesRemoving(std::shared_ptr<zazure::common::Callback<EntityIds>> callback,
                                zazure::db::EntityType type,
                                zazure::common::Predicate predicate) override;
    Task listenEntitiesRemoved(std::shared_ptr<zazure::common::Callback<EntityIds>> callback,
                               zazure::db::EntityType type,
                               zazure::common::Predicate predicate) override;
    Task listenEntitiesHistoricChanged(std::shared_ptr<zazure::common::Callback<EntityIds>> callback,
                                       zazure::db::EntityType type,
                                       zazure::common::Predicate predicate) override;
    Task listenRelationLinked(std::shared_ptr<zazure::common::Callback<RelationKeys>> callback,
                              zazure::db::RelationType type,
                              zazure::common::Predicate predicate) override;
    Task listenRelationUnlinked(std::shared_ptr<zazure::common::Callback<RelationKeys>> callback,
                                zazure::db::RelationType type,
                                zazure::common::Predicate predicate) override;
    Task listenRelationHistoricChanged(std::shared_ptr<zazure::common::Callback<RelationKeys>> callback,
                                       zazure::db::RelationType type,
                                       zazure::common::Predicate predicate) override;
    Task listenRelationChanged(std::shared_ptr<zazure::common::Callback<RelationKeyChanges>> callback,
                               zazure::db::RelationType type,
                               zazure::common::Predicate predicate) override;
    Task listenEntities(std::shared_ptr<zazure::common::Callback<EntityIds>> callback,
                        zazure::db::EntityType type, zazure::common::Predicate predicate,
                        zazure::common::EntityChange changes) override;
    Task listenRelation(std::shared_ptr<zazure::common::Callback<RelationKeys>> callback,
                        zazure::db::RelationType type, zazure::common::Predicate predicate,
                        zazure::common::RelationChange changes) override;
    Task listenMultipleEntities(std::shared_ptr<zazure::common::Callback<EntityIdsByType>> callback,
                                QList<zazure::db::EntityType> types,
                                zazure::common::EntityChange changes) override;
    Task listenMultipleRelations(std::shared_ptr<zazure::common::Callback<RelationKeysByType>> callback,
                                 QList<zazure::db::RelationType> types,
                                 zazure::common::RelationChange changes) override;
    Task listenEntitiesWithEntities(std::shared_ptr<zazure::common::Callback<ChangedEntities>> callback,
                                    zazure::db::EntityType type, zazure::common::Predicate predicate,
                                    zazure::common::EntityChange changes) override;
    Task listenRelationWithRelations(std::shared_ptr<zazure::common::Callback<ChangedRelations>> callback,
                                     zazure::db::RelationType type,
                                     zazure::common::Predicate predicate,
                                     zazure::common::RelationChange changes) override;

private:
    template <class Record, class T, class Type>
    Task subscribe(const char* method, std::shared_ptr<zazure::common::Callback<T>> callback,
                   Type type, zazure::common::Predicate predicate);
    template <class Record, class T, class Type, class Change>
    Task subscribe(const char* method, std::shared_ptr<zazure::common::Callback<T>> callback,
                   Type type, zazure::common::Predicate predicate, Change changes);
    template <class Record, class T, class Type, class Change>
    Task subscribeMany(const char* method, std::shared_ptr<zazure::common::Callback<T>> callback,
                       QList<Type> types, Change changes);
};

} // namespace zazure::remote
