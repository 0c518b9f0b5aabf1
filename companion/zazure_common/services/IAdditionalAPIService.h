#pragma once

#include "async/ServiceBases.h"

#include <QObject>

namespace zazure::common {

namespace details {

// The Qt object of IAdditionalAPIService; the service pushes no signals.
class IAdditionalAPIServiceMeta : public QObject {
    Q_OBJECT

public:
    IAdditionalAPIServiceMeta() = default;
};

} // namespace details

// The server's AdditionalAPIService as the client calls it;
// a proxy implements it.
class IAdditionalAPIService
    : public tovk::common::ITypedClientService<IAdditionalAPIService,
                                               details::IAdditionalAPIServiceMeta> {
public:
    ~IAdditionalAPIService() override = default;
};

} // namespace zazure::common
