#include "zazure_remote_common/RemoteServiceBase.h"

#include "tovk_common/AsyncTask.h"
#include "zazure_common/DataSet.h"
#include "zazure_common/RemoteExceptions.h"
#include "zazure_common/ServerConfiguration.h"
#include "zazure_common/ServerControlService.h"
#include "zazure_remote_common/PushFrame.h"
#include "zazure_remote_common/RemoteTransport.h"
#include "zazure_remote_common/SignalClient.h"

#include <QDebug>
#include <QNetworkRequest>
#include <QThread>

#include <stdexcept>

namespace zazure::remote {

namespace detail {

// A request known by its id: registered by a PendingTaskLock for the run of a
// task's worker, or by a cancellable transfer for its own duration.
struct PendingRequest {
    std::weak_ptr<tovk::common::AsyncTask> task;
    AbortReason abortReason = AbortReason::None;
    bool finished = false;
    std::shared_ptr<Transfer> transfer; // the transfer under way, if any
};

} // namespace detail

namespace {

using zazure::common::RemoteException;
using zazure::common::RequestCanceledException;
using zazure::common::ServerConfiguration;

std::mutex g_configMutex;
std::shared_ptr<const ServerConfiguration> g_config;

// A ServiceConfigLock's server, for the calls of its own thread only.
thread_local std::shared_ptr<const ServerConfiguration> t_override;

std::shared_ptr<const ServerConfiguration> sessionConfig() {
    std::lock_guard<std::mutex> lock(g_configMutex);
    return g_config;
}

std::shared_ptr<const ServerConfiguration> effectiveConfig() {
    if (t_override)
        return t_override;
    return sessionConfig();
}

// The session's token and company go only to the session's server.
bool talksToSessionServer() {
    if (!t_override)
        return true;
    const auto session = sessionConfig();
    return session && *session == *t_override;
}

QNetworkRequest makeRequest(const QUrl& url, const std::experimental::optional<QUuid>& requestId) {
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/json; charset=utf-8"));
    request.setRawHeader(QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json"));
    if (talksToSessionServer()) {
        const QString token = RemoteServiceBase::currentToken->get();
        if (!token.isEmpty())
            request.setRawHeader(QByteArrayLiteral("Authorization"),
                                 QByteArrayLiteral("Bearer ") + token.toUtf8());
        const int company = RemoteServiceBase::currentCompanyId->get();
        if (company != -1)
            request.setRawHeader(QByteArrayLiteral("X-Zazure-Company"), QByteArray::number(company));
    }
    if (requestId && !requestId->isNull())
        request.setRawHeader(QByteArrayLiteral("X-Zazure-Request-Id"),
                             requestId->toByteArray(QUuid::WithoutBraces));
    request.setTransferTimeout(detail::transferTimeoutMs);
    return request;
}

QMessageLogger logger() {
    return QMessageLogger(nullptr, 0, nullptr);
}

} // namespace

const std::shared_ptr<SharedCell<QString>> RemoteServiceBase::currentToken =
    std::make_shared<SharedCell<QString>>();
const std::shared_ptr<SharedCell<int>> RemoteServiceBase::currentCompanyId =
    std::make_shared<SharedCell<int>>(-1);

RemoteServiceBase::PendingTaskLock::PendingTaskLock(std::weak_ptr<RemoteServiceBase> owner,
                                                    std::shared_ptr<tovk::common::AsyncTask> task)
    : owner_(std::move(owner)), request_(std::make_shared<detail::PendingRequest>()),
      id_(QUuid::createUuid()) {
    request_->task = task;
    if (const auto base = owner_.lock()) {
        std::lock_guard<std::mutex> lock(base->requestsMutex_);
        base->requests_.insert(id_, request_);
    }
}

RemoteServiceBase::PendingTaskLock::~PendingTaskLock() {
    if (const auto base = owner_.lock()) {
        std::lock_guard<std::mutex> lock(base->requestsMutex_);
        const auto it = base->requests_.find(id_);
        if (it != base->requests_.end() && *it == request_)
            base->requests_.erase(it);
    }
}

void RemoteServiceBase::PendingTaskLock::setFinished() {
    if (const auto base = owner_.lock()) {
        std::lock_guard<std::mutex> lock(base->requestsMutex_);
        request_->finished = true;
    }
}

RemoteServiceBase::RemoteServiceBase(
    std::shared_ptr<tovk::common::AsyncTaskService> taskService,
    std::shared_ptr<zazure::common::ServerControlService> serverControlService,
    std::shared_ptr<SignalClient> signalClient, const QString& serviceName)
    : serviceName_(serviceName), taskService_(std::move(taskService)),
      serverControlService_(std::move(serverControlService)),
      signalClient_(std::move(signalClient)) {
    if (signalClient_)
        signalClient_->registerReceiver(serviceName_, this);
}

RemoteServiceBase::~RemoteServiceBase() {
    if (signalClient_)
        signalClient_->unregisterReceiver(serviceName_, this);
}

QString RemoteServiceBase::makeUrl(const QString& service, const QString& method) const {
    const auto server = effectiveConfig();
    if (!server || server->connectionMode == zazure::common::ConnectionMode::None)
        throw RemoteException(QStringLiteral("No server connection is configured."),
                              QStringLiteral("NetworkException"), QString());
    QUrl url;
    url.setScheme(server->connectionMode == zazure::common::ConnectionMode::Http
                      ? QStringLiteral("http")
                      : QStringLiteral("https"));
    url.setHost(server->host);
    if (server->port >= 0)
        url.setPort(server->port);
    url.setPath(QStringLiteral("/api/") + service + QLatin1Char('/') + method);
    return url.toString();
}

QByteArray RemoteServiceBase::sendHttpRequest(const QUrl& url, const QByteArray& body,
                                              std::experimental::optional<QUuid> requestId) {
    if (QThread::currentThread() == detail::transportThread())
        throw std::logic_error("A blocking HTTP request cannot wait on the remote worker "
                               "thread: its transfer runs there.");
    auto transfer = std::make_shared<detail::Transfer>(makeRequest(url, requestId), body,
                                                       effectiveConfig(), true);

    std::shared_ptr<detail::PendingRequest> entry;
    bool ownEntry = false;
    const QUuid id = requestId ? *requestId : QUuid();
    if (!id.isNull()) {
        std::lock_guard<std::mutex> lock(requestsMutex_);
        entry = requests_.value(id);
        if (!entry) {
            entry = std::make_shared<detail::PendingRequest>();
            requests_.insert(id, entry);
            ownEntry = true;
        }
        const auto task = entry->task.lock();
        // Cancelled before the transfer started: nothing is sent.
        if (entry->abortReason != detail::AbortReason::None || (task && task->isStopRequested())) {
            if (ownEntry)
                requests_.remove(id);
            throw RequestCanceledException();
        }
        entry->transfer = transfer;
    }
    struct Unregister {
        RemoteServiceBase* base;
        const std::shared_ptr<detail::PendingRequest>& entry;
        const std::shared_ptr<detail::Transfer>& transfer;
        const QUuid& id;
        bool own;
        ~Unregister() {
            if (!entry)
                return;
            std::lock_guard<std::mutex> lock(base->requestsMutex_);
            if (entry->transfer == transfer)
                entry->transfer.reset();
            if (own && base->requests_.value(id) == entry)
                base->requests_.remove(id);
        }
    } unregister{this, entry, transfer, id, ownEntry};

    // Only a session's call to its own server can lose that server; a test of
    // another server, or a call before the login, cannot.
    const bool sessionCall = talksToSessionServer() && !currentToken->get().isEmpty();
    detail::submit(transfer);
    try {
        return transfer->wait();
    } catch (const RemoteException& e) {
        // A transfer that never got an answer; an HTTP status or a
        // cancellation is not a lost server.
        if (sessionCall && serverControlService_ &&
            e.getType() == QLatin1String("NetworkException") &&
            transfer->abortReason() == detail::AbortReason::None)
            serverControlService_->reportServerLost(QString::fromUtf8(e.what()));
        throw;
    }
}

void RemoteServiceBase::remoteCallAndForget(const QString& service, const QString& method,
                                            const QString& argsJson, bool quietRequest,
                                            std::experimental::optional<QUuid> requestId) {
    const QString url = makeUrl(service, method);
    logger().debug() << "HTTP request, reply not awaited:" << url;
    const QByteArray body = argsJson.toUtf8();
    if (!quietRequest)
        logger().debug() << "Request:" << body.constData();
    const QUrl parsed(url, QUrl::TolerantMode);
    detail::submit(std::make_shared<detail::Transfer>(makeRequest(parsed, requestId), body,
                                                      effectiveConfig(), false));
}

void RemoteServiceBase::abortRequest(const QUuid& id, bool terminated) {
    if (id.isNull())
        return;
    std::shared_ptr<detail::Transfer> transfer;
    const auto reason = terminated ? detail::AbortReason::Terminated : detail::AbortReason::Canceled;
    {
        std::lock_guard<std::mutex> lock(requestsMutex_);
        const auto entry = requests_.value(id);
        if (!entry || entry->finished)
            return;
        if (entry->abortReason == detail::AbortReason::None)
            entry->abortReason = reason;
        transfer = entry->transfer;
    }
    if (transfer)
        detail::abortTransfer(transfer, reason);
}

void RemoteServiceBase::handleAsyncTaskCancellation(std::shared_ptr<tovk::common::AsyncTask>,
                                                    QUuid id) {
    abortRequest(id, false);
}

void RemoteServiceBase::handleAsyncTaskTermination(std::shared_ptr<tovk::common::AsyncTask>,
                                                   QUuid id) {
    abortRequest(id, true);
}

QPair<QString, std::experimental::optional<QString>>
RemoteServiceBase::getSignalName(const PushFrame& frame, const QString& rootKey) {
    const PushFrame::Address address = frame.address(rootKey.toUtf8().constData());
    std::experimental::optional<QString> typeInfo;
    if (address.hasType)
        typeInfo = address.type;
    return qMakePair(address.name, typeInfo);
}

void RemoteServiceBase::manageDataSet(std::shared_ptr<zazure::common::DataSet> dataSet) {
    if (!dataSet)
        return;
    const QString token = dataSet->getToken().toString(QUuid::WithoutBraces);
    emit datasetPersisting(token);
    emit datasetPersisted(token);
}

void RemoteServiceBase::handleSignalJson(const PushFrame&) {
    logger().warning() << "No signal handling in" << serviceName_ << "- pushed signal dropped.";
}

void RemoteServiceBase::handleCallbackJson(const PushFrame&) {
    logger().warning() << "No callback handling in" << serviceName_ << "- pushed callback dropped.";
}

void RemoteServiceBase::removeCallback(const PushFrame&) {
    logger().warning() << "No callback handling in" << serviceName_
                       << "- pushed callback removal dropped.";
}

void RemoteServiceBase::initRemoteProxy() {
    detail::startTransport();
}

void RemoteServiceBase::deinitRemoteProxy() {
    detail::stopTransport();
}

QThread* RemoteServiceBase::getWorkerThread() {
    return detail::transportThread();
}

std::shared_ptr<const ServerConfiguration> RemoteServiceBase::config() {
    return sessionConfig();
}

void RemoteServiceBase::setConfig(std::shared_ptr<const ServerConfiguration> config) {
    std::lock_guard<std::mutex> lock(g_configMutex);
    g_config = std::move(config);
}

// The lock's server is often not the session's, and there may be no session
// yet (the connection test of a server about to be chosen): the lock keeps the
// transport running for its calls.
ServiceConfigLock::ServiceConfigLock(const ServerConfiguration& configuration)
    : previous_(std::exchange(t_override,
                              std::make_shared<const ServerConfiguration>(configuration))) {
    detail::holdTransport();
}

ServiceConfigLock::~ServiceConfigLock() {
    t_override = std::move(previous_);
    detail::releaseTransport();
}

} // namespace zazure::remote
