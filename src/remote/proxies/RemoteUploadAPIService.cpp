#include "remote/proxies/RemoteUploadAPIService.h"

#include "records/SignalArgs.h"
#include "records/UploadArgs.h"
#include "remote/proxies/ProxySupport.h"
#include "zazure_common/EmptyArgs.h"

namespace zazure::remote {

RemoteUploadAPIService::RemoteUploadAPIService(
    std::shared_ptr<tovk::common::AsyncTaskService> taskService,
    std::shared_ptr<zazure::common::ServerControlService> serverControlService,
    std::shared_ptr<SignalClient> signalClient)
    : ProxyFrame(std::move(taskService), std::move(serverControlService), std::move(signalClient),
                 QStringLiteral("UploadAPIService")) {}

RemoteUploadAPIService::~RemoteUploadAPIService() {
    stopPushedMessages(*this, getSignalClient());
}

zazure::common::IUploadAPIService::Function<zazure::common::UploadButtonInfo>
RemoteUploadAPIService::getDataForUploadButton() {
    return typedRequest<zazure::common::UploadButtonInfo>("getDataForUploadButton",
                                                          zazure::common::EmptyArgs{});
}

std::shared_ptr<tovk::common::AsyncTask> RemoteUploadAPIService::initUpload(
    QList<int> acuIds, zazure::common::CallerContext context,
    std::shared_ptr<zazure::common::Callback<std::experimental::optional<QUuid>>> queuedCallback) {
    using R = zazure::common::UploadAPIService_InitUpload;
    return plainRequest("initUpload",
                        R::Args{std::move(acuIds), std::move(context), std::move(queuedCallback)});
}

void RemoteUploadAPIService::handleSignalJson(const PushFrame& frame) {
    using namespace zazure::common;
    auto* target = meta();
    dispatchSignalJson(
        frame, {
                  {QStringLiteral("uploadQueued"),
                   readSignal<UploadAPIService_UploadQueued::Args>([target](const auto& a) {
                       emit target->uploadQueued(a.uploadMethod, a.acuIds);
                   })},
                  {QStringLiteral("uploadStarted"),
                   readSignal<UploadAPIService_UploadStarted::Args>([target](const auto& a) {
                       emit target->uploadStarted(a.uploadMethod, a.uploadLogId);
                   })},
                  {QStringLiteral("uploadFinished"),
                   readSignal<UploadAPIService_UploadFinished::Args>([target](const auto& a) {
                       emit target->uploadFinished(a.uploadMethod, a.uploadLogId, a.hasFailure);
                   })},
                  {QStringLiteral("uploadSuccess"),
                   readSignal<UploadAPIService_UploadSuccess::Args>([target](const auto& a) {
                       emit target->uploadSuccess(a.acuId, a.uploadTranId, a.warnings);
                   })},
                  {QStringLiteral("uploadProgress"),
                   readSignal<UploadAPIService_UploadProgress::Args>([target](const auto& a) {
                       emit target->uploadProgress(a.acuId, a.uploadTranId, a.status);
                   })},
                  {QStringLiteral("uploadFailure"),
                   readSignal<UploadAPIService_UploadFailure::Args>([target](const auto& a) {
                       emit target->uploadFailure(a.acuId, a.uploadTranId, a.msg, a.warnings);
                   })},
              });
}

} // namespace zazure::remote
