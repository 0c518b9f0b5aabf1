#pragma once

#include "remote/ProxyFrame.h"
#include "zazure_common/services/IUsersAPIService.h"

#include <memory>

namespace zazure::remote {

// The client end of the server's UsersAPIService.
class RemoteUsersAPIService : public ProxyFrame, public zazure::common::IUsersAPIService {
    Q_OBJECT

public:
    RemoteUsersAPIService(std::shared_ptr<tovk::common::AsyncTaskService> taskService,
                          std::shared_ptr<zazure::common::ServerControlService> serverControlService,
                          std::shared_ptr<SignalClient> signalClient);
    ~RemoteUsersAPIService() override;
};

} // namespace zazure::remote
