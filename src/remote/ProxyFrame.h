#pragma once

// What every service proxy shares: a method turns into a task that, when it
// runs, sends one request and hands the reply's data to the task; pushed
// signals become Qt signals of the service's meta object; pushed callback
// messages reach the callbacks registered by subscriptions.

#include "async/AsyncFunction.h"
#include "records/Callback.h"
#include "remote/DirectSerialization.h"
#include "remote/RemoteEnvelopeCall.h"
#include "zazure_common/RemoteExceptions.h"
#include "zazure_common/SignalWrapper.h"
#include "zazure_remote_common/PushFrame.h"
#include "zazure_remote_common/RemoteServiceBase.h"
#include "zazure_remote_common/SharedCell.h"

#include <QDebug>
#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zazure::remote {

class ProxyFrame : public RemoteServiceBase {
    Q_OBJECT

public:
    // Every proxy's signals may be queued across threads: their parameter
    // types are registered with the first proxy made.
    ProxyFrame(std::shared_ptr<tovk::common::AsyncTaskService> taskService,
               std::shared_ptr<zazure::common::ServerControlService> serverControlService,
               std::shared_ptr<SignalClient> signalClient, const QString& serviceName);

    // The server's removal of one of this proxy's callbacks: nothing is sent
    // back, and the callback's own cleanup runs.
    void removeCallback(const PushFrame& frame) override;
    // A proxy without callbacks: every message ends in a warning.
    void handleCallbackJson(const PushFrame& frame) override;
    // A proxy without signals: every signal ends in a warning.
    void handleSignalJson(const PushFrame& frame) override;

protected:
    // How one method travels: its wire name (with an overload's number) and
    // the name its abort lines use (without it).
    struct Method {
        QString wire;
        QString plain;
        bool quietRequest = false;
        bool quietResponse = false;

        Method(QString wireName) : wire(wireName), plain(std::move(wireName)) {}
        Method(const char* wireName) : Method(QString::fromLatin1(wireName)) {}
        Method(QString wireName, QString plainName)
            : wire(std::move(wireName)), plain(std::move(plainName)) {}
        Method& quiet(bool request, bool response) {
            quietRequest = request;
            quietResponse = response;
            return *this;
        }
        // The name of the start line when it is not the wire name (a call
        // that borrows another method's wire name).
        Method& loggedAs(QString name) {
            loggedName = std::move(name);
            return *this;
        }
        const QString& startName() const { return loggedName.isEmpty() ? wire : loggedName; }

    private:
        QString loggedName;
    };

    // Runs on the worker before the request, outside its cancellation
    // guard (registering a callback, handing a data set over).
    using Prelude = std::function<void()>;

    // A method with a result. args is copied now; the body is written from
    // the copy when the task runs.
    template <class T, class Args>
    std::shared_ptr<tovk::common::AsyncFunction<T>> typedRequest(Method method, Args args,
                                                                 Prelude prelude = {}) {
        std::weak_ptr<RemoteServiceBase> weak = shared_from_this();
        auto requestId = std::make_shared<SharedCell<QUuid>>();
        auto task = getTaskService()->template createFunction<T>(
            std::function<void(std::shared_ptr<tovk::common::AsyncFunction<T>>)>(
                [this, weak, requestId, method, args, prelude](
                    std::shared_ptr<tovk::common::AsyncFunction<T>> function) mutable {
                    if (prelude)
                        prelude();
                    runRequest(weak, function, *requestId, method, [&] {
                        auto envelope = remoteEnvelopeCall<T>(
                            serviceName_, method.wire, tovk::serialization::serializeDirectly(args),
                            method.quietRequest, method.quietResponse,
                            requestIdOf(*requestId));
                        function->setResult(std::move(envelope.data));
                    });
                }));
        return attachAbortHooks(task, method, requestId)->template asFunction<T>();
    }

    // A method without a result (saves, commands, subscriptions).
    template <class Args>
    std::shared_ptr<tovk::common::AsyncTask> plainRequest(Method method, Args args,
                                                          Prelude prelude = {}) {
        std::weak_ptr<RemoteServiceBase> weak = shared_from_this();
        auto requestId = std::make_shared<SharedCell<QUuid>>();
        auto task = getTaskService()->createTask(
            [this, weak, requestId, method, args, prelude](
                std::shared_ptr<tovk::common::AsyncTask> self) mutable {
                if (prelude)
                    prelude();
                runRequest(weak, self, *requestId, method, [&] {
                    remoteEnvelopeCall<void>(serviceName_, method.wire,
                                             tovk::serialization::serializeDirectly(args),
                                             method.quietRequest, method.quietResponse,
                                             requestIdOf(*requestId));
                });
            });
        return attachAbortHooks(task, method, requestId);
    }

