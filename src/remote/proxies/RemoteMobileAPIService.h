#pragma once

#include "remote/ProxyFrame.h"
#include "zazure_common/services/IMobileAPIService.h"

#include <memory>

namespace zazure::remote {

// The client end of the server's MobileAPIService.
class RemoteMobileAPIService : public ProxyFrame, public zazure::common::IMobileAPIService {
    Q_OBJECT

public:
    RemoteMobileAPIService(std::shared_ptr<tovk::common::AsyncTaskService> taskService,
                           std::shared_ptr<zazure::common::ServerControlService> serverControlService,
                           std::shared_ptr<SignalClient> signalClient);
    ~RemoteMobileAPIService() override;
};

} // namespace zazure::remote
