#pragma once

#include <QApplication>

namespace zazure::client::core {

// Base of the program's application object. Its signals are the ones the
// client-core services raise about the session as a whole.
class ZazureApplicationBase : public QApplication {
    Q_OBJECT

public:
    ZazureApplicationBase(int& argc, char** argv);
    ~ZazureApplicationBase() override;

signals:
    // The server is gone for good (a reconnection was given up).
    void serverLost();
    // No further reconnection is wanted for this run.
    void stopReconnect();
    // A session has been entered and its main window opened.
    void loggedIn();
};

} // namespace zazure::client::core
