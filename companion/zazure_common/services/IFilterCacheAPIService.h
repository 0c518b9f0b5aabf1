#pragma once

#include "async/ServiceBases.h"

#include <QObject>

namespace zazure::common {

namespace details {

// The Qt object of IFilterCacheAPIService; the service pushes no signals.
class IFilterCacheAPIServiceMeta : public QObject {
    Q_OBJECT

public:
    IFilterCacheAPIServiceMeta() = default;
};

} // namespace details

// The server's FilterCacheAPIService as the client calls it;
// a proxy implements it.
class IFilterCacheAPIService
    : public tovk::common::ITypedClientService<IFilterCacheAPIService,
                                               details::IFilterCacheAPIServiceMeta> {
public:
    ~IFilterCacheAPIService() override = default;
};

} // namespace zazure::common
