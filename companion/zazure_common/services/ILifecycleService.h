#pragma once

#include "async/ServiceBases.h"

#include <QObject>

namespace zazure::common {

namespace details {

// The Qt signals of ILifecycleService: its proxy emits them as the server
// pushes them, pages connect to them.
class ILifecycleServiceMeta : public QObject {
    Q_OBJECT

public:
    ILifecycleServiceMeta() = default;

signals:
    void initializeDatabase();
    void initializeServices();
    void initializeACUCommunication();
    void deinitializeDatabase();
    void deinitializeServices();
    void deinitializeACUCommunication();
};

} // namespace details

// The server's LifecycleService as the client calls it;
// a proxy implements it.
class ILifecycleService
    : public tovk::common::ITypedClientService<ILifecycleService,
                                               details::ILifecycleServiceMeta> {
public:
    ~ILifecycleService() override = default;
};

} // namespace zazure::common
