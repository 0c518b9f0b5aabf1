#pragma once

#include "remote/ProxyFrame.h"
#include "zazure_common/services/IAdvancedControlAPIService.h"

#include <memory>

namespace zazure::remote {

// The client end of the server's AdvancedControlAPIService.
class RemoteAdvancedControlAPIService : public ProxyFrame, public zazure::common::IAdvancedControlAPIService {
    Q_OBJECT

public:
    RemoteAdvancedControlAPIService(std::shared_ptr<tovk::common::AsyncTaskService> taskService,
                                    std::shared_ptr<zazure::common::ServerControlService> serverControlService,
                                    std::shared_ptr<SignalClient> signalClient);
    ~RemoteAdvancedControlAPIService() override;

    // Pushed signals become the meta object's signals of the same name.
    void handleSignalJson(const PushFrame& frame) override;
};

} // namespace zazure::remote
