#pragma once

// The base of every service proxy: URLs, blocking HTTP transfers on the
// remote layer's worker thread, request ids and their cancellation, the
// callback table, and the session state every proxy shares (server, token,
// company). The typed envelope call is defined in remote/RemoteEnvelopeCall.h.

#include "tovk_common/DelegateConnection.h"
#include "zazure_remote_common/PushReceiver.h"
#include "zazure_remote_common/SharedCell.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <experimental/optional>
#include <memory>
#include <mutex>

class QThread;

namespace tovk::common {
class AsyncTask;
class AsyncTaskService;
} // namespace tovk::common

namespace zazure::common {
class DataSet;
class ICallback;
class ServerControlService;
struct ServerConfiguration;
template <class T> class MessageEnvelope;
} // namespace zazure::common

namespace zazure::remote {

class SignalClient;

namespace detail {
struct PendingRequest;
} // namespace detail

class RemoteServiceBase : public QObject,
                          public PushReceiver,
                          public std::enable_shared_from_this<RemoteServiceBase> {
    Q_OBJECT

public:
    // Registers one running request of a task with its proxy, under a fresh
    // request id, for as long as the lock lives. Cancelling the task through
    // handleAsyncTaskCancellation with that id aborts the request's transfer,
    // or keeps it from being sent when it has not started yet.
    class PendingTaskLock {
    public:
        PendingTaskLock(std::weak_ptr<RemoteServiceBase> owner,
                        std::shared_ptr<tovk::common::AsyncTask> task);
        ~PendingTaskLock();
        PendingTaskLock(const PendingTaskLock&) = delete;
        PendingTaskLock& operator=(const PendingTaskLock&) = delete;

        QUuid getId() const { return id_; }
        // The request is over: a cancellation arriving now has nothing to abort.
        void setFinished();

    private:
        std::weak_ptr<RemoteServiceBase> owner_;
        std::shared_ptr<detail::PendingRequest> request_;
        QUuid id_;
    };

    RemoteServiceBase(std::shared_ptr<tovk::common::AsyncTaskService> taskService,
                      std::shared_ptr<zazure::common::ServerControlService> serverControlService,
                      std::shared_ptr<SignalClient> signalClient, const QString& serviceName);
    ~RemoteServiceBase() override;

    const QString& getServiceName() const { return serviceName_; }

    // One API call: POSTs argsJson to service/method and reads the reply
    // envelope. Returns only an envelope with code 0; a non-zero code throws
    // APIException, an unreadable reply RemoteException. Defined in
    // remote/RemoteEnvelopeCall.h.
    template <class T>
    zazure::common::MessageEnvelope<T>
    remoteEnvelopeCall(const QString& service, const QString& method, const QString& argsJson,
                       bool quietRequest, bool quietResponse,
                       std::experimental::optional<QUuid> requestId);

    // Sends one request and returns at once; the reply is read and dropped on
    // the worker thread (a failure is logged as a warning, without a body).
    // Throws RemoteException when the request cannot be sent: no server
    // configured, or the remote layer not initialised.
    void remoteCallAndForget(const QString& service, const QString& method,
                             const QString& argsJson, bool quietRequest,
                             std::experimental::optional<QUuid> requestId);

    // <scheme>://<host>:<port>/api/<service>/<method> of the server in effect
    // on this thread (a ServiceConfigLock's, else the session's). Throws
    // RemoteException when there is no server to talk to.
    QString makeUrl(const QString& service, const QString& method) const;

    // POSTs body to url and blocks the calling thread until the reply is in;
    // returns the reply body of a 2xx reply. Another status, a transport
    // failure or a time-out throws RemoteException; a cancelled or terminated
    // request throws RequestCanceledException.
    // With a requestId the transfer is registered under it, so that
    // handleAsyncTaskCancellation/-Termination with that id aborts it (and a
    // cancellation that came first keeps it from being sent). Without one,
    // only deinitRemoteProxy() can abort it.
    // Never call it on the remote worker thread: the transfer needs that
    // thread, so waiting there would wait forever; it throws std::logic_error.
    QByteArray sendHttpRequest(const QUrl& url, const QByteArray& body,
                               std::experimental::optional<QUuid> requestId);

    // A task of this proxy was cancelled or timed out, or terminated: the
    // transfer of its request id ends with RequestCanceledException. A null
    // or unknown id does nothing.
    void handleAsyncTaskCancellation(std::shared_ptr<tovk::common::AsyncTask> task, QUuid id);
    void handleAsyncTaskTermination(std::shared_ptr<tovk::common::AsyncTask> task, QUuid id);

    // Name ("signalName", a null string when missing) and type text
    // ("typeInfo", when present) of a pushed message, read under the member
    // rootKey of the frame the push client read.
    static QPair<QString, std::experimental::optional<QString>>
    getSignalName(const PushFrame& frame, const QString& rootKey);

    // The base keeps no data sets: it announces a data set handed to it to
    // the listeners, datasetPersisting then datasetPersisted with its token
    // (without braces), and lets it go. A null data set announces nothing.
    void manageDataSet(std::shared_ptr<zazure::common::DataSet> dataSet);

    // Push entry points; a proxy without push messages keeps these, which
    // log and drop what arrives.
    void handleSignalJson(const PushFrame& frame) override;
    void handleCallbackJson(const PushFrame& frame) override;
    void removeCallback(const PushFrame& frame) override;

    // Starts the remote layer's worker thread and its network objects; a
    // second call does nothing.
    static void initRemoteProxy();
    // Aborts every transfer in flight (its caller gets
    // RequestCanceledException) and stops the worker thread. Must not be
    // called on that thread.
    static void deinitRemoteProxy();
    // The worker thread; null while the layer is not initialised.
    static QThread* getWorkerThread();

    // The session's server; null until one is chosen.
    static std::shared_ptr<const zazure::common::ServerConfiguration> config();
    static void setConfig(std::shared_ptr<const zazure::common::ServerConfiguration> config);

    // The session token (empty: logged out) and company id (-1: none). The
    // same cells for the whole process, so the push client sees every change.
    static const std::shared_ptr<SharedCell<QString>> currentToken;
    static const std::shared_ptr<SharedCell<int>> currentCompanyId;

signals:
    void datasetPersisting(const QString& token);
    void datasetPersisted(const QString& token);

protected:
    std::shared_ptr<tovk::common::AsyncTaskService> getTaskService() const {
        return taskService_;
    }
    std::shared_ptr<zazure::common::ServerControlService> getServerControlService() const {
        return serverControlService_;
    }
    std::shared_ptr<SignalClient> getSignalClient() const { return signalClient_; }

    QString serviceName_;
    QMap<QUuid, std::shared_ptr<zazure::common::ICallback>> callbacks_;
    QMap<QUuid, tovk::common::DelegateConnection> callbackConnections_;
    std::recursive_mutex callbackMutex_;

private:
    void abortRequest(const QUuid& id, bool terminated);

    std::shared_ptr<tovk::common::AsyncTaskService> taskService_;
    std::shared_ptr<zazure::common::ServerControlService> serverControlService_;
    std::shared_ptr<SignalClient> signalClient_;

    // Requests registered by PendingTaskLock or by a cancellable transfer.
    std::mutex requestsMutex_;
    QMap<QUuid, std::shared_ptr<detail::PendingRequest>> requests_;
};

// While it lives, the calls made on this thread go to the given server; other
// threads keep the session's. Locks nest: each restores what it replaced.
// Calls sent to a server other than the session's carry no session token or
// company. The remote layer runs while a lock lives, also before
// initRemoteProxy() and after deinitRemoteProxy(), which ends only the
// session's calls while a lock lives.
class ServiceConfigLock {
public:
    explicit ServiceConfigLock(const zazure::common::ServerConfiguration& configuration);
    ~ServiceConfigLock();
    ServiceConfigLock(const ServiceConfigLock&) = delete;
    ServiceConfigLock& operator=(const ServiceConfigLock&) = delete;

private:
    std::shared_ptr<const zazure::common::ServerConfiguration> previous_;
};

} // namespace zazure::remote
