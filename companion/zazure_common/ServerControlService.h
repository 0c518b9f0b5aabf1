#pragma once

// The session's control of the server connection, shared by the service
// proxies: the remote layer reports here what happens to the server, the
// session lifecycle listens.

#include <QObject>

namespace zazure::common {

class ServerControlService : public QObject {
    Q_OBJECT

public:
    explicit ServerControlService(QObject* parent = nullptr);
    ~ServerControlService() override;

    // The server is reachable (again).
    void emitServerConnected();

signals:
    void serverConnected();
    // The server closed the connection.
    void serverDisconnected();
    // The push channel lost the server; a reconnection may bring it back.
    void serverLost();
    // The server no longer knows the session.
    void serverForgotUs();
};

} // namespace zazure::common
