#pragma once

#include "remote/ProxyFrame.h"
#include "zazure_common/services/IPersonalWebAPIService.h"

#include <memory>

namespace zazure::remote {

// The client end of the server's PersonalWebAPIService.
class RemotePersonalWebAPIService : public ProxyFrame, public zazure::common::IPersonalWebAPIService {
    Q_OBJECT

public:
    RemotePersonalWebAPIService(std::shared_ptr<tovk::common::AsyncTaskService> taskService,
                                std::shared_ptr<zazure::common::ServerControlService> serverControlService,
                                std::shared_ptr<SignalClient> signalClient);
    ~RemotePersonalWebAPIService() override;
};

} // namespace zazure::remote
