#include "remote/proxies/RemoteHRAPIService.h"

#include "remote/proxies/ProxySupport.h"

namespace zazure::remote {

RemoteHRAPIService::RemoteHRAPIService(
    std::shared_ptr<tovk::common::AsyncTaskService> taskService,
    std::shared_ptr<zazure::common::ServerControlService> serverControlService,
    std::shared_ptr<SignalClient> signalClient)
    : ProxyFrame(std::move(taskService), std::move(serverControlService), std::move(signalClient),
                 QStringLiteral("HRAPIService")) {}

RemoteHRAPIService::~RemoteHRAPIService() {
    stopPushedMessages(*this, getSignalClient());
}

} // namespace zazure::remote
