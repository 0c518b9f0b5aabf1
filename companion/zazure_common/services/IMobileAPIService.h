#pragma once

#include "async/ServiceBases.h"

#include <QObject>

namespace zazure::common {

namespace details {

// The Qt object of IMobileAPIService; the service pushes no signals.
class IMobileAPIServiceMeta : public QObject {
    Q_OBJECT

public:
    IMobileAPIServiceMeta() = default;
};

} // namespace details

// The server's MobileAPIService as the client calls it;
// a proxy implements it.
class IMobileAPIService
    : public tovk::common::ITypedClientService<IMobileAPIService,
                                               details::IMobileAPIServiceMeta> {
public:
    ~IMobileAPIService() override = default;
};

} // namespace zazure::common
