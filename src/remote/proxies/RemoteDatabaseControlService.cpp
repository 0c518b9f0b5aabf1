#include "remote/proxies/RemoteDatabaseControlService.h"

#include "records/SignalArgs.h"
#include "remote/proxies/ProxySupport.h"
#include "zazure_common/EmptyArgs.h"

namespace zazure::remote {

RemoteDatabaseControlService::RemoteDatabaseControlService(
    std::shared_ptr<tovk::common::AsyncTaskService> taskService,
    std::shared_ptr<zazure::common::ServerControlService> serverControlService,
    std::shared_ptr<SignalClient> signalClient)
    : ProxyFrame(std::move(taskService), std::move(serverControlService), std::move(signalClient),
                 QStringLiteral("DatabaseControlService")) {}

RemoteDatabaseControlService::~RemoteDatabaseControlService() {
    stopPushedMessages(*this, getSignalClient());
}

void RemoteDatabaseControlService::handleSignalJson(const PushFrame& frame) {
    using namespace zazure::common;
    auto* target = meta();
    dispatchSignalJson(
        frame,
        {
            {QStringLiteral("databaseConnectionError"),
             readSignal<DatabaseControlService_DatabaseConnectionError::Args>(
                 [target](const auto& a) { emit target->databaseConnectionError(a.message); })},
        });
}

} // namespace zazure::remote
