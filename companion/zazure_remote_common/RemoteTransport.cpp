#include "zazure_remote_common/RemoteTransport.h"

#include "zazure_common/CertificatePinning.h"

#include "zazure_common/RemoteExceptions.h"

#include <QDebug>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>

#include <stdexcept>
#include <unordered_set>
#include <utility>
#include <vector>

namespace zazure::remote::detail {

namespace {

using zazure::common::RemoteException;
using zazure::common::RequestCanceledException;

// The worker thread and what lives there. Everything here is guarded by
// mutex; the network manager itself is touched only on the worker thread.
struct Layer {
    std::mutex lifecycle; // serialises start and stop
    std::mutex mutex;
    bool running = false;
    bool session = false; // between initRemoteProxy and deinitRemoteProxy
    int holds = 0;        // ServiceConfigLocks alive
    QThread* thread = nullptr;
    QObject* context = nullptr; // lives on the worker thread
    // Submitted and not yet released by the worker: stopping completes them.
    std::unordered_set<std::shared_ptr<Transfer>> inFlight;
};

Layer& layer() {
    static Layer instance;
    return instance;
}

// The worker thread's network manager; null on every other thread.
thread_local QNetworkAccessManager* t_manager = nullptr;
// The holds of this thread: its transfers belong to a ServiceConfigLock.
thread_local int t_holds = 0;

std::exception_ptr canceledError(AbortReason reason) {
    switch (reason) {
    case AbortReason::Terminated:
        return std::make_exception_ptr(
            RequestCanceledException(QStringLiteral("The request's task was terminated.")));
    case AbortReason::Shutdown:
        return std::make_exception_ptr(
            RequestCanceledException(QStringLiteral("The remote layer was shut down.")));
    default:
        return std::make_exception_ptr(RequestCanceledException());
    }
}

// Must hold layer().mutex; true when the call was posted.
template <class F> bool postToWorker(F&& function) {
    Layer& l = layer();
    if (!l.running)
        return false;
    return QMetaObject::invokeMethod(l.context, std::forward<F>(function), Qt::QueuedConnection);
}

void release(const std::shared_ptr<Transfer>& transfer) {
    Layer& l = layer();
    std::lock_guard<std::mutex> lock(l.mutex);
    l.inFlight.erase(transfer);
}

void finishOnWorker(const std::shared_ptr<Transfer>& transfer, QNetworkReply* reply) {
    transfer->reply = nullptr;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    std::exception_ptr failure;
    QByteArray body;
    if (transfer->abortReason() != AbortReason::None) {
        failure = canceledError(transfer->abortReason());
    } else if (status == 401) {
        // The server no longer knows the session's token (e.g. it restarted
        // and dropped its sessions): the session cannot go on.
        failure = std::make_exception_ptr(zazure::common::AccessDeniedException(
            QStringLiteral("HTTP 401"),
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()));
    } else if (status != 0 && (status < 200 || status > 299)) {
        // The body of a failed status may echo the request: it is not read.
        failure = std::make_exception_ptr(RemoteException(
            QStringLiteral("HTTP %1").arg(status), QStringLiteral("HttpStatusException"),
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()));
    } else if (error == QNetworkReply::OperationCanceledError) {
        // Nobody aborted it: the transfer time-out did.
        failure = std::make_exception_ptr(
            RemoteException(QStringLiteral("No progress for %1 s: the transfer was aborted.")
                                .arg(transferTimeoutMs / 1000),
                            QStringLiteral("NetworkException"), reply->errorString()));
    } else if (error != QNetworkReply::NoError) {
        failure = std::make_exception_ptr(RemoteException(
            reply->errorString(), QStringLiteral("NetworkException"), QString()));
    } else {
        body = reply->readAll();
    }
    if (!transfer->awaited && failure && transfer->abortReason() == AbortReason::None) {
        QString text;
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            text = QString::fromUtf8(e.what());
        }
        QMessageLogger(nullptr, 0, nullptr).warning()
            << "Request without awaited reply failed:" << transfer->request.url().toString()
            << text;
    }
    transfer->complete(std::move(body), failure);
    reply->deleteLater();
    release(transfer);
}

void beginOnWorker(const std::shared_ptr<Transfer>& transfer) {
    // Cancelled before it started: nothing is sent.
    if (transfer->isDone() || !t_manager) {
        transfer->markAborted(AbortReason::Shutdown);
        release(transfer);
        return;
    }
    QNetworkReply* reply = t_manager->post(transfer->request, transfer->body);
    transfer->reply = reply;
    const auto server = transfer->server;
    QObject::connect(reply, &QNetworkReply::sslErrors, reply,
                     [reply, server](const QList<QSslError>& errors) {
                         if (server && sslErrorsTolerable(*server, errors))
                             reply->ignoreSslErrors(errors);
                     });
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [transfer, reply] { finishOnWorker(transfer, reply); });
}

} // namespace

Transfer::Transfer(QNetworkRequest request_, QByteArray body_,
                   std::shared_ptr<const zazure::common::ServerConfiguration> server_,
                   bool awaited_)
    : request(std::move(request_)), body(std::move(body_)), server(std::move(server_)),
      awaited(awaited_), held(t_holds > 0) {}

QByteArray Transfer::wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    condition_.wait(lock, [this] { return done_; });
    if (error_)
        std::rethrow_exception(error_);
    return result_;
}

