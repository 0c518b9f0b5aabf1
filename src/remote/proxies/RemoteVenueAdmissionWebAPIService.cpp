#include "remote/proxies/RemoteVenueAdmissionWebAPIService.h"

#include "remote/proxies/ProxySupport.h"

namespace zazure::remote {

RemoteVenueAdmissionWebAPIService::RemoteVenueAdmissionWebAPIService(
    std::shared_ptr<tovk::common::AsyncTaskService> taskService,
    std::shared_ptr<zazure::common::ServerControlService> serverControlService,
    std::shared_ptr<SignalClient> signalClient)
    : ProxyFrame(std::move(taskService), std::move(serverControlService), std::move(signalClient),
                 QStringLiteral("VenueAdmissionWebAPIService")) {}

RemoteVenueAdmissionWebAPIService::~RemoteVenueAdmissionWebAPIService() {
    stopPushedMessages(*this, getSignalClient());
}

} // namespace zazure::remote
