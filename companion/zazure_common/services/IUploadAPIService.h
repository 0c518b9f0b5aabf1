#pragma once

#include "async/ServiceBases.h"
#include "records/ControllerRecords.h"
#include "zazure_entity/Enums.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace zazure::common {

namespace details {

// The Qt signals of IUploadAPIService: its proxy emits them as the server
// pushes them, pages connect to them.
class IUploadAPIServiceMeta : public QObject {
    Q_OBJECT

public:
    IUploadAPIServiceMeta() = default;

signals:
    void uploadQueued(zazure::db::UploadLogMethod uploadMethod, QList<int> acuIds);
    void uploadStarted(zazure::db::UploadLogMethod uploadMethod, int uploadLogId);
    void uploadProgress(int acuId, int uploadTranId, zazure::common::ACUUploadStatus status);
    void uploadSuccess(int acuId, int uploadTranId, QStringList warnings);
    void uploadFailure(int acuId, int uploadTranId, QString msg, QStringList warnings);
    void uploadFinished(zazure::db::UploadLogMethod uploadMethod, int uploadLogId, bool hasFailure);
};

} // namespace details

// The server's UploadAPIService as the client calls it;
// a proxy implements it.
class IUploadAPIService
    : public tovk::common::ITypedClientService<IUploadAPIService,
                                               details::IUploadAPIServiceMeta> {
public:
    ~IUploadAPIService() override = default;
};

} // namespace zazure::common