bool Transfer::complete(QByteArray body_, std::exception_ptr error) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (done_)
            return false;
        done_ = true;
        result_ = std::move(body_);
        error_ = std::move(error);
    }
    condition_.notify_all();
    return true;
}

bool Transfer::isDone() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return done_;
}

AbortReason Transfer::abortReason() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return abortReason_;
}

bool Transfer::markAborted(AbortReason reason) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (done_)
            return false;
        abortReason_ = reason;
    }
    return complete({}, canceledError(reason));
}

void abortTransfer(const std::shared_ptr<Transfer>& transfer, AbortReason reason) {
    if (!transfer->markAborted(reason))
        return;
    // Close the connection, so the server sees the request given up.
    Layer& l = layer();
    std::lock_guard<std::mutex> lock(l.mutex);
    postToWorker([transfer] {
        if (QNetworkReply* reply = transfer->reply)
            reply->abort();
    });
}

void submit(const std::shared_ptr<Transfer>& transfer) {
    Layer& l = layer();
    std::lock_guard<std::mutex> lock(l.mutex);
    if (!l.running || (!l.session && !transfer->held))
        throw RemoteException(QStringLiteral("The remote layer is not initialised."),
                              QStringLiteral("NetworkException"), QString());
    l.inFlight.insert(transfer);
    // Posted under the lock: stopping cannot remove the worker in between.
    postToWorker([transfer] { beginOnWorker(transfer); });
}

QThread* transportThread() {
    Layer& l = layer();
    std::lock_guard<std::mutex> lock(l.mutex);
    return l.thread;
}

namespace {

// Both under l.lifecycle.
void startWorker(Layer& l) {
    {
        std::lock_guard<std::mutex> lock(l.mutex);
        if (l.running)
            return;
    }
    auto* thread = new QThread();
    thread->setObjectName(QStringLiteral("RemoteWorker"));
    thread->start();
    auto* context = new QObject();
    context->moveToThread(thread);
    QMetaObject::invokeMethod(
        context, [] { t_manager = new QNetworkAccessManager(); }, Qt::BlockingQueuedConnection);
    std::lock_guard<std::mutex> lock(l.mutex);
    l.thread = thread;
    l.context = context;
    l.running = true;
}

void stopWorker(Layer& l) {
    QThread* thread = nullptr;
    QObject* context = nullptr;
    std::unordered_set<std::shared_ptr<Transfer>> inFlight;
    {
        std::lock_guard<std::mutex> lock(l.mutex);
        if (!l.running)
            return;
        if (QThread::currentThread() == l.thread)
            throw std::logic_error("The remote layer cannot be stopped from its own worker thread.");
        l.running = false;
        thread = std::exchange(l.thread, nullptr);
        context = std::exchange(l.context, nullptr);
        inFlight.swap(l.inFlight);
    }
    // Their callers stop waiting now.
    for (const auto& transfer : inFlight)
        transfer->markAborted(AbortReason::Shutdown);
    // Aborts what is still open, then drops the manager with its replies.
    QMetaObject::invokeMethod(
        context,
        [&inFlight] {
            for (const auto& transfer : inFlight) {
                if (QNetworkReply* reply = transfer->reply) {
                    reply->disconnect();
                    reply->abort();
                }
            }
            delete std::exchange(t_manager, nullptr);
        },
        Qt::BlockingQueuedConnection);
    thread->quit();
    thread->wait();
    // Calls still queued for the worker go with it.
    delete context;
    delete thread;
}

} // namespace

void startTransport() {
    Layer& l = layer();
    std::lock_guard<std::mutex> lifecycle(l.lifecycle);
    {
        std::lock_guard<std::mutex> lock(l.mutex);
        l.session = true;
    }
    startWorker(l);
}

void stopTransport() {
    Layer& l = layer();
    std::lock_guard<std::mutex> lifecycle(l.lifecycle);
    std::vector<std::shared_ptr<Transfer>> sessionTransfers;
    {
        std::lock_guard<std::mutex> lock(l.mutex);
        l.session = false;
        if (l.holds > 0) {
            for (const auto& transfer : l.inFlight)
                if (!transfer->held)
                    sessionTransfers.push_back(transfer);
        }
    }
    if (l.holds == 0) { // changes only under l.lifecycle
        stopWorker(l);
        return;
    }
    // A lock's calls still need the worker: only the session's calls end; the
    // last lock stops the worker.
    for (const auto& transfer : sessionTransfers)
        abortTransfer(transfer, AbortReason::Shutdown);
}

void holdTransport() {
    Layer& l = layer();
    std::lock_guard<std::mutex> lifecycle(l.lifecycle);
    {
        std::lock_guard<std::mutex> lock(l.mutex);
        ++l.holds;
    }
    ++t_holds;
    startWorker(l);
}

void releaseTransport() {
    Layer& l = layer();
    std::lock_guard<std::mutex> lifecycle(l.lifecycle);
    --t_holds;
    bool stop = false;
    {
        std::lock_guard<std::mutex> lock(l.mutex);
        --l.holds;
        stop = l.holds == 0 && !l.session && QThread::currentThread() != l.thread;
    }
    if (stop)
        stopWorker(l);
}

bool sslErrorsTolerable(const zazure::common::ServerConfiguration& server,
                        const QList<QSslError>& errors) {
    return zazure::common::pinnedCertificateTolerates(server.connectionMode,
                                                      server.pinnedCertificateSha256, errors);
}

} // namespace zazure::remote::detail
