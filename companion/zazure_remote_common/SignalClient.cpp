#include "zazure_remote_common/SignalClient.h"

#include "tovk_common/ThreadHelper.h"
#include "zazure_common/ServerConfiguration.h"
#include "zazure_remote_common/PushFrame.h"
#include "zazure_remote_common/PushReceiver.h"
#include "zazure_remote_common/RemoteTransport.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include <algorithm>
#include <atomic>
#include <exception>
#include <utility>

namespace zazure::remote {

namespace {

QString jsonString(const QString& text) {
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// "<service> (<kind>)", how log lines name a pushed message.
QString label(const QString& service, const QString& kind) {
    return QStringLiteral("%1 (%2)").arg(service, kind);
}

} // namespace

namespace detail {

// The socket side of the client. Lives on the worker thread; every member
// runs there.
class SignalChannel : public QObject {
public:
    SignalChannel(SignalClient* owner, std::shared_ptr<const zazure::common::ServerConfiguration> config,
                  std::shared_ptr<const SharedCell<QString>> token,
                  std::shared_ptr<const SharedCell<int>> companyId, int firstDelayMs, int maxDelayMs)
        : m_owner(owner), m_config(std::move(config)), m_token(std::move(token)),
          m_companyId(std::move(companyId)), m_firstDelayMs(firstDelayMs), m_maxDelayMs(maxDelayMs),
          m_nextDelayMs(firstDelayMs) {
        m_reconnectTimer->setSingleShot(true);
        connect(m_reconnectTimer, &QTimer::timeout, this, [this] { open(); });
    }

    ~SignalChannel() override { shutdown(); }

    void open() {
        if (m_stopped || m_socket)
            return;
        const QUrl url = socketUrl();
        if (!url.isValid())
            return;
        m_socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
        QWebSocket* socket = m_socket;
        connect(socket, &QWebSocket::connected, this, [this, socket] { onConnected(socket); });
        connect(socket, &QWebSocket::disconnected, this, [this, socket] { onClosed(socket); });
        connect(socket, &QWebSocket::stateChanged, this,
                [this, socket](QAbstractSocket::SocketState state) {
                    if (state == QAbstractSocket::UnconnectedState)
                        onClosed(socket);
                });
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, socket](const QString& text) {
                    if (socket == m_socket)
                        onText(text);
                });
        // Only the pinned certificate's tolerated errors are ignored, never
        // another certificate's and never without a pinned digest.
        connect(socket, &QWebSocket::sslErrors, this, [this, socket](const QList<QSslError>& errors) {
            if (sslErrorsTolerable(*m_config, errors))
                socket->ignoreSslErrors(errors);
        });
        socket->open(url);
    }

    void authenticate() {
        m_authWanted = true;
        if (m_connected)
            sendAuthentication();
    }

    void reconnectNow() {
        if (m_stopped)
            return;
        m_reconnectTimer->stop();
        dropSocket();
        m_reconnecting = true;
        m_nextDelayMs = m_firstDelayMs;
        open();
    }

    void setDelays(int firstMs, int maxMs) {
        m_firstDelayMs = firstMs;
        m_maxDelayMs = maxMs;
        m_nextDelayMs = firstMs;
    }

    // Closes the socket for good; nothing reopens it.
    void shutdown() {
        if (m_stopped)
            return;
        m_stopped = true;
        m_reconnectTimer->stop();
        dropSocket();
    }

private:
    QUrl socketUrl() const {
        using zazure::common::ConnectionMode;
        const auto mode = m_config ? m_config->connectionMode : ConnectionMode::None;
        if (mode == ConnectionMode::None) {
            qDebug() << "Push channel not opened: no server connection";
            return {};
        }
        if (m_config->host.isEmpty() || m_config->signalingPort <= 0 || m_config->signalingPort > 65535) {
            qWarning() << "Push channel not opened: no signaling host or port";
            return {};
        }
        QUrl url;
        url.setScheme(mode == ConnectionMode::Http ? QStringLiteral("ws") : QStringLiteral("wss"));
        url.setHost(m_config->host);
        url.setPort(m_config->signalingPort);
        url.setPath(QStringLiteral("/signals"));
        return url;
    }

    void onConnected(QWebSocket* socket) {
        if (socket != m_socket)
            return;
        m_connected = true;
        m_nextDelayMs = m_firstDelayMs;
        emit m_owner->connected();
        // After a reconnection the socket authenticates whenever there is a token.
        if (m_authWanted || m_reconnecting)
            sendAuthentication();
    }

