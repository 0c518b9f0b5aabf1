#include "support/LoopbackServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPair>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

#ifdef Q_OS_LINUX
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace zazure::test {

using RecordedRequest = LoopbackServer::RecordedRequest;
using ScriptedReply = LoopbackServer::ScriptedReply;

namespace {

// Request heads beyond this are refused rather than buffered without end.
constexpr int MaxHeadSize = 64 * 1024;

QByteArray jsonString(const QString& text) {
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 413: return "Payload Too Large";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "Status";
    }
}

using RouteKey = QPair<QString, QString>;

} // namespace

namespace detail {

struct LoopbackState {
    mutable std::mutex mutex;
    std::condition_variable changed;

    QHash<RouteKey, ScriptedReply> standing;
    QHash<RouteKey, QList<ScriptedReply>> once;
    LoopbackServer::Handler handler;

    QList<RecordedRequest> requests;
    int aborted = 0;

    int socketClients = 0;
    int authenticated = 0;
    QList<QByteArray> frames;
    QString acceptedToken;
    std::function<bool(const QString&)> tokenCheck;

    template <class Predicate> bool waitFor(Predicate predicate, int timeoutMs) {
        QCoreApplication* app = QCoreApplication::instance();
        const bool pump = app && QThread::currentThread() == app->thread();
        const QDeadlineTimer deadline(std::max(0, timeoutMs));
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            if (predicate())
                return true;
            if (deadline.hasExpired())
                return false;
            if (pump) {
                lock.unlock();
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                lock.lock();
                if (predicate())
                    return true;
                changed.wait_for(lock, std::chrono::milliseconds(5));
            } else {
                const auto slice = std::min<qint64>(50, std::max<qint64>(1, deadline.remainingTime()));
                changed.wait_for(lock, std::chrono::milliseconds(slice));
            }
        }
    }
};

// One HTTP connection: a buffer and at most one request in progress.
class HttpConnection : public QObject {
public:
    HttpConnection(QTcpSocket* socket, std::shared_ptr<LoopbackState> state, QObject* parent)
        : QObject(parent), m_socket(socket), m_state(std::move(state)) {
        m_socket->setParent(this);
        connect(m_socket, &QTcpSocket::readyRead, this, [this] {
            acknowledgeAtOnce();
            onReadyRead();
        });
        connect(m_socket, &QTcpSocket::disconnected, this, [this] { onDisconnected(); });
    }

    // A client that writes a request's head and body separately waits with
    // the body until the head is acknowledged; a delayed acknowledgement
    // would add tens of milliseconds to every call. The kernel drops the
    // flag after each receive, so it is set again each time.
    void acknowledgeAtOnce() {
#ifdef Q_OS_LINUX
        const int on = 1;
        ::setsockopt(static_cast<int>(m_socket->socketDescriptor()), IPPROTO_TCP, TCP_QUICKACK, &on,
                     sizeof(on));
#endif
    }

    void shutdown() {
        m_closed = true;
        m_socket->abort();
    }

private:
    void onReadyRead() {
        m_buffer += m_socket->readAll();
        processBuffer();
    }

    void onDisconnected() {
        if (m_closed)
            return;
        m_closed = true;
        if (m_delayTimer) {
            m_delayTimer->stop();
            std::lock_guard<std::mutex> lock(m_state->mutex);
            ++m_state->aborted;
            m_state->changed.notify_all();
        }
        deleteLater();
    }

    void processBuffer() {
        while (!m_closed && !m_delayTimer) {
            RecordedRequest request;
            const int parsed = parse(request);
            if (parsed == 0)
                return;
            if (parsed < 0) {
                write(400, {}, true);
                return;
            }
            handle(request);
        }
    }

