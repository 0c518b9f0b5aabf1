#pragma once

#include "async/ServiceBases.h"

#include <QObject>

namespace zazure::common {

namespace details {

// The Qt object of IEntitySignalService; the service pushes no signals.
class IEntitySignalServiceMeta : public QObject {
    Q_OBJECT

public:
    IEntitySignalServiceMeta() = default;
};

} // namespace details

// The server's EntitySignalService as the client calls it;
// a proxy implements it.
class IEntitySignalService
    : public tovk::common::ITypedClientService<IEntitySignalService,
                                               details::IEntitySignalServiceMeta> {
public:
    ~IEntitySignalService() override = default;
};

} // namespace zazure::common
