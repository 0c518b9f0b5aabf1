#pragma once

#include "remote/ProxyFrame.h"
#include "zazure_common/services/ITerminalAPIService.h"

#include <memory>

namespace zazure::remote {

// The client end of the server's TerminalAPIService.
class RemoteTerminalAPIService : public ProxyFrame, public zazure::common::ITerminalAPIService {
    Q_OBJECT

public:
    RemoteTerminalAPIService(std::shared_ptr<tovk::common::AsyncTaskService> taskService,
                             std::shared_ptr<zazure::common::ServerControlService> serverControlService,
                             std::shared_ptr<SignalClient> signalClient);
    ~RemoteTerminalAPIService() override;

    // Pushed signals become the meta object's signals of the same name.
    void handleSignalJson(const PushFrame& frame) override;
};

} // namespace zazure::remote
