#pragma once

// The remote layer's transport (private to the library): one worker thread
// with one QNetworkAccessManager, and the transfers handed to it from the
// calling threads.

#include "zazure_common/ServerConfiguration.h"

#include <QByteArray>
#include <QList>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslError>
#include <QString>

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

class QNetworkReply;
class QThread;

namespace zazure::remote::detail {

enum class AbortReason : int { None = 0, Canceled, Terminated, Shutdown };

// One POST. The calling thread waits on it; the worker thread runs it and
// completes it once. The first completion wins, so an abort may end the wait
// before the worker has seen the reply.
class Transfer {
public:
    Transfer(QNetworkRequest request, QByteArray body,
             std::shared_ptr<const zazure::common::ServerConfiguration> server, bool awaited);

    // Blocks until the transfer has ended; the reply body, or the failure.
    QByteArray wait();

    // Marks the transfer aborted and ends it with RequestCanceledException;
    // false when it had ended already.
    bool markAborted(AbortReason reason);
    bool complete(QByteArray body, std::exception_ptr error);
    bool isDone() const;
    AbortReason abortReason() const;

    const QNetworkRequest request;
    const QByteArray body;
    const std::shared_ptr<const zazure::common::ServerConfiguration> server;
    // False for a call that does not wait: its failure is only logged.
    const bool awaited;
    // Made on a thread that holds the transport (a ServiceConfigLock): the
    // end of the session leaves it alone.
    const bool held;
    // Worker thread only.
    QPointer<QNetworkReply> reply;

private:
    mutable std::mutex mutex_;
    std::condition_variable condition_;
    bool done_ = false;
    AbortReason abortReason_ = AbortReason::None;
    QByteArray result_;
    std::exception_ptr error_;
};

// The session's use of the transport (initRemoteProxy, deinitRemoteProxy).
void startTransport();
void stopTransport();
// A ServiceConfigLock's use: the transport runs while a lock lives, with or
// without a session; the last lock stops what no session keeps. Called in
// pairs on one thread.
void holdTransport();
void releaseTransport();
QThread* transportThread();
// Hands the transfer to the worker thread; throws RemoteException when the
// transport is not running.
void submit(const std::shared_ptr<Transfer>& transfer);
// Ends the transfer with RequestCanceledException now; the worker then closes
// its connection. Nothing is sent when it had not started yet.
void abortTransfer(const std::shared_ptr<Transfer>& transfer, AbortReason reason);

// True when every TLS error is tolerated under the server's mode: only the
// pinned certificate, only the kinds its mode allows.
bool sslErrorsTolerable(const zazure::common::ServerConfiguration& server,
                        const QList<QSslError>& errors);

// A transfer that shows no progress for this long is aborted.
constexpr int transferTimeoutMs = 300 * 1000;

} // namespace zazure::remote::detail
