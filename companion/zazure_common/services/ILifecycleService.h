#pragma once

#include "async/ServiceBases.h"

#include <QObject>

#include <memory>

namespace tovk::common {
class AsyncTask;
} // namespace tovk::common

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
// a proxy implements it. The methods start, authenticate, reconnect and stop
// the client's remote layer and push channel; nothing is sent to the server.
class ILifecycleService
    : public tovk::common::ITypedClientService<ILifecycleService,
                                               details::ILifecycleServiceMeta> {
public:
    ~ILifecycleService() override = default;

    // These three do their work before they return; the task carries nothing.
    virtual std::shared_ptr<tovk::common::AsyncTask> initialize() = 0;
    virtual std::shared_ptr<tovk::common::AsyncTask> authenticateSignalSockets() = 0;
    virtual std::shared_ptr<tovk::common::AsyncTask> reconnectSignalSockets() = 0;
    // The task that closes the push channel and stops the remote layer, not
    // started: it ends once both are done.
    virtual std::shared_ptr<tovk::common::AsyncTask> deinitialize() = 0;
};

} // namespace zazure::common
