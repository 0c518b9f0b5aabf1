#pragma once

#include "async/ServiceBases.h"

#include <QObject>

namespace zazure::common {

namespace details {

// The Qt object of IEmailService; the service pushes no signals.
class IEmailServiceMeta : public QObject {
    Q_OBJECT

public:
    IEmailServiceMeta() = default;
};

} // namespace details

// The server's EmailService as the client calls it;
// a proxy implements it.
class IEmailService
    : public tovk::common::ITypedClientService<IEmailService,
                                               details::IEmailServiceMeta> {
public:
    ~IEmailService() override = default;
};

} // namespace zazure::common
