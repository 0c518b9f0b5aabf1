#pragma once

#include "remote/ProxyFrame.h"
#include "zazure_common/services/IResourceLockService.h"

#include <memory>

namespace zazure::remote {

// The client end of the server's ResourceLockService.
class RemoteResourceLockService : public ProxyFrame, public zazure::common::IResourceLockService {
    Q_OBJECT

public:
    RemoteResourceLockService(std::shared_ptr<tovk::common::AsyncTaskService> taskService,
                              std::shared_ptr<zazure::common::ServerControlService> serverControlService,
                              std::shared_ptr<SignalClient> signalClient);
    ~RemoteResourceLockService() override;

    // Pushed signals become the meta object's signals of the same name.
    void handleSignalJson(const PushFrame& frame) override;
};

} // namespace zazure::remote
