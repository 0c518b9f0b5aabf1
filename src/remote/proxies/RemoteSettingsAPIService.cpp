#include "remote/proxies/RemoteSettingsAPIService.h"

#include "records/SignalArgs.h"
#include "remote/proxies/ProxySupport.h"
#include "zazure_common/EmptyArgs.h"

namespace zazure::remote {

RemoteSettingsAPIService::RemoteSettingsAPIService(
    std::shared_ptr<tovk::common::AsyncTaskService> taskService,
    std::shared_ptr<zazure::common::ServerControlService> serverControlService,
    std::shared_ptr<SignalClient> signalClient)
    : ProxyFrame(std::move(taskService), std::move(serverControlService), std::move(signalClient),
                 QStringLiteral("SettingsAPIService")) {}

RemoteSettingsAPIService::~RemoteSettingsAPIService() {
    stopPushedMessages(*this, getSignalClient());
}

zazure::common::ISettingsAPIService::Function<QList<unsigned short>>
RemoteSettingsAPIService::isServerSocketListening() {
    return typedRequest<QList<unsigned short>>("isServerSocketListening", zazure::common::EmptyArgs{});
}

void RemoteSettingsAPIService::handleSignalJson(const PushFrame& frame) {
    using namespace zazure::common;
    auto* target = meta();
    dispatchSignalJson(
        frame,
        {
            {QStringLiteral("discoveryPercentChanged"),
             readSignal<SettingsAPIService_DiscoveryPercentChanged::Args>(
                 [target](const auto& a) { emit target->discoveryPercentChanged(a.percent); })},
            {QStringLiteral("acuDiscovered"),
             readSignal<SettingsAPIService_AcuDiscovered::Args>(
                 [target](const auto& a) { emit target->acuDiscovered(a.response); })},
            {QStringLiteral("acuInitializationStatus"),
             readSignal<SettingsAPIService_AcuInitializationStatus::Args>([target](const auto& a) {
                 emit target->acuInitializationStatus(a.acuId, a.percent);
             })},
            {QStringLiteral("acuInitializationEnded"),
             readSignal<SettingsAPIService_AcuInitializationEnded::Args>([target](const auto& a) {
                 emit target->acuInitializationEnded(a.acuId, a.success);
             })},
            {QStringLiteral("acuFirmwareUpgradeStatus"),
             readSignal<SettingsAPIService_AcuFirmwareUpgradeStatus::Args>([target](const auto& a) {
                 emit target->acuFirmwareUpgradeStatus(a.acuId, a.percent);
             })},
            {QStringLiteral("acuFirmwareUpgradeEnded"),
             readSignal<SettingsAPIService_AcuFirmwareUpgradeEnded::Args>([target](const auto& a) {
                 emit target->acuFirmwareUpgradeEnded(a.acuId, a.success);
             })},
            {QStringLiteral("dateTimeSet"),
             readSignal<SettingsAPIService_DateTimeSet::Args>(
                 [target](const auto& a) { emit target->dateTimeSet(a.acuId); })},
            {QStringLiteral("passwordSet"),
             readSignal<SettingsAPIService_PasswordSet::Args>(
                 [target](const auto& a) { emit target->passwordSet(a.acuId); })},
            {QStringLiteral("listeningSocketsChanged"),
             readSignal<EmptyArgs>(
                 [target](const EmptyArgs&) { emit target->listeningSocketsChanged(); })},
            {QStringLiteral("serverSocketErrorChanged"),
             readSignal<EmptyArgs>(
                 [target](const EmptyArgs&) { emit target->serverSocketErrorChanged(); })},
            {QStringLiteral("migrationFinished"), readSignal<EmptyArgs>([target](const EmptyArgs&) {
                 emit target->migrationFinished();
             })},
        });
}

} // namespace zazure::remote