    // 1: a whole request taken from the buffer; 0: more bytes needed; -1: malformed.
    int parse(RecordedRequest& request) {
        const int headEnd = m_buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return m_buffer.size() > MaxHeadSize ? -1 : 0;
        const QList<QByteArray> lines = m_buffer.left(headEnd).split('\n');
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1."))
            return -1;
        request.verb = requestLine[0];
        request.path = requestLine[1];
        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const int colon = line.indexOf(':');
            if (colon <= 0)
                return -1;
            request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
        }
        if (request.headers.contains("transfer-encoding"))
            return -1; // bodies come with a Content-Length only
        bool ok = true;
        const int length = request.headers.value("content-length", "0").toInt(&ok);
        if (!ok || length < 0)
            return -1;
        const int total = headEnd + 4 + length;
        if (m_buffer.size() < total)
            return 0;
        request.body = m_buffer.mid(headEnd + 4, length);
        m_buffer.remove(0, total);

        const QByteArray connection = request.headers.value("connection").toLower();
        m_closeAfterReply = requestLine[2] == "HTTP/1.0" ? connection != "keep-alive"
                                                         : connection == "close";

        const QList<QByteArray> parts = request.path.split('?').first().split('/');
        if (parts.size() == 4 && parts[0].isEmpty() && parts[1] == "api" && !parts[2].isEmpty() &&
            !parts[3].isEmpty()) {
            request.service = QString::fromUtf8(parts[2]);
            request.method = QString::fromUtf8(parts[3]);
        }
        return 1;
    }

    void handle(const RecordedRequest& request) {
        LoopbackServer::Handler handler;
        std::function<bool(const QString&)> tokenCheck;
        {
            std::lock_guard<std::mutex> lock(m_state->mutex);
            m_state->requests.append(request);
            handler = m_state->handler;
            tokenCheck = m_state->tokenCheck;
            m_state->changed.notify_all();
        }
        std::optional<ScriptedReply> answer;
        const QByteArray authorization = request.headers.value("authorization");
        if (tokenCheck && authorization.startsWith("Bearer ") &&
            !tokenCheck(QString::fromUtf8(authorization.mid(7))))
            answer = ScriptedReply::status(401);
        else if (handler)
            answer = handler(request);
        if (!answer && !request.service.isEmpty()) {
            std::lock_guard<std::mutex> lock(m_state->mutex);
            const RouteKey key(request.service, request.method);
            auto queued = m_state->once.find(key);
            if (queued != m_state->once.end() && !queued->isEmpty()) {
                answer = queued->takeFirst();
            } else {
                auto standing = m_state->standing.constFind(key);
                if (standing != m_state->standing.constEnd())
                    answer = *standing;
            }
            if (answer && request.verb != "POST")
                answer = ScriptedReply::status(405);
        }
        if (!answer)
            answer = ScriptedReply::status(404);

        if (answer->delayMs > 0) {
            m_delayTimer = new QTimer(this);
            m_delayTimer->setSingleShot(true);
            const ScriptedReply delayed = *answer;
            connect(m_delayTimer, &QTimer::timeout, this, [this, delayed] {
                m_delayTimer->deleteLater();
                m_delayTimer = nullptr;
                send(delayed);
                processBuffer();
            });
            m_delayTimer->start(answer->delayMs);
            return;
        }
        send(*answer);
    }

    void send(const ScriptedReply& answer) {
        if (m_closed)
            return;
        if (answer.drop) {
            m_closed = true;
            m_socket->abort();
            deleteLater();
            return;
        }
        write(answer.httpStatus, answer.body, m_closeAfterReply);
    }

    void write(int status, const QByteArray& body, bool close) {
        QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) +
                         "\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " +
                         QByteArray::number(body.size()) + "\r\n";
        out += close ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
        out += body;
        m_socket->write(out);
        if (close) {
            m_closed = true;
            m_socket->disconnectFromHost();
            deleteLater();
        }
    }

    QTcpSocket* m_socket;
    std::shared_ptr<LoopbackState> m_state;
    QByteArray m_buffer;
    QTimer* m_delayTimer = nullptr; // set while a request waits for its delayed reply
    bool m_closeAfterReply = false;
    bool m_closed = false;
};

