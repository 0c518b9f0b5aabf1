#pragma once

#include "async/ServiceBases.h"

#include <QObject>

namespace zazure::common {

namespace details {

// The Qt object of IHRAPIService; the service pushes no signals.
class IHRAPIServiceMeta : public QObject {
    Q_OBJECT

public:
    IHRAPIServiceMeta() = default;
};

} // namespace details

// The server's HRAPIService as the client calls it;
// a proxy implements it.
class IHRAPIService
    : public tovk::common::ITypedClientService<IHRAPIService,
                                               details::IHRAPIServiceMeta> {
public:
    ~IHRAPIService() override = default;
};

} // namespace zazure::common
