#pragma once

#include "remote/ProxyFrame.h"
#include "zazure_common/services/ISettingsService.h"

#include <memory>

namespace zazure::remote {

// The client end of the server's SettingsService.
class RemoteSettingsService : public ProxyFrame, public zazure::common::ISettingsService {
    Q_OBJECT

public:
    RemoteSettingsService(std::shared_ptr<tovk::common::AsyncTaskService> taskService,
                          std::shared_ptr<zazure::common::ServerControlService> serverControlService,
                          std::shared_ptr<SignalClient> signalClient);
    ~RemoteSettingsService() override;

    // Pushed signals become the meta object's signals of the same name.
    void handleSignalJson(const PushFrame& frame) override;
};

} // namespace zazure::remote
