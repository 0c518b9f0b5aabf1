#include "remote/proxies/RemoteAdvancedControlAPIService.h"

#include "records/SignalArgs.h"
#include "remote/proxies/ProxySupport.h"
#include "zazure_common/EmptyArgs.h"

namespace zazure::remote {

RemoteAdvancedControlAPIService::RemoteAdvancedControlAPIService(
    std::shared_ptr<tovk::common::AsyncTaskService> taskService,
    std::shared_ptr<zazure::common::ServerControlService> serverControlService,
    std::shared_ptr<SignalClient> signalClient)
    : ProxyFrame(std::move(taskService), std::move(serverControlService), std::move(signalClient),
                 QStringLiteral("AdvancedControlAPIService")) {}

RemoteAdvancedControlAPIService::~RemoteAdvancedControlAPIService() {
    stopPushedMessages(*this, getSignalClient());
}

void RemoteAdvancedControlAPIService::handleSignalJson(const PushFrame& frame) {
    using namespace zazure::common;
    auto* target = meta();
    dispatchSignalJson(
        frame,
        {
            {QStringLiteral("traversalsUpdated"),
             readSignal<AdvancedControlAPIService_TraversalsUpdated::Args>(
                 [target](const auto& a) { emit target->traversalsUpdated(a.traversalIds); })},
        });
}

} // namespace zazure::remote
