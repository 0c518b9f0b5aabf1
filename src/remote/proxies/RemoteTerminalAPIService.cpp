#include "remote/proxies/RemoteTerminalAPIService.h"

#include "records/SignalArgs.h"
#include "remote/proxies/ProxySupport.h"
#include "zazure_common/EmptyArgs.h"

namespace zazure::remote {

RemoteTerminalAPIService::RemoteTerminalAPIService(
    std::shared_ptr<tovk::common::AsyncTaskService> taskService,
    std::shared_ptr<zazure::common::ServerControlService> serverControlService,
    std::shared_ptr<SignalClient> signalClient)
    : ProxyFrame(std::move(taskService), std::move(serverControlService), std::move(signalClient),
                 QStringLiteral("TerminalAPIService")) {}

RemoteTerminalAPIService::~RemoteTerminalAPIService() {
    stopPushedMessages(*this, getSignalClient());
}

void RemoteTerminalAPIService::handleSignalJson(const PushFrame& frame) {
    using namespace zazure::common;
    auto* target = meta();
    dispatchSignalJson(
        frame,
        {
            {QStringLiteral("discoveryPercentChanged"),
             readSignal<TerminalAPIService_DiscoveryPercentChanged::Args>(
                 [target](const auto& a) { emit target->discoveryPercentChanged(a.percent); })},
            {QStringLiteral("terminalDiscovered"),
             readSignal<TerminalAPIService_TerminalDiscovered::Args>(
                 [target](const auto& a) { emit target->terminalDiscovered(a.terminal); })},
            {QStringLiteral("terminalInitializationStatus"),
             readSignal<TerminalAPIService_TerminalInitializationStatus::Args>(
                 [target](const auto& a) {
                     emit target->terminalInitializationStatus(a.terminalId, a.percent);
                 })},
            {QStringLiteral("terminalInitializationEnded"),
             readSignal<TerminalAPIService_TerminalInitializationEnded::Args>(
                 [target](const auto& a) {
                     emit target->terminalInitializationEnded(a.terminalId, a.success);
                 })},
            {QStringLiteral("terminalFirmwareUpgradeStatus"),
             readSignal<TerminalAPIService_TerminalFirmwareUpgradeStatus::Args>(
                 [target](const auto& a) {
                     emit target->terminalFirmwareUpgradeStatus(a.terminalId, a.percent);
                 })},
            {QStringLiteral("terminalFirmwareUpgradeEnded"),
             readSignal<TerminalAPIService_TerminalFirmwareUpgradeEnded::Args>(
                 [target](const auto& a) {
                     emit target->terminalFirmwareUpgradeEnded(a.terminalId, a.success);
                 })},
            {QStringLiteral("dateTimeSet"),
             readSignal<TerminalAPIService_DateTimeSet::Args>(
                 [target](const auto& a) { emit target->dateTimeSet(a.terminalId); })},
            {QStringLiteral("passwordSet"),
             readSignal<TerminalAPIService_PasswordSet::Args>(
                 [target](const auto& a) { emit target->passwordSet(a.terminalId); })},
            {QStringLiteral("listeningSocketsChanged"),
             readSignal<EmptyArgs>(
                 [target](const EmptyArgs&) { emit target->listeningSocketsChanged(); })},
            {QStringLiteral("serverSocketErrorChanged"),
             readSignal<EmptyArgs>(
                 [target](const EmptyArgs&) { emit target->serverSocketErrorChanged(); })},
            {QStringLiteral("eventsReceived"),
             readSignal<TerminalAPIService_EventsReceived::Args>([target](const auto& a) {
                 emit target->eventsReceived(a.pushedEventIds, a.polledEventIds);
             })},
            {QStringLiteral("userLoggedIn"),
             readSignal<TerminalAPIService_UserLoggedIn::Args>(
                 [target](const auto& a) { emit target->userLoggedIn(a.terminal, a.user); })},
        });
}

} // namespace zazure::remote
