#include "remote/proxies/RemoteAttendanceAPIService.h"

#include "records/SignalArgs.h"
#include "remote/proxies/ProxySupport.h"
#include "zazure_common/EmptyArgs.h"

namespace zazure::remote {

RemoteAttendanceAPIService::RemoteAttendanceAPIService(
    std::shared_ptr<tovk::common::AsyncTaskService> taskService,
    std::shared_ptr<zazure::common::ServerControlService> serverControlService,
    std::shared_ptr<SignalClient> signalClient)
    : ProxyFrame(std::move(taskService), std::move(serverControlService), std::move(signalClient),
                 QStringLiteral("AttendanceAPIService")) {}

RemoteAttendanceAPIService::~RemoteAttendanceAPIService() {
    stopPushedMessages(*this, getSignalClient());
}

void RemoteAttendanceAPIService::handleSignalJson(const PushFrame& frame) {
    using namespace zazure::common;
    auto* target = meta();
    dispatchSignalJson(
        frame, {
                  {QStringLiteral("assignWorktimeProfileDialogSaved"),
                   readSignal<EmptyArgs>([target](const EmptyArgs&) {
                       emit target->assignWorktimeProfileDialogSaved();
                   })},
                  {QStringLiteral("exportProgress"),
                   readSignal<AttendanceAPIService_ExportProgress::Args>([target](const auto& a) {
                       emit target->exportProgress(a.progressPercentage);
                   })},
              });
}

} // namespace zazure::remote
