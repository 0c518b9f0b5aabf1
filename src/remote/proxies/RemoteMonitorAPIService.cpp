#include "remote/proxies/RemoteMonitorAPIService.h"

#include "records/SignalArgs.h"
#include "remote/proxies/ProxySupport.h"
#include "zazure_common/EmptyArgs.h"

namespace zazure::remote {

RemoteMonitorAPIService::RemoteMonitorAPIService(
    std::shared_ptr<tovk::common::AsyncTaskService> taskService,
    std::shared_ptr<zazure::common::ServerControlService> serverControlService,
    std::shared_ptr<SignalClient> signalClient)
    : ProxyFrame(std::move(taskService), std::move(serverControlService), std::move(signalClient),
                 QStringLiteral("MonitorAPIService")) {}

RemoteMonitorAPIService::~RemoteMonitorAPIService() {
    stopPushedMessages(*this, getSignalClient());
}

void RemoteMonitorAPIService::handleSignalJson(const PushFrame& frame) {
    using namespace zazure::common;
    auto* target = meta();
    dispatchSignalJson(
        frame,
        {
            {QStringLiteral("eventsReceived"),
             readSignal<MonitorAPIService_EventsReceived::Args>([target](const auto& a) {
                 emit target->eventsReceived(a.pushedEventIds, a.polledEventIds, a.mayHaveAlerts);
             })},
            {QStringLiteral("collectingEventsChanged"),
             readSignal<MonitorAPIService_CollectingEventsChanged::Args>([target](const auto& a) {
                 emit target->collectingEventsChanged(a.total, a.received);
             })},
            {QStringLiteral("uploadDashboardWidgetDataChanged"),
             readSignal<EmptyArgs>(
                 [target](const EmptyArgs&) { emit target->uploadDashboardWidgetDataChanged(); })},
            {QStringLiteral("peopleInsideDashboardWidgetDataChanged"),
             readSignal<EmptyArgs>([target](const EmptyArgs&) {
                 emit target->peopleInsideDashboardWidgetDataChanged();
             })},
            {QStringLiteral("peopleOutsideDashboardWidgetDataChanged"),
             readSignal<EmptyArgs>([target](const EmptyArgs&) {
                 emit target->peopleOutsideDashboardWidgetDataChanged();
             })},
            {QStringLiteral("lastUploadDashboardWidgetDataChanged"),
             readSignal<EmptyArgs>([target](const EmptyArgs&) {
                 emit target->lastUploadDashboardWidgetDataChanged();
             })},
            {QStringLiteral("dashboardNotificationsChanged"),
             readSignal<EmptyArgs>(
                 [target](const EmptyArgs&) { emit target->dashboardNotificationsChanged(); })},
            {QStringLiteral("hasPendingChangesUpdated"),
             readSignal<EmptyArgs>(
                 [target](const EmptyArgs&) { emit target->hasPendingChangesUpdated(); })},
            {QStringLiteral("immediateUploadFailed"),
             readSignal<EmptyArgs>(
                 [target](const EmptyArgs&) { emit target->immediateUploadFailed(); })},
            {QStringLiteral("repositoryDataChanged"),
             readSignal<EmptyArgs>(
                 [target](const EmptyArgs&) { emit target->repositoryDataChanged(); })},
            {QStringLiteral("disastersChanged"), readSignal<EmptyArgs>([target](const EmptyArgs&) {
                 emit target->disastersChanged();
             })},
        });
}

} // namespace zazure::remote
