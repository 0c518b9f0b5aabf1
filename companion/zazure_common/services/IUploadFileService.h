#pragma once

#include "async/ServiceBases.h"

#include <QObject>

namespace zazure::common {

namespace details {

// The Qt object of IUploadFileService; the service pushes no signals.
class IUploadFileServiceMeta : public QObject {
    Q_OBJECT

public:
    IUploadFileServiceMeta() = default;
};

} // namespace details

// The server's UploadFileService as the client calls it;
// a proxy implements it.
class IUploadFileService
    : public tovk::common::ITypedClientService<IUploadFileService,
                                               details::IUploadFileServiceMeta> {
public:
    ~IUploadFileService() override = default;
};

} // namespace zazure::common
