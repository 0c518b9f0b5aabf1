#pragma once

#include "remote/ProxyFrame.h"
#include "zazure_common/services/IGetCardService.h"

#include <memory>

namespace zazure::remote {

// The client end of the server's GetCardService.
class RemoteGetCardService : public ProxyFrame, public zazure::common::IGetCardService {
    Q_OBJECT

public:
    RemoteGetCardService(std::shared_ptr<tovk::common::AsyncTaskService> taskService,
                         std::shared_ptr<zazure::common::ServerControlService> serverControlService,
                         std::shared_ptr<SignalClient> signalClient);
    ~RemoteGetCardService() override;
};

} // namespace zazure::remote
