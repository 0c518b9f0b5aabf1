#pragma once

// The push-channel client: one WebSocket to the server's signaling port for
// all proxies. It authenticates the socket with the session token, hands
// every pushed message to the proxy of the message's service, and reconnects
// when the server goes away. The socket and every delivery live on the thread
// given to initialize() (the remote layer's worker thread); the public
// members may be called from any thread.

#include "zazure_remote_common/SharedCell.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>

class QThread;

namespace zazure::common {
struct ServerConfiguration;
} // namespace zazure::common

namespace zazure::remote {

class PushFrame;
class PushReceiver;

namespace detail {
class SignalChannel;
} // namespace detail

class SignalClient : public QObject {
    Q_OBJECT

public:
    SignalClient();
    ~SignalClient() override;
    SignalClient(const SignalClient&) = delete;
    SignalClient& operator=(const SignalClient&) = delete;

    // Opens the socket to the configured server, working on thread. The token
    // and company cells are read each time the socket authenticates. A
    // second call replaces the first (after deinitialize, or with another
    // server).
    void initialize(std::shared_ptr<const zazure::common::ServerConfiguration> config,
                    std::shared_ptr<const SharedCell<QString>> token,
                    std::shared_ptr<const SharedCell<int>> companyId, QThread* thread);
    // Sends the "authenticate" frame now, or as soon as the socket is open.
    void authenticate();
    // The token has changed: authenticates again with the new one.
    void renewAuthToken();
    // Closes the socket and opens it again at once.
    void reconnect();
    // Closes the socket and stops reconnecting. Returns once that is done.
    void deinitialize();

    // The proxy of serviceName takes that service's pushed messages. With
    // several receivers for one service the latest registered one takes them.
    void registerReceiver(const QString& serviceName, PushReceiver* receiver);
    // Returns once no delivery to the receiver is under way, so the receiver
    // may be destroyed then (unless called from within that delivery).
    void unregisterReceiver(const QString& serviceName, PushReceiver* receiver);

    // Reconnection waits firstMs after a close, doubling up to maxMs.
    void setReconnectDelays(int firstMs, int maxMs);

signals:
    void connected();
    void disconnected();
    // An open socket was closed by the server or the network, not by this
    // client; emitted on the worker thread, before the reconnection starts.
    void connectionLost();
    void authenticated();
    void authenticationFailed(const QString& message);

private:
    friend class detail::SignalChannel;

    // Runs on the worker thread for every pushed message that was read.
    void deliver(const PushFrame& frame);
    template <class Work> bool post(Work work);

    // The channel and its thread; guarded by m_channelMutex.
    mutable std::mutex m_channelMutex;
    detail::SignalChannel* m_channel = nullptr;
    QPointer<QThread> m_thread; // the remote layer may delete it after stopping it
    int m_firstDelayMs = 1000;
    int m_maxDelayMs = 30000;

    // Receivers by service, and the delivery under way; guarded by m_receiverMutex.
    std::mutex m_receiverMutex;
    std::condition_variable m_deliveryEnded;
    QHash<QString, QList<PushReceiver*>> m_receivers;
    PushReceiver* m_delivering = nullptr;
    QThread* m_deliveringThread = nullptr;
};

} // namespace zazure::remote
