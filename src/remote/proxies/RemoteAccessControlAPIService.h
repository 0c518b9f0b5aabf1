#pragma once

#include "remote/ProxyFrame.h"
#include "zazure_common/services/IAccessControlAPIService.h"

#include <memory>

namespace zazure::remote {

// The client end of the server's AccessControlAPIService.
class RemoteAccessControlAPIService : public ProxyFrame, public zazure::common::IAccessControlAPIService {
    Q_OBJECT

public:
    RemoteAccessControlAPIService(std::shared_ptr<tovk::common::AsyncTaskService> taskService,
                                  std::shared_ptr<zazure::common::ServerControlService> serverControlService,
                                  std::shared_ptr<SignalClient> signalClient);
    ~RemoteAccessControlAPIService() override;
};

} // namespace zazure::remote
