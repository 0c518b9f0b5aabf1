#pragma once

#include "remote/ProxyFrame.h"
#include "zazure_common/services/IUploadAPIService.h"

#include <memory>

namespace zazure::remote {

// The client end of the server's UploadAPIService.
class RemoteUploadAPIService : public ProxyFrame, public zazure::common::IUploadAPIService {
    Q_OBJECT

public:
    RemoteUploadAPIService(std::shared_ptr<tovk::common::AsyncTaskService> taskService,
                           std::shared_ptr<zazure::common::ServerControlService> serverControlService,
                           std::shared_ptr<SignalClient> signalClient);
    ~RemoteUploadAPIService() override;

    Function<zazure::common::UploadButtonInfo> getDataForUploadButton() override;
    std::shared_ptr<tovk::common::AsyncTask>
    initUpload(QList<int> acuIds, zazure::common::CallerContext context,
               std::shared_ptr<zazure::common::Callback<std::experimental::optional<QUuid>>> queuedCallback) override;

    // Pushed signals become the meta object's signals of the same name.
    void handleSignalJson(const PushFrame& frame) override;
};

} // namespace zazure::remote
