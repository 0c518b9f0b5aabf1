#pragma once

#include "remote/ProxyFrame.h"
#include "zazure_common/services/IAdditionalAPIService.h"

#include <memory>

namespace zazure::remote {

// The client end of the server's AdditionalAPIService.
class RemoteAdditionalAPIService : public ProxyFrame, public zazure::common::IAdditionalAPIService {
    Q_OBJECT

public:
    RemoteAdditionalAPIService(std::shared_ptr<tovk::common::AsyncTaskService> taskService,
                               std::shared_ptr<zazure::common::ServerControlService> serverControlService,
                               std::shared_ptr<SignalClient> signalClient);
    ~RemoteAdditionalAPIService() override;
};

} // namespace zazure::remote
