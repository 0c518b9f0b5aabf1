#pragma once

#include "remote/ProxyFrame.h"
#include "zazure_common/services/IHRAPIService.h"

#include <memory>

namespace zazure::remote {

// The client end of the server's HRAPIService.
class RemoteHRAPIService : public ProxyFrame, public zazure::common::IHRAPIService {
    Q_OBJECT

public:
    RemoteHRAPIService(std::shared_ptr<tovk::common::AsyncTaskService> taskService,
                       std::shared_ptr<zazure::common::ServerControlService> serverControlService,
                       std::shared_ptr<SignalClient> signalClient);
    ~RemoteHRAPIService() override;
};

} // namespace zazure::remote
