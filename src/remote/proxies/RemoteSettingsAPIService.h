#pragma once

#include "remote/ProxyFrame.h"
#include "zazure_common/services/ISettingsAPIService.h"

#include <memory>

namespace zazure::remote {

// The client end of the server's SettingsAPIService.
class RemoteSettingsAPIService : public ProxyFrame, public zazure::common::ISettingsAPIService {
    Q_OBJECT

public:
    RemoteSettingsAPIService(std::shared_ptr<tovk::common::AsyncTaskService> taskService,
                             std::shared_ptr<zazure::common::ServerControlService> serverControlService,
                             std::shared_ptr<SignalClient> signalClient);
    ~RemoteSettingsAPIService() override;

    Function<QList<unsigned short>> isServerSocketListening() override;

    // Pushed signals become the meta object's signals of the same name.
    void handleSignalJson(const PushFrame& frame) override;
};

} // namespace zazure::remote
