#pragma once

// An in-process server for remote tests: HTTP API calls and the push socket on
// 127.0.0.1, speaking the protocol of docs/protocol.md. It runs in its own
// thread, so a test (or a worker thread) may block while the client under test
// talks to it. Every public member is thread-safe. Destroy it while the
// application object still exists: its thread is taken down through events.

#include "zazure_common/ServerConfiguration.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>
#include <optional>

namespace zazure::test {

namespace detail {
class LoopbackCore;
struct LoopbackState;
} // namespace detail

class LoopbackServer {
public:
    struct RecordedRequest {
        QByteArray verb;
        QByteArray path;
        QString service; // from /api/<Service>/<method>; empty for other paths
        QString method;
        QMap<QByteArray, QByteArray> headers; // lower-case names
        QByteArray body;
    };

    struct ScriptedReply {
        // The field cannot share the name of the factory status() below.
        int httpStatus = 200;
        QByteArray body;
        int delayMs = 0;
        bool drop = false; // close the connection without answering

        // {"code": 0, "data": <dataJson>}, or {"code": 0} for an empty argument.
        static ScriptedReply envelope(const QByteArray& dataJson = {});
        // {"code": <code>, "message": "<message>"}, answered with status 200.
        static ScriptedReply failure(int code, const QString& message);
        static ScriptedReply status(int httpStatus, const QByteArray& body = {});
    };

    // Runs in the server thread for every request. A reply answers it; no
    // value leaves it to the once-replies and the standing replies.
    using Handler = std::function<std::optional<ScriptedReply>(const RecordedRequest&)>;

    LoopbackServer();
    // Listens on the given ports (0: any free port), so that a server started
    // again is found where the client knows it.
    LoopbackServer(quint16 httpPort, quint16 signalingPort);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    quint16 httpPort() const;
    quint16 signalingPort() const;
    // Http mode, host "127.0.0.1", both ports.
    zazure::common::ServerConfiguration configuration() const;

    // Routing. A request is answered by the handler (when it gives a reply),
    // else the oldest once-reply of its route, else the route's standing
    // reply, else HTTP 404.
    void reply(const QString& service, const QString& method, const ScriptedReply& reply);
    void replyOnce(const QString& service, const QString& method, const ScriptedReply& reply);
    void setHandler(Handler handler);
    // Forgets routes, once-replies, the handler and all records.
    void reset();

    // Requests in arrival order (recorded once fully received).
    QList<RecordedRequest> requests() const;
    QList<RecordedRequest> requestsTo(const QString& service, const QString& method) const;
    // The waits are bounded; on the application's main thread they keep its
    // event loop turning, so a client living there makes progress.
    bool waitForRequests(int count, int timeoutMs);
    // Connections the client closed while their request waited for a delayed reply.
    int abortedCount() const;
    bool waitForAborted(int count, int timeoutMs);

    // Push socket (path /signals).
    int socketClientCount() const; // open sockets now
    bool waitForSocketClients(int count, int timeoutMs);
    QList<QByteArray> socketFrames() const; // every text frame received, in order
    bool waitForSocketFrames(int count, int timeoutMs);
    int authenticatedCount() const; // sockets authenticated now
    bool waitForAuthenticated(int count, int timeoutMs);
    // An empty token (the default) accepts any non-empty token.
    void setAcceptedToken(const QString& token);
    // Decides instead which non-empty tokens authenticate a socket; a call
    // whose bearer token it refuses is answered with HTTP 401. Runs in the
    // server thread. Empty: back to the accepted token, and calls unchecked.
    void setTokenCheck(std::function<bool(const QString& token)> check);
    void push(const QByteArray& frame);      // to every authenticated socket
    void pushToAll(const QByteArray& frame); // also to unauthenticated ones
    void closeSockets();                     // server-side close of every socket

    // Push frames. Empty params or typeInfo leave the member out.
    static QByteArray signalFrame(const QString& service, const QString& signalName,
                                  const QByteArray& paramsJson = {}, const QString& typeInfo = {});
    static QByteArray callbackFrame(const QString& service, const QString& token,
                                    const QByteArray& paramsJson = {},
                                    const QString& typeInfo = {});
    static QByteArray removeCallbackFrame(const QString& service, const QString& token);

private:
    void runInServer(const std::function<void()>& work) const;

    std::shared_ptr<detail::LoopbackState> m_state;
    QThread m_thread;
    detail::LoopbackCore* m_core = nullptr;
    quint16 m_httpPort = 0;
    quint16 m_signalingPort = 0;
};

} // namespace zazure::test
