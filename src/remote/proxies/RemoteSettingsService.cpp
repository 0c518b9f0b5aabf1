#include "remote/proxies/RemoteSettingsService.h"

#include "records/SignalArgs.h"
#include "remote/proxies/ProxySupport.h"
#include "zazure_common/EmptyArgs.h"

namespace zazure::remote {

RemoteSettingsService::RemoteSettingsService(
    std::shared_ptr<tovk::common::AsyncTaskService> taskService,
    std::shared_ptr<zazure::common::ServerControlService> serverControlService,
    std::shared_ptr<SignalClient> signalClient)
    : ProxyFrame(std::move(taskService), std::move(serverControlService), std::move(signalClient),
                 QStringLiteral("SettingsService")) {}

RemoteSettingsService::~RemoteSettingsService() {
    stopPushedMessages(*this, getSignalClient());
}

void RemoteSettingsService::handleSignalJson(const PushFrame& frame) {
    using namespace zazure::common;
    auto* target = meta();
    dispatchSignalJson(frame,
                       {
                           {QStringLiteral("valueChanged"),
                            readSignal<SettingsService_ValueChanged::Args>([target](const auto& a) {
                                emit target->valueChanged(a.key, a.value);
                            })},
                       });
}

} // namespace zazure::remote
