#pragma once

#include "async/ServiceBases.h"
#include "async/AsyncFunction.h"
#include "records/ControllerRecords.h"
#include "serialization/SerializableData.h"
#include "zazure_common/CallerContext.h"
#include "zazure_entity/Enums.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <QUuid>

#include <experimental/optional>
#include <memory>

namespace zazure::common {

template <class T> class Callback;

// What the upload button shows: pending changes, the scheduled upload and
// whether one runs.
struct UploadButtonInfo {
    bool changesWaiting = false;
    QDateTime schedule;
    bool inProgress = false;

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
                                           {"changesWaiting", S::serializeItem<Archive>(changesWaiting)},
                                           {"schedule", S::serializeItem<Archive>(schedule)},
                                           {"inProgress", S::serializeItem<Archive>(inProgress)},
                                       });
    }
};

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
    template <class T> using Function = std::shared_ptr<tovk::common::AsyncFunction<T>>;

    ~IUploadAPIService() override = default;

    // The upload button's data. Services that cannot tell give no task.
    virtual Function<UploadButtonInfo> getDataForUploadButton() { return nullptr; }
    // Asks the server to upload the pending changes of the controllers (all
    // of them when acuIds is empty). Services that cannot upload give no task.
    virtual std::shared_ptr<tovk::common::AsyncTask>
    initUpload(QList<int> acuIds, CallerContext context,
               std::shared_ptr<Callback<std::experimental::optional<QUuid>>> queuedCallback) {
        (void)acuIds;
        (void)context;
        (void)queuedCallback;
        return nullptr;
    }
};

} // namespace zazure::common
