#pragma once

#include "remote/ProxyFrame.h"
#include "zazure_common/services/ILifecycleService.h"

#include <memory>

namespace zazure::remote {

// Starts, authenticates, reconnects and stops the client's remote layer and
// its push channel, and relays the lifecycle signals the server pushes. It
// sends no request of its own. It opens the session for the server control
// service when the channel authenticates, closes it when the layer starts or
// stops, and reports there a channel closed by the server or the network.
class RemoteLifecycleService : public ProxyFrame, public zazure::common::ILifecycleService {
    Q_OBJECT

public:
    RemoteLifecycleService(std::shared_ptr<tovk::common::AsyncTaskService> taskService,
                           std::shared_ptr<zazure::common::ServerControlService> serverControlService,
                           std::shared_ptr<SignalClient> signalClient);
    ~RemoteLifecycleService() override;

    std::shared_ptr<tovk::common::AsyncTask> initialize() override;
    std::shared_ptr<tovk::common::AsyncTask> authenticateSignalSockets() override;
    std::shared_ptr<tovk::common::AsyncTask> reconnectSignalSockets() override;
    std::shared_ptr<tovk::common::AsyncTask> deinitialize() override;

    // A message naming none of the six signals is dropped without a warning.
    void handleSignalJson(const PushFrame& frame) override;
    // The service has no callbacks: logged only.
    void handleCallbackJson(const PushFrame& frame) override;
    void removeCallback(const PushFrame& frame) override;
};

} // namespace zazure::remote