    void onClosed(QWebSocket* socket) {
        if (socket != m_socket)
            return;
        const bool wasConnected = m_connected;
        if (m_connected)
            qInfo() << "Push channel closed";
        else
            qInfo().noquote() << "Push channel error:" << socket->errorString();
        dropSocket();
        if (m_stopped)
            return;
        // Only an open channel can be lost; failed reopenings are the same loss.
        if (wasConnected)
            emit m_owner->connectionLost();
        m_reconnecting = true;
        m_reconnectTimer->start(m_nextDelayMs);
        m_nextDelayMs = std::min(std::max(m_nextDelayMs, 1) * 2, std::max(m_maxDelayMs, m_firstDelayMs));
    }

    // Lets go of the current socket (closing it if open) without reacting to
    // its own close signals.
    void dropSocket() {
        QWebSocket* socket = std::exchange(m_socket, nullptr);
        const bool wasConnected = std::exchange(m_connected, false);
        if (!socket)
            return;
        socket->disconnect(this);
        if (socket->state() == QAbstractSocket::ConnectedState) {
            socket->close(QWebSocketProtocol::CloseCodeNormal);
            socket->flush();
        }
        socket->abort();
        socket->deleteLater();
        if (wasConnected)
            emit m_owner->disconnected();
    }

    void sendAuthentication() {
        const QString token = m_token ? m_token->get() : QString();
        if (token.isEmpty())
            return; // logged out: nothing to authenticate with
        const int companyId = m_companyId ? m_companyId->get() : -1;
        // Carries the token: never logged.
        m_socket->sendTextMessage(QStringLiteral("{\"type\": \"authenticate\", \"token\": ") +
                                  jsonString(token) + QStringLiteral(", \"companyId\": ") +
                                  QString::number(companyId) + QLatin1Char('}'));
    }

    // Each frame is read here, once; the receiver gets it read. Warnings
    // tell why a frame was dropped, never what it held.
    void onText(const QString& text) {
        const PushFrameReading reading = readPushFrame(text.toUtf8());
        switch (reading.refusal) {
        case PushFrameRefusal::None:
            break;
        case PushFrameRefusal::NotJson:
        case PushFrameRefusal::NotObject:
            qWarning().noquote() << "Push message dropped: not a JSON object (" + reading.reason +
                                        ')';
            return;
        case PushFrameRefusal::RepeatedKey:
            qWarning() << "Push message dropped: a top-level key is repeated";
            return;
        }
        const PushFrame& frame = reading.frame;
        const QString type = frame.text("type");
        if (type == QLatin1String("authenticated")) {
            emit m_owner->authenticated();
            return;
        }
        if (type == QLatin1String("authenticationFailed")) {
            const QString message = frame.text("message");
            qWarning().noquote() << "Push channel authentication failed:" << message;
            emit m_owner->authenticationFailed(message);
            return;
        }
        m_owner->deliver(frame);
    }

    SignalClient* m_owner;
    const std::shared_ptr<const zazure::common::ServerConfiguration> m_config;
    const std::shared_ptr<const SharedCell<QString>> m_token;
    const std::shared_ptr<const SharedCell<int>> m_companyId;
    int m_firstDelayMs;
    int m_maxDelayMs;
    int m_nextDelayMs;
    QTimer* m_reconnectTimer = new QTimer(this); // a child, so it moves with the channel
    QWebSocket* m_socket = nullptr;
    bool m_connected = false;
    bool m_authWanted = false;  // authenticate() asked for it
    bool m_reconnecting = false; // the socket has been closed at least once
    bool m_stopped = false;
};

} // namespace detail

SignalClient::SignalClient() = default;

SignalClient::~SignalClient() {
    deinitialize();
}

template <class Work> bool SignalClient::post(Work work) {
    std::lock_guard<std::mutex> lock(m_channelMutex);
    detail::SignalChannel* channel = m_channel;
    if (!channel)
        return false;
    // Posted under the lock: deinitialize takes the channel away under it
    // first, so a posted call never outlives its channel.
    QMetaObject::invokeMethod(
        channel, [channel, work] { work(*channel); }, Qt::QueuedConnection);
    return true;
}

void SignalClient::initialize(std::shared_ptr<const zazure::common::ServerConfiguration> config,
                              std::shared_ptr<const SharedCell<QString>> token,
                              std::shared_ptr<const SharedCell<int>> companyId, QThread* thread) {
    deinitialize();
    if (!thread) {
        qWarning() << "Push channel not opened: no worker thread";
        return;
    }
    std::lock_guard<std::mutex> lock(m_channelMutex);
    auto* channel = new detail::SignalChannel(this, std::move(config), std::move(token),
                                              std::move(companyId), m_firstDelayMs, m_maxDelayMs);
    channel->moveToThread(thread);
    // A worker thread that stops under the channel closes it there.
    connect(thread, &QThread::finished, channel, [channel] { channel->shutdown(); },
            Qt::DirectConnection);
    m_channel = channel;
    m_thread = thread;
    QMetaObject::invokeMethod(channel, [channel] { channel->open(); }, Qt::QueuedConnection);
}

