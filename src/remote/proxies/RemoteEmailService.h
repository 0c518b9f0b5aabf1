#pragma once

#include "remote/ProxyFrame.h"
#include "zazure_common/services/IEmailService.h"

#include <memory>

namespace zazure::remote {

// The client end of the server's EmailService.
class RemoteEmailService : public ProxyFrame, public zazure::common::IEmailService {
    Q_OBJECT

public:
    RemoteEmailService(std::shared_ptr<tovk::common::AsyncTaskService> taskService,
                       std::shared_ptr<zazure::common::ServerControlService> serverControlService,
                       std::shared_ptr<SignalClient> signalClient);
    ~RemoteEmailService() override;
};

} // namespace zazure::remote
