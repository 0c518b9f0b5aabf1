#pragma once

#include "async/ServiceBases.h"

#include <QObject>

namespace zazure::common {

namespace details {

// The Qt object of IPersonalWebAPIService; the service pushes no signals.
class IPersonalWebAPIServiceMeta : public QObject {
    Q_OBJECT

public:
    IPersonalWebAPIServiceMeta() = default;
};

} // namespace details

// The server's PersonalWebAPIService as the client calls it;
// a proxy implements it.
class IPersonalWebAPIService
    : public tovk::common::ITypedClientService<IPersonalWebAPIService,
                                               details::IPersonalWebAPIServiceMeta> {
public:
    ~IPersonalWebAPIService() override = default;
};

} // namespace zazure::common
