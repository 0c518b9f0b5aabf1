#pragma once

#include "remote/ProxyFrame.h"
#include "zazure_common/services/IDatabaseControlService.h"

#include <memory>

namespace zazure::remote {

// The client end of the server's DatabaseControlService.
class RemoteDatabaseControlService : public ProxyFrame, public zazure::common::IDatabaseControlService {
    Q_OBJECT

public:
    RemoteDatabaseControlService(std::shared_ptr<tovk::common::AsyncTaskService> taskService,
                                 std::shared_ptr<zazure::common::ServerControlService> serverControlService,
                                 std::shared_ptr<SignalClient> signalClient);
    ~RemoteDatabaseControlService() override;

    // Pushed signals become the meta object's signals of the same name.
    void handleSignalJson(const PushFrame& frame) override;
};

} // namespace zazure::remote
