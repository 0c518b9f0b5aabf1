#pragma once

#include "async/ServiceBases.h"

#include <QObject>

namespace zazure::common {

namespace details {

// The Qt object of IVenueAdmissionWebAPIService; the service pushes no signals.
class IVenueAdmissionWebAPIServiceMeta : public QObject {
    Q_OBJECT

public:
    IVenueAdmissionWebAPIServiceMeta() = default;
};

} // namespace details

// The server's VenueAdmissionWebAPIService as the client calls it;
// a proxy implements it.
class IVenueAdmissionWebAPIService
    : public tovk::common::ITypedClientService<IVenueAdmissionWebAPIService,
                                               details::IVenueAdmissionWebAPIServiceMeta> {
public:
    ~IVenueAdmissionWebAPIService() override = default;
};

} // namespace zazure::common
