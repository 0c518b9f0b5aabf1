#pragma once

#include "remote/ProxyFrame.h"
#include "zazure_common/services/IAttendanceAPIService.h"

#include <memory>

namespace zazure::remote {

// The client end of the server's AttendanceAPIService.
class RemoteAttendanceAPIService : public ProxyFrame, public zazure::common::IAttendanceAPIService {
    Q_OBJECT

public:
    RemoteAttendanceAPIService(std::shared_ptr<tovk::common::AsyncTaskService> taskService,
                               std::shared_ptr<zazure::common::ServerControlService> serverControlService,
                               std::shared_ptr<SignalClient> signalClient);
    ~RemoteAttendanceAPIService() override;

    // Pushed signals become the meta object's signals of the same name.
    void handleSignalJson(const PushFrame& frame) override;
};

} // namespace zazure::remote
