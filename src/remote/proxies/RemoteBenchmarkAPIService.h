#pragma once

#include "remote/ProxyFrame.h"
#include "zazure_common/services/IBenchmarkAPIService.h"

#include <memory>

namespace zazure::remote {

// The client end of the server's BenchmarkAPIService.
class RemoteBenchmarkAPIService : public ProxyFrame, public zazure::common::IBenchmarkAPIService {
    Q_OBJECT

public:
    RemoteBenchmarkAPIService(std::shared_ptr<tovk::common::AsyncTaskService> taskService,
                              std::shared_ptr<zazure::common::ServerControlService> serverControlService,
                              std::shared_ptr<SignalClient> signalClient);
    ~RemoteBenchmarkAPIService() override;
};

} // namespace zazure::remote