// Lives in the server thread; every member runs there.
class LoopbackCore : public QObject {
public:
    explicit LoopbackCore(std::shared_ptr<LoopbackState> state) : m_state(std::move(state)) {}

    bool start(quint16 httpPort, quint16 signalingPort) {
        m_http = new QTcpServer(this);
        connect(m_http, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_http->nextPendingConnection())
                new HttpConnection(socket, m_state, this);
        });
        m_webSockets = new QWebSocketServer(QStringLiteral("loopback"),
                                            QWebSocketServer::NonSecureMode, this);
        connect(m_webSockets, &QWebSocketServer::newConnection, this, [this] { acceptSockets(); });
        return m_http->listen(QHostAddress::LocalHost, httpPort) &&
               m_webSockets->listen(QHostAddress::LocalHost, signalingPort);
    }

    quint16 httpPort() const { return m_http->serverPort(); }
    quint16 signalingPort() const { return m_webSockets->serverPort(); }

    void shutdown() {
        m_http->close();
        m_webSockets->close();
        for (QObject* child : children()) {
            // No meta object of its own, so no qobject_cast.
            if (auto* connection = dynamic_cast<HttpConnection*>(child))
                connection->shutdown();
        }
        for (QWebSocket* socket : findChildren<QWebSocket*>(QString(), Qt::FindDirectChildrenOnly)) {
            socket->disconnect(this);
            socket->abort();
        }
        m_sockets.clear();
        const QObjectList children = this->children();
        qDeleteAll(children);
        m_http = nullptr;
        m_webSockets = nullptr;
    }

    void push(const QByteArray& frame, bool authenticatedOnly) {
        const QString text = QString::fromUtf8(frame);
        for (auto it = m_sockets.cbegin(); it != m_sockets.cend(); ++it) {
            if (!authenticatedOnly || it.value())
                it.key()->sendTextMessage(text);
        }
    }

    void closeSockets() {
        const QList<QWebSocket*> sockets = m_sockets.keys();
        m_sockets.clear();
        publishCounts();
        for (QWebSocket* socket : sockets) {
            disconnect(socket, &QWebSocket::textMessageReceived, this, nullptr);
            socket->close(QWebSocketProtocol::CloseCodeGoingAway, QStringLiteral("Server closing"));
        }
    }

private:
    void acceptSockets() {
        while (QWebSocket* socket = m_webSockets->nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QWebSocket::disconnected, this, [this, socket] {
                if (m_sockets.remove(socket) > 0)
                    publishCounts();
                socket->deleteLater();
            });
            if (socket->requestUrl().path() != QLatin1String("/signals")) {
                socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("Unknown path"));
                continue;
            }
            connect(socket, &QWebSocket::textMessageReceived, this,
                    [this, socket](const QString& text) { onFrame(socket, text); });
            m_sockets.insert(socket, false);
            publishCounts();
        }
    }

    void onFrame(QWebSocket* socket, const QString& text) {
        QString acceptedToken;
        std::function<bool(const QString&)> tokenCheck;
        {
            std::lock_guard<std::mutex> lock(m_state->mutex);
            m_state->frames.append(text.toUtf8());
            acceptedToken = m_state->acceptedToken;
            tokenCheck = m_state->tokenCheck;
            m_state->changed.notify_all();
        }
        const QJsonObject frame = QJsonDocument::fromJson(text.toUtf8()).object();
        if (frame.value(QLatin1String("type")).toString() != QLatin1String("authenticate"))
            return;
        const QString token = frame.value(QLatin1String("token")).toString();
        const bool accepted =
            !token.isEmpty() && (tokenCheck ? tokenCheck(token)
                                            : acceptedToken.isEmpty() || token == acceptedToken);
        m_sockets.insert(socket, accepted);
        publishCounts();
        socket->sendTextMessage(accepted ? QStringLiteral("{\"type\": \"authenticated\"}")
                                         : QStringLiteral("{\"type\": \"authenticationFailed\", "
                                                          "\"message\": \"Invalid token\"}"));
    }

    void publishCounts() {
        const int authenticated = static_cast<int>(
            std::count(m_sockets.cbegin(), m_sockets.cend(), true));
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->socketClients = m_sockets.size();
        m_state->authenticated = authenticated;
        m_state->changed.notify_all();
    }

    std::shared_ptr<LoopbackState> m_state;
    QTcpServer* m_http = nullptr;
    QWebSocketServer* m_webSockets = nullptr;
    QHash<QWebSocket*, bool> m_sockets; // open sockets on /signals, and whether authenticated
};

} // namespace detail

