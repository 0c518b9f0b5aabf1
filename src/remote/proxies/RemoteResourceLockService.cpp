#include "remote/proxies/RemoteResourceLockService.h"

#include "records/SignalArgs.h"
#include "remote/proxies/ProxySupport.h"
#include "zazure_common/EmptyArgs.h"

namespace zazure::remote {

RemoteResourceLockService::RemoteResourceLockService(
    std::shared_ptr<tovk::common::AsyncTaskService> taskService,
    std::shared_ptr<zazure::common::ServerControlService> serverControlService,
    std::shared_ptr<SignalClient> signalClient)
    : ProxyFrame(std::move(taskService), std::move(serverControlService), std::move(signalClient),
                 QStringLiteral("ResourceLockService")) {}

RemoteResourceLockService::~RemoteResourceLockService() {
    stopPushedMessages(*this, getSignalClient());
}

void RemoteResourceLockService::handleSignalJson(const PushFrame& frame) {
    using namespace zazure::common;
    auto* target = meta();
    dispatchSignalJson(
        frame,
        {
            {QStringLiteral("locksChanged"),
             readSignal<EmptyArgs>([target](const EmptyArgs&) { emit target->locksChanged(); })},
        });
}

} // namespace zazure::remote
