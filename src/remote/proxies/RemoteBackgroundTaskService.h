#pragma once

#include "remote/ProxyFrame.h"
#include "zazure_common/services/IBackgroundTaskService.h"

#include <memory>

namespace zazure::remote {

// The client end of the server's BackgroundTaskService.
class RemoteBackgroundTaskService : public ProxyFrame, public zazure::common::IBackgroundTaskService {
    Q_OBJECT

public:
    RemoteBackgroundTaskService(std::shared_ptr<tovk::common::AsyncTaskService> taskService,
                                std::shared_ptr<zazure::common::ServerControlService> serverControlService,
                                std::shared_ptr<SignalClient> signalClient);
    ~RemoteBackgroundTaskService() override;

    // Pushed signals become the meta object's signals of the same name.
    void handleSignalJson(const PushFrame& frame) override;
};

} // namespace zazure::remote