ScriptedReply ScriptedReply::envelope(const QByteArray& dataJson) {
    ScriptedReply result;
    result.body = dataJson.isEmpty() ? QByteArray("{\"code\": 0}")
                                     : "{\"code\": 0, \"data\": " + dataJson + '}';
    return result;
}

ScriptedReply ScriptedReply::failure(int code, const QString& message) {
    ScriptedReply result;
    result.body = "{\"code\": " + QByteArray::number(code) + ", \"message\": " + jsonString(message) + '}';
    return result;
}

ScriptedReply ScriptedReply::status(int httpStatus, const QByteArray& body) {
    ScriptedReply result;
    result.httpStatus = httpStatus;
    result.body = body;
    return result;
}

LoopbackServer::LoopbackServer() : LoopbackServer(0, 0) {}

LoopbackServer::LoopbackServer(quint16 httpPort, quint16 signalingPort)
    : m_state(std::make_shared<detail::LoopbackState>()) {
    m_thread.setObjectName(QStringLiteral("LoopbackServer"));
    m_thread.start();
    m_core = new detail::LoopbackCore(m_state);
    m_core->moveToThread(&m_thread);
    bool listening = false;
    QMetaObject::invokeMethod(
        m_core,
        [this, &listening, httpPort, signalingPort] {
            listening = m_core->start(httpPort, signalingPort);
            m_httpPort = m_core->httpPort();
            m_signalingPort = m_core->signalingPort();
        },
        Qt::BlockingQueuedConnection);
    if (!listening)
        qWarning("LoopbackServer: cannot listen on 127.0.0.1");
}

LoopbackServer::~LoopbackServer() {
    detail::LoopbackCore* core = m_core;
    // The core goes away in its own thread, after its sockets. Without an
    // application object Qt drops the call unseen, so say it.
    if (!QCoreApplication::instance())
        qWarning("LoopbackServer: destroyed after the application object; its sockets, "
                 "handler and records are never freed");
    QMetaObject::invokeMethod(
        core,
        [core] {
            core->shutdown();
            delete core;
        },
        Qt::BlockingQueuedConnection);
    m_core = nullptr;
    m_thread.quit();
    m_thread.wait();
}

void LoopbackServer::runInServer(const std::function<void()>& work) const {
    if (QThread::currentThread() == &m_thread)
        work();
    else
        QMetaObject::invokeMethod(m_core, work, Qt::BlockingQueuedConnection);
}

quint16 LoopbackServer::httpPort() const { return m_httpPort; }
quint16 LoopbackServer::signalingPort() const { return m_signalingPort; }

zazure::common::ServerConfiguration LoopbackServer::configuration() const {
    zazure::common::ServerConfiguration config;
    config.connectionMode = zazure::common::ConnectionMode::Http;
    config.host = QStringLiteral("127.0.0.1");
    config.port = m_httpPort;
    config.signalingPort = m_signalingPort;
    return config;
}

void LoopbackServer::reply(const QString& service, const QString& method, const ScriptedReply& reply) {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->standing.insert(RouteKey(service, method), reply);
}

void LoopbackServer::replyOnce(const QString& service, const QString& method,
                               const ScriptedReply& reply) {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->once[RouteKey(service, method)].append(reply);
}

