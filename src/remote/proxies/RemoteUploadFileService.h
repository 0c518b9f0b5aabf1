#pragma once

#include "remote/ProxyFrame.h"
#include "zazure_common/services/IUploadFileService.h"

#include <memory>

namespace zazure::remote {

// The client end of the server's UploadFileService.
class RemoteUploadFileService : public ProxyFrame, public zazure::common::IUploadFileService {
    Q_OBJECT

public:
    RemoteUploadFileService(std::shared_ptr<tovk::common::AsyncTaskService> taskService,
                            std::shared_ptr<zazure::common::ServerControlService> serverControlService,
                            std::shared_ptr<SignalClient> signalClient);
    ~RemoteUploadFileService() override;
};

} // namespace zazure::remote
