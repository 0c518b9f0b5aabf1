// The session lifecycle: its states, transitions and the actions on entering
// and leaving them.

#include "app/ZazureApplication.h"

#include "zazure_common/DatabaseHelper.h"
#include "zazure_common/ServerControlService.h"
#include "zazure_common/services/IDatabaseControlService.h"

#include <QDebug>
#include <QFinalState>
#include <QSignalTransition>
#include <QState>
#include <QStateMachine>

namespace zazure::client {

QState* ZazureApplication::newState(const QString& name, QState* parent) {
    auto* state = new QState(parent);
    state->setObjectName(name);
    return state;
}

void ZazureApplication::initializePlenaLifecycle() {
    using zazure::common::ServerControlService;
    AbstractLoginDialog* dialog = loginDialog.data();
    ServerControlService* control = serverControlService.get();
    core::ZazureApplicationBase* base = this;

    // 1. The states.
    QState* disconnected = newState(QStringLiteral("disconnected"), lifecycle);
    QState* probeServerConnection = newState(QStringLiteral("probeServerConnection"), lifecycle);
    QState* connected = newState(QStringLiteral("connected"), lifecycle);
    QState* waitingForLogin = newState(QStringLiteral("waitingForLogin"), connected);
    QState* loggingOut = newState(QStringLiteral("loggingOut"), connected);
    QState* waitingForCompanySelection =
        newState(QStringLiteral("waitingForCompanySelection"), connected);
    QState* loggedIn = newState(QStringLiteral("loggedIn"), connected);
    QState* serverFunctioning = newState(QStringLiteral("serverFunctioning"), loggedIn);
    QState* waitingForServer = newState(QStringLiteral("waitingForServer"), loggedIn);
    auto* closing = new QFinalState(lifecycle);
    closing->setObjectName(QStringLiteral("closing"));

    // 2. Standing connections; made before the machine runs, so they act
    // before it reacts to the same signal.
    connect(control, &ServerControlService::serverDisconnected, this,
            &ZazureApplication::reactToServerLost);
    connect(databaseControlService->meta(),
            &zazure::common::details::IDatabaseControlServiceMeta::databaseConnectionError, this,
            &ZazureApplication::databaseError);
    connect(control, &ServerControlService::serverLost, this, &ZazureApplication::tryToReconnect);
    connect(base, &core::ZazureApplicationBase::serverLost, this,
            &ZazureApplication::reactToServerLost);
    connect(base, &core::ZazureApplicationBase::stopReconnect, this,
            &ZazureApplication::turnOffReconnect);

    // 3. The log lines, ahead of every action.
    const QList<QAbstractState*> states{disconnected,      probeServerConnection,
                                        connected,         waitingForLogin,
                                        loggingOut,        waitingForCompanySelection,
                                        loggedIn,          serverFunctioning,
                                        waitingForServer,  closing};
    for (QAbstractState* state : states) {
        const QString name = state->objectName();
        connect(state, &QAbstractState::entered, this,
                [name] { qDebug().noquote() << QStringLiteral("LIFECYCLE: %1 entered").arg(name); });
        connect(state, &QAbstractState::exited, this,
                [name] { qDebug().noquote() << QStringLiteral("LIFECYCLE: %1 exited").arg(name); });
    }

    // 4. Transitions.
    disconnected->addTransition(dialog, &AbstractLoginDialog::serverSelected, probeServerConnection);
    disconnected->addTransition(this, &ZazureApplication::shutdownRequested, closing);
    probeServerConnection->addTransition(this, &ZazureApplication::probingSuccess, waitingForLogin);
    probeServerConnection->addTransition(this, &ZazureApplication::probingFailure, disconnected);
    connected->addTransition(this, &ZazureApplication::shutdownRequested, closing);
    waitingForLogin->addTransition(dialog, &AbstractLoginDialog::loggedIn,
                                   waitingForCompanySelection);
    waitingForLogin->addTransition(dialog, &AbstractLoginDialog::goingToSelectServer, disconnected);
    waitingForLogin->addTransition(control, &ServerControlService::serverDisconnected, disconnected);
    waitingForLogin->addTransition(control, &ServerControlService::serverLost, disconnected);
    waitingForCompanySelection->addTransition(dialog, &AbstractLoginDialog::companySelected,
                                              serverFunctioning);
    waitingForCompanySelection->addTransition(control, &ServerControlService::serverDisconnected,
                                              disconnected);
    waitingForCompanySelection->addTransition(control, &ServerControlService::serverLost,
                                              disconnected);
    waitingForCompanySelection->addTransition(this, &ZazureApplication::logoutRequested, loggingOut);
    loggedIn->addTransition(this, &ZazureApplication::logoutRequested, loggingOut);
    loggedIn->addTransition(this, &ZazureApplication::companyChangeRequested,
                            waitingForCompanySelection);
    loggingOut->addTransition(this, &ZazureApplication::loggedOut, waitingForLogin);
    serverFunctioning->addTransition(this, &ZazureApplication::serverHeartbeatLost,
                                     waitingForServer);
    serverFunctioning->addTransition(control, &ServerControlService::serverForgotUs, disconnected);
    serverFunctioning->addTransition(dialog, &AbstractLoginDialog::goingToSelectServer,
                                     disconnected);
    QSignalTransition* connectionLost = serverFunctioning->addTransition(
        control, &ServerControlService::serverDisconnected, disconnected);
    waitingForServer->addTransition(base, &core::ZazureApplicationBase::serverLost, disconnected);
    waitingForServer->addTransition(this, &ZazureApplication::serverReconnected, serverFunctioning);

    // 5. Entry and exit actions, in the order they run.
    connect(disconnected, &QState::entered, this, &ZazureApplication::showServerSelector);
    connect(disconnected, &QState::entered, this, &ZazureApplication::forceCleanMainWindow);
    connect(probeServerConnection, &QState::entered, this, &ZazureApplication::probeServer);
    connect(connected, &QState::entered, this, &ZazureApplication::initialized);
    connect(connected, &QState::exited, this, &ZazureApplication::deinitialize);
    connect(waitingForLogin, &QState::entered, this, &ZazureApplication::showLoginScreen);
    connect(waitingForLogin, &QState::entered, this, &ZazureApplication::initializePlena);
    connect(waitingForCompanySelection, &QState::entered, this,
            &ZazureApplication::showCompanySelectorScreen);
    connect(loggedIn, &QState::entered, this, &ZazureApplication::enterSession);
    connect(loggedIn, &QState::entered, this, &ZazureApplication::authenticateSignalSockets);
    connect(loggedIn, &QState::entered, this, &ZazureApplication::openMainWindow);
    connect(loggedIn, &QState::entered, base, &core::ZazureApplicationBase::loggedIn);
    connect(loggedIn, &QState::exited, this, &ZazureApplication::cleanUpMainWindow);
    connect(loggedIn, &QState::exited, this, &ZazureApplication::exitSession);
    connect(loggingOut, &QState::entered, this, &ZazureApplication::sendLogout);
    connect(waitingForServer, &QState::exited, this, &ZazureApplication::cleanUpReconnect);
    connect(waitingForServer, &QState::exited, this, &ZazureApplication::closeServerWaitDialog);
    connect(closing, &QAbstractState::entered, this, &ZazureApplication::shutdown);
    connect(connectionLost, &QAbstractTransition::triggered, dialog,
            &AbstractLoginDialog::setConnectionLost);

    // 6.-8. The connection named on the command line, then the first state.
    switchAutoLoginConnection();
    const bool hasConnection = bool(zazure::common::DatabaseHelper::getCurrentDatabaseConnection());
    lifecycle->setInitialState(hasConnection ? probeServerConnection : disconnected);
    lifecycle->start();
}

} // namespace zazure::client