    // A subscription: its callback is entered in the table before the
    // request goes out. When the server refuses the request, the entry goes
    // again (the server holds nothing to remove) and the failure is logged;
    // the task fails as any request.
    template <class Args>
    std::shared_ptr<tovk::common::AsyncTask>
    subscriptionRequest(Method method, Args args,
                        std::shared_ptr<zazure::common::ICallback> callback) {
        std::weak_ptr<RemoteServiceBase> weak = shared_from_this();
        auto requestId = std::make_shared<SharedCell<QUuid>>();
        auto task = getTaskService()->createTask(
            [this, weak, requestId, method, args, callback](
                std::shared_ptr<tovk::common::AsyncTask> self) mutable {
                const bool added = registerCallback(callback);
                try {
                    runRequest(weak, self, *requestId, method, [&] {
                        remoteEnvelopeCall<void>(serviceName_, method.wire,
                                                 tovk::serialization::serializeDirectly(args),
                                                 method.quietRequest, method.quietResponse,
                                                 requestIdOf(*requestId));
                    });
                } catch (...) {
                    // A callback that an earlier subscription registered
                    // stays: that subscription still holds it at the server.
                    if (callback && added)
                        forgetCallback(callback->getToken(), method.wire);
                    throw;
                }
            });
        return attachAbortHooks(task, method, requestId);
    }

    // Drops a callback's entry without telling the server.
    void forgetCallback(const QUuid& token, const QString& method);

    // An interface method the client does not offer.
    [[noreturn]] static void notSupported();

    // Enters a subscription's callback in the table (a null callback enters
    // nothing); its release later tells the server once.
    // Returns whether the token was new to the table.
    bool registerCallback(const std::shared_ptr<zazure::common::ICallback>& callback);

    // The release of a registered callback: the entry goes and the server is
    // told, unless the server removed it first.
    void unregisterCallback(const QUuid& token);

    // One pushed value for callbacks of value type T: read, looked up by its
    // token, delivered in the callback's context thread. A token that is not
    // registered for exactly Callback<T> drops the message.
    template <class T> void deliverCallback(const PushFrame& frame) {
        const auto wrapper = tovk::serialization::deserialize<zazure::common::SignalWrapper<T>>(
            frame.root(), QStringLiteral("callback"));
        if (auto callback = registeredCallback<zazure::common::Callback<T>>(wrapper.signalName))
            callback->run(wrapper.params, false);
    }

    // The typed callbacks of a proxy, by type text, in the order they are
    // tried; untyped: the reader of callbacks without a value, if any.
    using CallbackReader = std::function<void(const PushFrame& frame)>;
    struct CallbackType {
        QString typeText;
        CallbackReader read;
    };
    void dispatchCallbackJson(const PushFrame& frame, const std::vector<CallbackType>& types,
                              const CallbackReader& untyped = {});

    // The pushed signals of a proxy, by name, in the order they are tried;
    // each reads its arguments and emits the meta object's signal.
    struct SignalHandler {
        QString name;
        std::function<void(const PushFrame& frame)> emitFrom;
    };
    void dispatchSignalJson(const PushFrame& frame, const std::vector<SignalHandler>& handlers);

    // The worker's frame: request id, start line, cancellation caught and
    // logged (then afterCancel), finished mark; every other failure fails the
    // task. With a server given, the call goes there from this thread only.
    void runRequest(const std::weak_ptr<RemoteServiceBase>& weak,
                    std::shared_ptr<tovk::common::AsyncTask> task, SharedCell<QUuid>& requestId,
                    const Method& method, const std::function<void()>& call,
                    const zazure::common::ServerConfiguration* server = nullptr,
                    const std::function<void()>& afterCancel = {});

    // Logs and hands a cancellation, time-out or termination of the task to
    // the base, with the request id of the moment.
    std::shared_ptr<tovk::common::AsyncTask>
    attachAbortHooks(std::shared_ptr<tovk::common::AsyncTask> task, const Method& method,
                     std::shared_ptr<SharedCell<QUuid>> requestId);

private:
    template <class C> std::shared_ptr<C> registeredCallback(const QString& tokenText) {
        const QUuid token(tokenText);
        std::lock_guard<std::recursive_mutex> lock(callbackMutex_);
        return std::dynamic_pointer_cast<C>(callbacks_.value(token));
    }

    static std::experimental::optional<QUuid> requestIdOf(const SharedCell<QUuid>& cell) {
        return cell.get();
    }
};

} // namespace zazure::remote
