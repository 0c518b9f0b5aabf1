#pragma once

#include "remote/ProxyFrame.h"
#include "zazure_common/services/IVenueAdmissionWebAPIService.h"

#include <memory>

namespace zazure::remote {

// The client end of the server's VenueAdmissionWebAPIService.
class RemoteVenueAdmissionWebAPIService : public ProxyFrame, public zazure::common::IVenueAdmissionWebAPIService {
    Q_OBJECT

public:
    RemoteVenueAdmissionWebAPIService(std::shared_ptr<tovk::common::AsyncTaskService> taskService,
                                      std::shared_ptr<zazure::common::ServerControlService> serverControlService,
                                      std::shared_ptr<SignalClient> signalClient);
    ~RemoteVenueAdmissionWebAPIService() override;
};

} // namespace zazure::remote
