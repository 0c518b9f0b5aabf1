#pragma once

#include "async/ServiceBases.h"

#include <QObject>

namespace zazure::common {

namespace details {

// The Qt object of IAccessControlAPIService; the service pushes no signals.
class IAccessControlAPIServiceMeta : public QObject {
    Q_OBJECT

public:
    IAccessControlAPIServiceMeta() = default;
};

} // namespace details

// The server's AccessControlAPIService as the client calls it;
// a proxy implements it.
class IAccessControlAPIService
    : public tovk::common::ITypedClientService<IAccessControlAPIService,
                                               details::IAccessControlAPIServiceMeta> {
public:
    ~IAccessControlAPIService() override = default;
};

} // namespace zazure::common
