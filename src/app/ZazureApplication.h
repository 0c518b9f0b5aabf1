#pragma once

// The program's application object: start-up, the session lifecycle and the
// end of the program.

#include "pages/login/AbstractLoginDialog.h"
#include "zazure_client_core/ZazureApplicationBase.h"

#include <QLocale>
#include <QMetaObject>
#include <QPointer>
#include <QRecursiveMutex>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QEvent;
class QFinalState;
class QSettings;
class QState;
class QStateMachine;
class QTimer;
class QTranslator;

namespace tovk::common {
class AsyncTaskService;
} // namespace tovk::common

namespace zazure::common {
class IAuthenticationService;
class IDatabaseControlService;
class ILifecycleService;
class ServerControlService;
} // namespace zazure::common

namespace zazure::client {

namespace core {
class ClientPluginLoader;
class IMainWindow;
class IStylesheetLoader;
} // namespace core

class SingleInstanceGuard;

class ZazureApplication : public core::ZazureApplicationBase {
    Q_OBJECT

public:
    using LoginDialogFactory = std::function<AbstractLoginDialog*(
        QLocale::Language* currentLanguage, std::function<void(QLocale::Language)> languageSetter)>;

    // What a test may replace; the program uses the defaults.
    struct StartOptions {
        // Makes the login dialog; empty: the program's LoginDialog.
        LoginDialogFactory loginDialogFactory;
        // Builds and starts the session lifecycle at the end of start-up.
        bool startLifecycle = true;
        // Asks for the auto-login password when a user but no password is
        // given; empty: the terminal.
        std::function<std::optional<QString>(const QString& userName)> passwordPrompt;
    };

    ZazureApplication(int& argc, char** argv);
    ZazureApplication(int& argc, char** argv, StartOptions options);
    ~ZazureApplication() override;

    static ZazureApplication* getInstance();
    bool shouldStart() const;
    bool notify(QObject* receiver, QEvent* event) override;
    static QString printThreadName();
    void switchAutoLoginConnection();

    void loadLanguage(QLocale::Language language);
    void loadStyleSheets();

    void initializePlenaLifecycle();
    void reactToServerLost();
    void closeAllOpenMessagebox();
    void openLoginDialog();
    void closeLoginDialog();

    // Read by the main window and by tests.
    QLocale::Language* getCurrentLanguagePointer() { return &currentLanguage; }
    AbstractLoginDialog* getLoginDialog() const { return loginDialog; }
    std::shared_ptr<core::IMainWindow> getMainWindow() const { return mainWindow; }
    AbstractLoginDialog::AutoLoginParams getAutoLoginParams() const { return autoLoginParams; }
    QStateMachine* getLifecycle() const { return lifecycle; }
    bool isInitializedFlagSet() const { return initializedFlag; }
    bool areTasksRunning() const { return tasksRunning; }
    bool isMainWindowOpen() const { return mainWindowOpen; }
    bool isSessionLost() const { return sessionLost; }
    bool isReconnecting() const;
    bool isThreadWatcherRequested() const { return threadWatcherRequested; }
    bool isKeepCacheRequested() const { return keepCache; }

    // The reconnection's period and limit, in milliseconds.
    void setReconnectionTiming(int intervalMs, int limitMs);
    int getReconnectionInterval() const { return reconnectionInterval; }
    int getReconnectionLimit() const { return reconnectionLimit; }

signals:
    void globalHistoryBack();
    void globalHistoryForward();
    void globalSearch();
    void shutdownStateChanged();
    void databaseError(QString message);
    void shutdownRequested();
    void initializationFinished();
    void logoutRequested();
    void companyChangeRequested();
    void loggedOut();
    void probingSuccess();
    void probingFailure();
    void serverReconnected();
    void serverHeartbeatLost();

public slots:
    // Server probe and reconnection.
    void probeServer();
    void tryToReconnect();
    void cleanUpReconnect();
    void turnOffReconnect();
    void openServerWaitDialog();
    void closeServerWaitDialog();
    // Login screens, session entry and exit.
    void showLoginScreen();
    void showCompanySelectorScreen();
    void showServerSelector();
    void initializePlena();
    void enterSession();
    void authenticateSignalSockets();
    void openMainWindow();
    void exitSession();
    void cleanUpMainWindow();
    void forceCleanMainWindow();
    // Logout, de-initialisation and shutdown.
    void sendLogout();
    void deinitialize();
    void shutdown();
    // Start-up.
    void initialized();
    void showDatabaseErrorMessage(QString message);
    void errorDialogDestroyed();

private:
    void start(StartOptions options);
    void readAutoLoginOptions(
        const std::function<std::optional<QString>(const QString&)>& passwordPrompt);
    void onNumberOfTasksChanged(int queued, int running);
    void applyStyleSheet(const QString& styleSheet);
    void reconnectAttempt();
    void giveUpReconnect();
    void stopReconnectTimers();
    void runDeinitialization();
    // Runs the action now when ready holds, else once it holds after a change
    // of the shutdown state; pending keeps the wait.
    void runWhenSettled(QMetaObject::Connection& pending, bool (ZazureApplication::*ready)() const,
                        void (ZazureApplication::*action)());
    void finishShutdown();
    bool deinitializeConditionHolds() const;
    bool shutdownConditionHolds() const;
    QState* newState(const QString& name, QState* parent);

    int reconnectionInterval = 5000;
    int reconnectionLimit = 300000;

    std::shared_ptr<zazure::common::IDatabaseControlService> databaseControlService;
    std::shared_ptr<zazure::common::ILifecycleService> lifecycleService;
    std::shared_ptr<tovk::common::AsyncTaskService> taskService;
    std::shared_ptr<zazure::common::IAuthenticationService> authenticationService;
    std::shared_ptr<zazure::common::ServerControlService> serverControlService;
    std::shared_ptr<core::IStylesheetLoader> stylesheetLoader;
    std::shared_ptr<core::ClientPluginLoader> clientPluginLoader;

    std::shared_ptr<core::IMainWindow> mainWindow;
    QPointer<AbstractLoginDialog> loginDialog;
    AbstractLoginDialog::AutoLoginParams autoLoginParams;
    bool databaseErrorBoxOpen = false;
    QLocale::Language currentLanguage = QLocale::English;
    QList<std::shared_ptr<QTranslator>> translators;

    QStateMachine* lifecycle = nullptr;
    bool initializedFlag = false;
    bool tasksRunning = false;
    bool doNotStart = false;
    bool threadWatcherRequested = false;
    bool keepCache = false;
    std::unique_ptr<SingleInstanceGuard> singleInstanceGuard;
    std::unique_ptr<QSettings> clientSettings;

    // Lifecycle.
    bool mainWindowOpen = false;
    bool sessionLost = false;
    bool reconnectEnabled = true;
    bool reconnecting = false;
    mutable QRecursiveMutex reconnectMutex;
    QPointer<QTimer> reconnectTimer;
    QPointer<QTimer> reconnectLimitTimer;
    QPointer<QDialog> serverWaitDialog;
    QMetaObject::Connection loginDialogCloseConnection;
    QMetaObject::Connection loginDialogLogoutConnection;
    QMetaObject::Connection mainWindowCloseConnection;
    QMetaObject::Connection deferredDeinitialization;
    QMetaObject::Connection deferredShutdown;
    QMetaObject::Connection styleSheetConnection;
};

} // namespace zazure::client
