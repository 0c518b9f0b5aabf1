#pragma once

#include "async/ServiceBases.h"

#include <QObject>

namespace zazure::common {

namespace details {

// The Qt signals of IResourceLockService: its proxy emits them as the server
// pushes them, pages connect to them.
class IResourceLockServiceMeta : public QObject {
    Q_OBJECT

public:
    IResourceLockServiceMeta() = default;

signals:
    void locksChanged();
};

} // namespace details

// The server's ResourceLockService as the client calls it;
// a proxy implements it.
class IResourceLockService
    : public tovk::common::ITypedClientService<IResourceLockService,
                                               details::IResourceLockServiceMeta> {
public:
    ~IResourceLockService() override = default;
};

} // namespace zazure::common
