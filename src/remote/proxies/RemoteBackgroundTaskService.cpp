#include "remote/proxies/RemoteBackgroundTaskService.h"

#include "records/SignalArgs.h"
#include "remote/proxies/ProxySupport.h"
#include "zazure_common/EmptyArgs.h"

namespace zazure::remote {

RemoteBackgroundTaskService::RemoteBackgroundTaskService(
    std::shared_ptr<tovk::common::AsyncTaskService> taskService,
    std::shared_ptr<zazure::common::ServerControlService> serverControlService,
    std::shared_ptr<SignalClient> signalClient)
    : ProxyFrame(std::move(taskService), std::move(serverControlService), std::move(signalClient),
                 QStringLiteral("BackgroundTaskService")) {}

RemoteBackgroundTaskService::~RemoteBackgroundTaskService() {
    stopPushedMessages(*this, getSignalClient());
}

void RemoteBackgroundTaskService::handleSignalJson(const PushFrame& frame) {
    using namespace zazure::common;
    auto* target = meta();
    dispatchSignalJson(
        frame, {
                  {QStringLiteral("automatedReportStarted"),
                   readSignal<BackgroundTaskService_AutomatedReportStarted::Args>(
                       [target](const auto& a) { emit target->automatedReportStarted(a.dto); })},
                  {QStringLiteral("automatedReportEnded"),
                   readSignal<BackgroundTaskService_AutomatedReportEnded::Args>(
                       [target](const auto& a) { emit target->automatedReportEnded(a.dto); })},
                  {QStringLiteral("automatedReportsChanged"),
                   readSignal<BackgroundTaskService_AutomatedReportsChanged::Args>(
                       [target](const auto& a) { emit target->automatedReportsChanged(a.count); })},
              });
}

} // namespace zazure::remote
