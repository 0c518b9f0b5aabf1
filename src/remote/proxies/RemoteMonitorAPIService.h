#pragma once

#include "remote/ProxyFrame.h"
#include "zazure_common/services/IMonitorAPIService.h"

#include <memory>

namespace zazure::remote {

// The client end of the server's MonitorAPIService.
class RemoteMonitorAPIService : public ProxyFrame, public zazure::common::IMonitorAPIService {
    Q_OBJECT

public:
    RemoteMonitorAPIService(std::shared_ptr<tovk::common::AsyncTaskService> taskService,
                            std::shared_ptr<zazure::common::ServerControlService> serverControlService,
                            std::shared_ptr<SignalClient> signalClient);
    ~RemoteMonitorAPIService() override;

    // Pushed signals become the meta object's signals of the same name.
    void handleSignalJson(const PushFrame& frame) override;
};

} // namespace zazure::remote
