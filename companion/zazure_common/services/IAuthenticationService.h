#pragma once

#include "async/ServiceBases.h"
#include "records/LoginRecords.h"

#include <QList>
#include <QObject>

namespace zazure::common {

namespace details {

// The Qt signals of IAuthenticationService: its proxy emits them as the server
// pushes them, pages connect to them.
class IAuthenticationServiceMeta : public QObject {
    Q_OBJECT

public:
    IAuthenticationServiceMeta() = default;

signals:
    void loadedPluginsChanged(QList<zazure::common::LoadedPluginCheck> plugins);
};

} // namespace details

// The server's AuthenticationService as the client calls it;
// a proxy implements it.
class IAuthenticationService
    : public tovk::common::ITypedClientService<IAuthenticationService,
                                               details::IAuthenticationServiceMeta> {
public:
    ~IAuthenticationService() override = default;
};

} // namespace zazure::common
