#pragma once

#include "async/ServiceBases.h"

#include <QObject>

namespace zazure::common {

namespace details {

// The Qt object of IBenchmarkAPIService; the service pushes no signals.
class IBenchmarkAPIServiceMeta : public QObject {
    Q_OBJECT

public:
    IBenchmarkAPIServiceMeta() = default;
};

} // namespace details

// The server's BenchmarkAPIService as the client calls it;
// a proxy implements it.
class IBenchmarkAPIService
    : public tovk::common::ITypedClientService<IBenchmarkAPIService,
                                               details::IBenchmarkAPIServiceMeta> {
public:
    ~IBenchmarkAPIService() override = default;
};

} // namespace zazure::common
