#pragma once

#include "async/ServiceBases.h"

#include <QObject>

namespace zazure::common {

namespace details {

// The Qt object of IGetCardService; the service pushes no signals.
class IGetCardServiceMeta : public QObject {
    Q_OBJECT

public:
    IGetCardServiceMeta() = default;
};

} // namespace details

// The server's GetCardService as the client calls it;
// a proxy implements it.
class IGetCardService
    : public tovk::common::ITypedClientService<IGetCardService,
                                               details::IGetCardServiceMeta> {
public:
    ~IGetCardService() override = default;
};

} // namespace zazure::common
