#include "remote/proxies/RemoteEntitySignalService.h"

#include "records/EntitySignalArgs.h"
#include "remote/proxies/ProxySupport.h"
#include "zazure_entity_serialization/EntityPointerForm.h"

namespace zazure::remote {

using namespace zazure::common;
using zazure::db::EntityType;
using zazure::db::RelationType;

RemoteEntitySignalService::RemoteEntitySignalService(
    std::shared_ptr<tovk::common::AsyncTaskService> taskService,
    std::shared_ptr<ServerControlService> serverControlService,
    std::shared_ptr<SignalClient> signalClient)
    : ProxyFrame(std::move(taskService), std::move(serverControlService), std::move(signalClient),
                 QStringLiteral("EntitySignalService")) {}

RemoteEntitySignalService::~RemoteEntitySignalService() {
    stopPushedMessages(*this, getSignalClient());
}

template <class Record, class T, class Type>
IEntitySignalService::Task
RemoteEntitySignalService::subscribe(const char* method, std::shared_ptr<Callback<T>> callback,
                                     Type type, Predicate predicate) {
    typename Record::Args args;
    args.callback = callback;
    args.type = type;
    args.predicate = std::move(predicate);
    return subscriptionRequest(method, std::move(args), std::move(callback));
}

template <class Record, class T, class Type, class Change>
IEntitySignalService::Task
RemoteEntitySignalService::subscribe(const char* method, std::shared_ptr<Callback<T>> callback,
                                     Type type, Predicate predicate, Change changes) {
    typename Record::Args args;
    args.callback = callback;
    args.type = type;
    args.predicate = std::move(predicate);
    args.changes = changes;
    return subscriptionRequest(method, std::move(args), std::move(callback));
}

template <class Record, class T, class Type, class Change>
IEntitySignalService::Task
RemoteEntitySignalService::subscribeMany(const char* method, std::shared_ptr<Callback<T>> callback,
                                         QList<Type> types, Change changes) {
    typename Record::Args args;
    args.callback = callback;
    args.types = std::move(types);
    args.changes = changes;
    return subscriptionRequest(method, std::move(args), std::move(callback));
}

IEntitySignalService::Task
RemoteEntitySignalService::listenEntitiesPersisted(std::shared_ptr<Callback<EntityIds>> callback,
                                                   EntityType type, Predicate predicate) {
    return subscribe<EntitySignalService_ListenEntitiesPersisted>(
        "listenEntitiesPersisted", std::move(callback), type, std::move(predicate));
}

IEntitySignalService::Task
RemoteEntitySignalService::listenEntitiesUpdated(std::shared_ptr<Callback<EntityIds>> callback,
                                                 EntityType type, Predicate predicate) {
    return subscribe<EntitySignalService_ListenEntitiesUpdated>(
        "listenEntitiesUpdated", std::move(callback), type, std::move(predicate));
}

IEntitySignalService::Task
RemoteEntitySignalService::listenEntitiesRemoving(std::shared_ptr<Callback<EntityIds>> callback,
                                                  EntityType type, Predicate predicate) {
    return subscribe<EntitySignalService_ListenEntitiesRemoving>(
        "listenEntitiesRemoving", std::move(callback), type, std::move(predicate));
}

IEntitySignalService::Task
RemoteEntitySignalService::listenEntitiesRemoved(std::shared_ptr<Callback<EntityIds>> callback,
                                                 EntityType type, Predicate predicate) {
    return subscribe<EntitySignalService_ListenEntitiesRemoved>(
        "listenEntitiesRemoved", std::move(callback), type, std::move(predicate));
}

IEntitySignalService::Task RemoteEntitySignalService::listenEntitiesHistoricChanged(
    std::shared_ptr<Callback<EntityIds>> callback, EntityType type, Predicate predicate) {
    return subscribe<EntitySignalService_ListenEntitiesHistoricChanged>(
        "listenEntitiesHistoricChanged", std::move(callback), type, std::move(predicate));
}

IEntitySignalService::Task
RemoteEntitySignalService::listenRelationLinked(std::shared_ptr<Callback<RelationKeys>> callback,
                                                RelationType type, Predicate predicate) {
    return subscribe<EntitySignalService_ListenRelationLinked>(
        "listenRelationLinked", std::move(callback), type, std::move(predicate));
}

IEntitySignalService::Task
RemoteEntitySignalService::listenRelationUnlinked(std::shared_ptr<Callback<RelationKeys>> callback,
                                                  RelationType type, Predicate predicate) {
    return subscribe<EntitySignalService_ListenRelationUnlinked>(
        "listenRelationUnlinked", std::move(callback), type, std::move(predicate));
}

IEntitySignalService::Task RemoteEntitySignalService::listenRelationHistoricChanged(
    std::shared_ptr<Callback<RelationKeys>> callback, RelationType type, Predicate predicate) {
    return subscribe<EntitySignalService_ListenRelationHistoricChanged>(
        "listenRelationHistoricChanged", std::move(callback), type, std::move(predicate));
}

IEntitySignalService::Task RemoteEntitySignalService::listenRelationChanged(
    std::shared_ptr<Callback<RelationKeyChanges>> callback, RelationType type,
    Predicate predicate) {
    return subscribe<EntitySignalService_ListenRelationChanged>(
        "listenRelationChanged", std::move(callback), type, std::move(predicate));
}

IEntitySignalService::Task
RemoteEntitySignalService::listenEntities(std::shared_ptr<Callback<EntityIds>> callback,
                                          EntityType type, Predicate predicate,
                                          EntityChange changes) {
    return subscribe<EntitySignalService_ListenEntities>("listenEntities", std::move(callback),
                                                         type, std::move(predicate), changes);
}

IEntitySignalService::Task
RemoteEntitySignalService::listenRelation(std::shared_ptr<Callback<RelationKeys>> callback,
                                          RelationType type, Predicate predicate,
                                          RelationChange changes) {
    return subscribe<EntitySignalService_ListenRelation>("listenRelation", std::move(callback),
                                                         type, std::move(predicate), changes);
}

IEntitySignalService::Task RemoteEntitySignalService::listenMultipleEntities(
    std::shared_ptr<Callback<EntityIdsByType>> callback, QList<EntityType> types,
    EntityChange changes) {
    return subscribeMany<EntitySignalService_ListenMultipleEntities>(
        "listenMultipleEntities", std::move(callback), std::move(types), changes);
}

IEntitySignalService::Task RemoteEntitySignalService::listenMultipleRelations(
    std::shared_ptr<Callback<RelationKeysByType>> callback, QList<RelationType> types,
    RelationChange changes) {
    return subscribeMany<EntitySignalService_ListenMultipleRelations>(
        "listenMultipleRelations", std::move(callback), std::move(types), changes);
}

IEntitySignalService::Task RemoteEntitySignalService::listenEntitiesWithEntities(
    std::shared_ptr<Callback<ChangedEntities>> callback, EntityType type, Predicate predicate,
    EntityChange changes) {
    return subscribe<EntitySignalService_ListenEntitiesWithEntities>(
        "listenEntitiesWithEntities", std::move(callback), type, std::move(predicate), changes);
}

IEntitySignalService::Task RemoteEntitySignalService::listenRelationWithRelations(
    std::shared_ptr<Callback<ChangedRelations>> callback, RelationType type, Predicate predicate,
    RelationChange changes) {
    return subscribe<EntitySignalService_ListenRelationWithRelations>(
        "listenRelationWithRelations", std::move(callback), type, std::move(predicate), changes);
}

void RemoteEntitySignalService::handleCallbackJson(const PushFrame& frame) {
    // Tried in this order; the type text must match exactly.
    dispatchCallbackJson(
        frame, {
                  {QStringLiteral("QList<int>"),
                   [this](const PushFrame& pushed) { deliverCallback<EntityIds>(pushed); }},
                  {QStringLiteral("QList<QPair<int,int>>"),
                   [this](const PushFrame& pushed) { deliverCallback<RelationKeys>(pushed); }},
                  {QStringLiteral("QMap<db::EntityType,QList<int>>"),
                   [this](const PushFrame& pushed) { deliverCallback<EntityIdsByType>(pushed); }},
                  {QStringLiteral("QList<QPair<QPair<int,int>,QPair<int,int>>>"),
                   [this](const PushFrame& pushed) {
                       deliverCallback<RelationKeyChanges>(pushed);
                   }},
                  {QStringLiteral("QMap<db::RelationType,QList<QPair<int,int>>>"),
                   [this](const PushFrame& pushed) {
                       deliverCallback<RelationKeysByType>(pushed);
                   }},
                  {QStringLiteral("QPair<common::RelationChange,QList<common::RelationWithKeys>>"),
                   [this](const PushFrame& pushed) { deliverCallback<ChangedRelations>(pushed); }},
                  {QStringLiteral("QPair<common::EntityChange,QList<std::shared_ptr<db::Entity>>>"),
                   [this](const PushFrame& pushed) { deliverCallback<ChangedEntities>(pushed); }},
              });
}

} // namespace zazure::remote
