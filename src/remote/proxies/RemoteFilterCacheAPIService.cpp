#include "remote/proxies/RemoteFilterCacheAPIService.h"

#include "remote/proxies/ProxySupport.h"

namespace zazure::remote {

RemoteFilterCacheAPIService::RemoteFilterCacheAPIService(
    std::shared_ptr<tovk::common::AsyncTaskService> taskService,
    std::shared_ptr<zazure::common::ServerControlService> serverControlService,
    std::shared_ptr<SignalClient> signalClient)
    : ProxyFrame(std::move(taskService), std::move(serverControlService), std::move(signalClient),
                 QStringLiteral("FilterCacheAPIService")) {}

RemoteFilterCacheAPIService::~RemoteFilterCacheAPIService() {
    stopPushedMessages(*this, getSignalClient());
}

} // namespace zazure::remote
