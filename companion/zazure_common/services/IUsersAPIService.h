#pragma once

#include "async/ServiceBases.h"

#include <QObject>

namespace zazure::common {

namespace details {

// The Qt object of IUsersAPIService; the service pushes no signals.
class IUsersAPIServiceMeta : public QObject {
    Q_OBJECT

public:
    IUsersAPIServiceMeta() = default;
};

} // namespace details

// The server's UsersAPIService as the client calls it;
// a proxy implements it.
class IUsersAPIService
    : public tovk::common::ITypedClientService<IUsersAPIService,
                                               details::IUsersAPIServiceMeta> {
public:
    ~IUsersAPIService() override = default;
};

} // namespace zazure::common
