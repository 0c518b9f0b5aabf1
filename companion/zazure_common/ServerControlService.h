#pragma once

// The session's control of the server connection, shared by the service
// proxies: the remote layer reports here what happens to the server, the
// session lifecycle listens.

#include <QObject>
#include <QString>

#include <atomic>

namespace zazure::common {

class ServerControlService : public QObject {
    Q_OBJECT

public:
    explicit ServerControlService(QObject* parent = nullptr);
    ~ServerControlService() override;

    // The server is reachable (again); a later loss is reported anew.
    void emitServerConnected();

    // Losses count only while a session is open: from the authentication of
    // its push channel until the session ends. Both forget a reported loss.
    void setSessionOpen(bool open);
    bool isSessionOpen() const;

    // The remote layer lost the server (a transfer got no answer, or the push
    // channel closed under the session). The first report of a loss in an
    // open session logs a warning with the reason and emits serverLost() on
    // this object's thread; further reports do nothing until the server is
    // back. Any thread.
    void reportServerLost(const QString& reason);
    bool isServerLost() const;

signals:
    void serverConnected();
    // The server closed the connection.
    void serverDisconnected();
    // The push channel lost the server; a reconnection may bring it back.
    void serverLost();
    // The server no longer knows the session.
    void serverForgotUs();

private:
    std::atomic_bool m_sessionOpen{false};
    std::atomic_bool m_lost{false};
};

} // namespace zazure::common
