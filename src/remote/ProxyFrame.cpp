#include "remote/ProxyFrame.h"

#include "zazure_common/services/ServiceSignalTypes.h"

#include "zazure_common/EmptyArgs.h"
#include "zazure_common/ICallback.h"
#include "zazure_common/ServerConfiguration.h"

#include <QDebug>

namespace zazure::remote {

ProxyFrame::ProxyFrame(std::shared_ptr<tovk::common::AsyncTaskService> taskService,
                       std::shared_ptr<zazure::common::ServerControlService> serverControlService,
                       std::shared_ptr<SignalClient> signalClient, const QString& serviceName)
    : RemoteServiceBase(std::move(taskService), std::move(serverControlService), std::move(signalClient),
                        serviceName) {
    zazure::common::registerServiceSignalTypes();
}

void ProxyFrame::runRequest(const std::weak_ptr<RemoteServiceBase>& weak,
                            std::shared_ptr<tovk::common::AsyncTask> task,
                            SharedCell<QUuid>& requestId, const Method& method,
                            const std::function<void()>& call,
                            const zazure::common::ServerConfiguration* server,
                            const std::function<void()>& afterCancel) {
    PendingTaskLock lock(weak, std::move(task));
    const QUuid id = lock.getId();
    requestId.set(id);
    // Made after the pending lock, so it ends before it on every way out.
    std::unique_ptr<ServiceConfigLock> redirect;
    if (server)
        redirect = std::make_unique<ServiceConfigLock>(*server);
    qInfo().noquote() << QStringLiteral("Starting remote call: %1::%2 - Request ID:")
                             .arg(serviceName_, method.startName())
                      << id;
    try {
        call();
    } catch (const zazure::common::RequestCanceledException&) {
        qInfo().noquote() << "Request has been canceled. Request ID:" << id;
        if (afterCancel)
            afterCancel();
    }
    lock.setFinished();
}

std::shared_ptr<tovk::common::AsyncTask>
ProxyFrame::attachAbortHooks(std::shared_ptr<tovk::common::AsyncTask> task, const Method& method,
                             std::shared_ptr<SharedCell<QUuid>> requestId) {
    const QString name = serviceName_ + QStringLiteral("::") + method.plain;
    auto hook = [this, name, requestId](const char* what, bool terminated) {
        return [this, name, requestId, what, terminated](std::shared_ptr<tovk::common::AsyncTask> t) {
            const QUuid id = requestId->get();
            qInfo().noquote() << QStringLiteral("Dispatching %1 of %2 - Request ID:")
                                     .arg(QLatin1String(what), name)
                              << id;
            if (terminated)
                handleAsyncTaskTermination(std::move(t), id);
            else
                handleAsyncTaskCancellation(std::move(t), id);
        };
    };
    return task->onCanceled(hook("cancellation", false), false, nullptr)
        ->onTimeout(hook("timeout", false), false, nullptr)
        ->onTerminated(hook("termination", true), false, nullptr);
}

void ProxyFrame::notSupported() {
    throw zazure::common::APIException(zazure::common::APIException::NotSupported, QString());
}

bool ProxyFrame::registerCallback(const std::shared_ptr<zazure::common::ICallback>& callback) {
    if (!callback)
        return false;
    std::lock_guard<std::recursive_mutex> lock(callbackMutex_);
    const QUuid token = callback->getToken();
    const bool added = !callbacks_.contains(token);
    const auto connection = callback->addCleanup([this, token] { unregisterCallback(token); });
    callbacks_.insert(token, callback);
    callbackConnections_.insert(token, connection);
    return added;
}

void ProxyFrame::unregisterCallback(const QUuid& token) {
    {
        // The entry goes under the lock; the request goes out after it, so a
        // slow or failing send never holds up the push channel's deliveries.
        std::lock_guard<std::recursive_mutex> lock(callbackMutex_);
        if (!callbacks_.contains(token))
            return;
        callbacks_.remove(token);
        callbackConnections_.remove(token);
    }
    try {
        remoteCallAndForget(serviceName_, QStringLiteral("_removeCallback"),
                            tovk::serialization::serialize(token, QStringLiteral("callback")),
                            false, std::experimental::nullopt);
    } catch (...) {
        qWarning() << "Error occurred during unregistering callback: " << token;
    }
}

void ProxyFrame::forgetCallback(const QUuid& token, const QString& method) {
    std::shared_ptr<zazure::common::ICallback> callback;
    {
        std::lock_guard<std::recursive_mutex> lock(callbackMutex_);
        callback = callbacks_.value(token);
        if (callback && !callback->isRemoved())
            callback->removeCleanup(callbackConnections_.value(token));
        callbacks_.remove(token);
        callbackConnections_.remove(token);
    }
    qWarning().noquote() << QStringLiteral("Subscription %1::%2 failed; its callback is dropped:")
                                .arg(serviceName_, method)
                         << token;
}

// The frame's content is never logged: it may carry personal data.
void ProxyFrame::removeCallback(const PushFrame& frame) {
    qDebug() << qPrintable(QStringLiteral("Callback removed in %1").arg(serviceName_));
    try {
        const auto wrapper = tovk::serialization::deserialize<
            zazure::common::SignalWrapper<zazure::common::EmptyArgs>>(frame.root(),
                                                                      QStringLiteral("callback"));
        const QUuid token(wrapper.signalName);
        std::shared_ptr<zazure::common::ICallback> callback;
        {
            std::lock_guard<std::recursive_mutex> lock(callbackMutex_);
            callback = callbacks_.value(token);
            if (callback) {
                const auto connection = callbackConnections_.value(token);
                if (!callback->isRemoved())
                    callback->removeCleanup(connection);
            }
            callbacks_.remove(token);
            callbackConnections_.remove(token);
        }
        if (callback)
            callback->doCleanup();
    } catch (...) {
        qCritical() << "Error while removing a callback in" << serviceName_;
    }
}

void ProxyFrame::handleCallbackJson(const PushFrame& frame) { dispatchCallbackJson(frame, {}); }

void ProxyFrame::handleSignalJson(const PushFrame& frame) { dispatchSignalJson(frame, {}); }

void ProxyFrame::dispatchCallbackJson(const PushFrame& frame,
                                      const std::vector<CallbackType>& types,
                                      const CallbackReader& untyped) {
    const auto [name, typeInfo] = getSignalName(frame, QStringLiteral("callback"));
    qDebug() << qPrintable(QStringLiteral("Callback invoked in %1").arg(serviceName_)) << name
             << (typeInfo ? *typeInfo : QStringLiteral("nullopt"));
    try {
        if (name.isNull()) {
            qWarning() << "Callback data error in" << serviceName_;
            return;
        }
        if (!typeInfo && untyped) {
            untyped(frame);
            return;
        }
        const QString type = typeInfo ? *typeInfo : QString();
        for (const auto& candidate : types) {
            if (typeInfo && candidate.typeText == type) {
                candidate.read(frame);
                return;
            }
        }
        qWarning() << "No callback with type" << type << "is defined in" << serviceName_;
    } catch (...) {
        qCritical() << "Deserialization error in" << serviceName_ << "while handling callbacks.";
    }
}

void ProxyFrame::dispatchSignalJson(const PushFrame& frame,
                                    const std::vector<SignalHandler>& handlers) {
    const auto [name, typeInfo] = getSignalName(frame, QStringLiteral("signal"));
    qDebug() << qPrintable(QStringLiteral("Signal received in %1").arg(serviceName_)) << name
             << (typeInfo ? *typeInfo : QStringLiteral("nullopt"));
    try {
        if (name.isNull()) {
            qWarning() << "Signal data error in" << serviceName_;
            return;
        }
        for (const auto& handler : handlers) {
            if (handler.name == name) {
                handler.emitFrom(frame);
                return;
            }
        }
        qWarning() << "No signal with name" << name << "is present in" << serviceName_;
    } catch (...) {
        qCritical() << "Deserialization error in" << serviceName_ << "while handling signals.";
    }
}

} // namespace zazure::remote