void SignalClient::authenticate() {
    if (!post([](detail::SignalChannel& channel) { channel.authenticate(); }))
        qDebug() << "Push channel not initialised: not authenticated";
}

void SignalClient::renewAuthToken() {
    post([](detail::SignalChannel& channel) { channel.authenticate(); });
}

void SignalClient::reconnect() {
    post([](detail::SignalChannel& channel) { channel.reconnectNow(); });
}

void SignalClient::deinitialize() {
    detail::SignalChannel* channel = nullptr;
    QPointer<QThread> thread;
    {
        std::lock_guard<std::mutex> lock(m_channelMutex);
        channel = std::exchange(m_channel, nullptr);
        thread = std::exchange(m_thread, nullptr);
    }
    if (!channel)
        return;
    if (thread && (thread == QThread::currentThread() || thread->isRunning())) {
        auto ran = std::make_shared<std::atomic_bool>(false);
        tovk::common::ThreadHelper::dispatchToThread(
            thread, tovk::common::DispatchMethod::BlockingQueued, [channel, ran] {
                delete channel;
                *ran = true;
            });
        if (*ran)
            return;
    }
    // The thread has stopped (or never ran): its finished hook closed the
    // socket there, so once it is through the channel can go from here.
    if (thread && thread != QThread::currentThread())
        thread->wait();
    delete channel;
}

void SignalClient::setReconnectDelays(int firstMs, int maxMs) {
    firstMs = std::max(0, firstMs);
    maxMs = std::max(firstMs, maxMs);
    {
        std::lock_guard<std::mutex> lock(m_channelMutex);
        m_firstDelayMs = firstMs;
        m_maxDelayMs = maxMs;
    }
    post([firstMs, maxMs](detail::SignalChannel& channel) { channel.setDelays(firstMs, maxMs); });
}

void SignalClient::registerReceiver(const QString& serviceName, PushReceiver* receiver) {
    if (!receiver)
        return;
    std::lock_guard<std::mutex> lock(m_receiverMutex);
    m_receivers[serviceName].append(receiver);
}

void SignalClient::unregisterReceiver(const QString& serviceName, PushReceiver* receiver) {
    std::unique_lock<std::mutex> lock(m_receiverMutex);
    auto it = m_receivers.find(serviceName);
    if (it != m_receivers.end()) {
        it->removeAll(receiver);
        if (it->isEmpty())
            m_receivers.erase(it);
    }
    // Within its own delivery the caller is the delivery: waiting would never end.
    if (m_deliveringThread == QThread::currentThread())
        return;
    m_deliveryEnded.wait(lock, [&] { return m_delivering != receiver; });
}

void SignalClient::deliver(const PushFrame& frame) {
    const QString service = frame.text("service");
    const QString kind = frame.text("kind");

    void (PushReceiver::*handler)(const PushFrame&) = nullptr;
    if (kind == QLatin1String("signal"))
        handler = &PushReceiver::handleSignalJson;
    else if (kind == QLatin1String("callback"))
        handler = &PushReceiver::handleCallbackJson;
    else if (kind == QLatin1String("removeCallback"))
        handler = &PushReceiver::removeCallback;
    if (!handler) {
        qWarning().noquote() << "Push message dropped: unknown kind" << kind << "for" << service;
        return;
    }

    PushReceiver* receiver = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_receiverMutex);
        const auto it = m_receivers.constFind(service);
        if (it != m_receivers.constEnd() && !it->isEmpty())
            receiver = it->last();
        m_delivering = receiver;
        m_deliveringThread = receiver ? QThread::currentThread() : nullptr;
    }
    if (!receiver) {
        qWarning().noquote() << "Push message dropped: no receiver for" << label(service, kind);
        return;
    }
    // The frame itself may carry personal data: only its address is logged.
    qDebug().noquote() << "Push message for" << label(service, kind);
    try {
        (receiver->*handler)(frame);
    } catch (const std::exception& e) {
        qWarning().noquote() << "Push message for" << label(service, kind) << "failed:" << e.what();
    } catch (...) {
        qWarning().noquote() << "Push message for" << label(service, kind) << "failed";
    }
    {
        std::lock_guard<std::mutex> lock(m_receiverMutex);
        m_delivering = nullptr;
        m_deliveringThread = nullptr;
    }
    m_deliveryEnded.notify_all();
}

} // namespace zazure::remote
