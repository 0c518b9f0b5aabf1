#pragma once

#include "remote/ProxyFrame.h"
#include "zazure_common/services/IFilterCacheAPIService.h"

#include <memory>

namespace zazure::remote {

// The client end of the server's FilterCacheAPIService.
class RemoteFilterCacheAPIService : public ProxyFrame, public zazure::common::IFilterCacheAPIService {
    Q_OBJECT

public:
    RemoteFilterCacheAPIService(std::shared_ptr<tovk::common::AsyncTaskService> taskService,
                                std::shared_ptr<zazure::common::ServerControlService> serverControlService,
                                std::shared_ptr<SignalClient> signalClient);
    ~RemoteFilterCacheAPIService() override;
};

} // namespace zazure::remote
