#include "remote/proxies/RemoteLifecycleService.h"

#include "remote/proxies/ProxySupport.h"
#include "zazure_common/EmptyArgs.h"
#include "zazure_common/ServerConfiguration.h"
#include "zazure_common/ServerControlService.h"
#include "zazure_remote_common/SignalClient.h"

#include <QDebug>

namespace zazure::remote {

using zazure::common::details::ILifecycleServiceMeta;

RemoteLifecycleService::RemoteLifecycleService(
    std::shared_ptr<tovk::common::AsyncTaskService> taskService,
    std::shared_ptr<zazure::common::ServerControlService> serverControlService,
    std::shared_ptr<SignalClient> signalClient)
    : ProxyFrame(std::move(taskService), std::move(serverControlService), std::move(signalClient),
                 QStringLiteral("LifecycleService")) {
    const auto client = getSignalClient();
    const auto control = getServerControlService();
    if (!client || !control)
        return;
    // Closes of the client's own (logout, shutdown, reconnect) never come here.
    connect(
        client.get(), &SignalClient::connectionLost, this,
        [control] { control->reportServerLost(QStringLiteral("the push channel was closed")); },
        Qt::DirectConnection);
}

RemoteLifecycleService::~RemoteLifecycleService() {
    stopPushedMessages(*this, getSignalClient());
}

std::shared_ptr<tovk::common::AsyncTask> RemoteLifecycleService::initialize() {
    // A new start: no session yet, and a loss of the previous one is over.
    if (const auto control = getServerControlService())
        control->setSessionOpen(false);
    initRemoteProxy();
    getSignalClient()->initialize(config(), currentToken, currentCompanyId, getWorkerThread());
    return getTaskService()->createNoOpTask();
}

std::shared_ptr<tovk::common::AsyncTask> RemoteLifecycleService::authenticateSignalSockets() {
    if (const auto control = getServerControlService())
        control->setSessionOpen(true);
    getSignalClient()->authenticate();
    return getTaskService()->createNoOpTask();
}

std::shared_ptr<tovk::common::AsyncTask> RemoteLifecycleService::reconnectSignalSockets() {
    getSignalClient()->reconnect();
    return getTaskService()->createNoOpTask();
}

// The caller runs the task; whatever it hooks on it comes after the channel
// is closed and the layer is down, so a following start cannot overtake it.
std::shared_ptr<tovk::common::AsyncTask> RemoteLifecycleService::deinitialize() {
    if (const auto control = getServerControlService())
        control->setSessionOpen(false);
    const auto client = getSignalClient();
    return getTaskService()->createTask([client](std::shared_ptr<tovk::common::AsyncTask>) {
        client->deinitialize();
        deinitRemoteProxy();
    });
}

// A pushed message is named in the log, never shown: it may carry personal data.
void RemoteLifecycleService::handleSignalJson(const PushFrame& frame) {
    qDebug() << "Signal received in LifecycleService";
    using Emit = void (ILifecycleServiceMeta::*)();
    static const struct {
        const char* name;
        Emit emitter;
    } signalsInOrder[] = {
        {"initializeDatabase", &ILifecycleServiceMeta::initializeDatabase},
        {"initializeACUCommunication", &ILifecycleServiceMeta::initializeACUCommunication},
        {"initializeServices", &ILifecycleServiceMeta::initializeServices},
        {"deinitializeDatabase", &ILifecycleServiceMeta::deinitializeDatabase},
        {"deinitializeACUCommunication", &ILifecycleServiceMeta::deinitializeACUCommunication},
        {"deinitializeServices", &ILifecycleServiceMeta::deinitializeServices},
    };
    QString name;
    try {
        name = tovk::serialization::deserialize<
                   zazure::common::SignalWrapper<zazure::common::EmptyArgs>>(
                   frame.root(), QStringLiteral("signal"))
                   .signalName;
    } catch (...) {
        return; // unreadable: dropped
    }
    for (const auto& candidate : signalsInOrder) {
        if (name == QLatin1String(candidate.name)) {
            emit(meta()->*candidate.emitter)();
            return;
        }
    }
}

void RemoteLifecycleService::handleCallbackJson(const PushFrame& frame) {
    qDebug() << "Callback invoked in LifecycleService" << frame.address("callback").name;
}

// The service registers no callbacks: there is nothing to remove.
void RemoteLifecycleService::removeCallback(const PushFrame& frame) {
    qDebug() << "Callback removed in LifecycleService" << frame.address("callback").name;
}

} // namespace zazure::remote