void LoopbackServer::setHandler(Handler handler) {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->handler = std::move(handler);
}

void LoopbackServer::reset() {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->standing.clear();
    m_state->once.clear();
    m_state->handler = nullptr;
    m_state->requests.clear();
    m_state->aborted = 0;
    m_state->frames.clear();
}

QList<RecordedRequest> LoopbackServer::requests() const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->requests;
}

QList<RecordedRequest> LoopbackServer::requestsTo(const QString& service, const QString& method) const {
    QList<RecordedRequest> result;
    for (const RecordedRequest& request : requests()) {
        if (request.service == service && request.method == method)
            result.append(request);
    }
    return result;
}

bool LoopbackServer::waitForRequests(int count, int timeoutMs) {
    return m_state->waitFor([&] { return m_state->requests.size() >= count; }, timeoutMs);
}

int LoopbackServer::abortedCount() const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->aborted;
}

bool LoopbackServer::waitForAborted(int count, int timeoutMs) {
    return m_state->waitFor([&] { return m_state->aborted >= count; }, timeoutMs);
}

int LoopbackServer::socketClientCount() const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->socketClients;
}

bool LoopbackServer::waitForSocketClients(int count, int timeoutMs) {
    return m_state->waitFor([&] { return m_state->socketClients >= count; }, timeoutMs);
}

QList<QByteArray> LoopbackServer::socketFrames() const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->frames;
}

bool LoopbackServer::waitForSocketFrames(int count, int timeoutMs) {
    return m_state->waitFor([&] { return m_state->frames.size() >= count; }, timeoutMs);
}

int LoopbackServer::authenticatedCount() const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->authenticated;
}

bool LoopbackServer::waitForAuthenticated(int count, int timeoutMs) {
    return m_state->waitFor([&] { return m_state->authenticated >= count; }, timeoutMs);
}

void LoopbackServer::setAcceptedToken(const QString& token) {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->acceptedToken = token;
}

void LoopbackServer::setTokenCheck(std::function<bool(const QString& token)> check) {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->tokenCheck = std::move(check);
}

void LoopbackServer::push(const QByteArray& frame) {
    runInServer([this, frame] { m_core->push(frame, true); });
}

void LoopbackServer::pushToAll(const QByteArray& frame) {
    runInServer([this, frame] { m_core->push(frame, false); });
}

void LoopbackServer::closeSockets() {
    runInServer([this] { m_core->closeSockets(); });
}

QByteArray LoopbackServer::signalFrame(const QString& service, const QString& signalName,
                                       const QByteArray& paramsJson, const QString& typeInfo) {
    QByteArray frame = "{\"service\": " + jsonString(service) +
                       ", \"kind\": \"signal\", \"signal\": {\"signalName\": " + jsonString(signalName);
    if (!paramsJson.isEmpty())
        frame += ", \"params\": " + paramsJson;
    if (!typeInfo.isEmpty())
        frame += ", \"typeInfo\": " + jsonString(typeInfo);
    return frame + "}}";
}

QByteArray LoopbackServer::callbackFrame(const QString& service, const QString& token,
                                         const QByteArray& paramsJson, const QString& typeInfo) {
    QByteArray frame = "{\"service\": " + jsonString(service) +
                       ", \"kind\": \"callback\", \"callback\": {\"signalName\": " + jsonString(token);
    if (!paramsJson.isEmpty())
        frame += ", \"params\": " + paramsJson;
    if (!typeInfo.isEmpty())
        frame += ", \"typeInfo\": " + jsonString(typeInfo);
    return frame + "}}";
}

QByteArray LoopbackServer::removeCallbackFrame(const QString& service, const QString& token) {
    return "{\"service\": " + jsonString(service) +
           ", \"kind\": \"removeCallback\", \"callback\": {\"signalName\": " + jsonString(token) + "}}";
}

} // namespace zazure::test
