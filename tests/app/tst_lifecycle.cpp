// The session lifecycle of the application object, driven by the program's
// login dialog and a loopback server: its states and their log lines, the
// server probe, the session with its main window, the logout, the
// reconnection and the end of the program.

#include "LifecycleFixture.h"

#include "app/MainWindowZazure.h"
#include "support/NetworkTestSupport.h"
#include "zazure_client_core/IAuthContext.h"
#include "zazure_client_core/IFilterCacheClientService.h"
#include "zazure_client_core/IMainWindow.h"
#include "zazure_client_core/LoggedInAdminWidget.h"
#include "zazure_client_core/ReconnectDialog.h"
#include "zazure_common/ServerControlService.h"
#include "zazure_remote_common/SignalClient.h"

#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

using namespace zazure::client;
using zazure::test::LifecycleFixture;
using zazure::test::LifecycleOptions;
using zazure::test::LoopbackServer;

namespace {

constexpr int waitMs = 10000;

QByteArray loginReply(bool mustChangePassword = false) {
    const QByteArray version = zazure::common::AppConfig::VersionNumber.toUtf8();
    return "{\"userName\": \"alice\", \"token\": \"tok-123\", \"fullName\": \"Alice Example\", "
           "\"externalId\": \"ext-1\", \"ldapId\": \"\", \"mustChangePassword\": " +
           QByteArray(mustChangePassword ? "true" : "false") +
           ", \"language\": \"en\", \"version\": \"" + version +
           "\", \"loadedPlugins\": [], \"availableCompaniesAndGroups\": [{\"companyId\": 7, "
           "\"companyName\": \"Acme\", \"adminGroupId\": 3, \"adminGroupName\": \"Operators\"}]}";
}

QByteArray companies(int count) {
    QByteArrayList rows;
    for (int i = 0; i < count; ++i)
        rows << "{\"companyId\": " + QByteArray::number(7 + i) + ", \"companyName\": \"Acme " +
                    QByteArray::number(i) +
                    "\", \"adminGroupId\": 3, \"adminGroupName\": \"Operators\"}";
    return "[" + rows.join(", ") + "]";
}

// The server of a session: login, one company, logout, operator data.
void serveSession(LoopbackServer& server, bool mustChangePassword = false) {
    using Reply = LoopbackServer::ScriptedReply;
    server.reply("AuthenticationService", "clientLogin", Reply::envelope(loginReply(mustChangePassword)));
    server.reply("AuthenticationService", "getManagedCompaniesForAdmin", Reply::envelope(companies(1)));
    server.reply("AuthenticationService", "managedCompanyIdSet", Reply::envelope("true"));
    server.reply("AuthenticationService", "logout", Reply::envelope());
    server.reply("AuthenticationService", "getAdminData",
                 Reply::envelope("{\"fullName\": \"Alice Example\", \"phone\": \"\", \"email\": \"\"}"));
}

bool waitForLine(LifecycleFixture& fixture, const QString& line, int times = 1) {
    QElapsedTimer timer;
    timer.start();
    while (fixture.count(line) < times) {
        if (timer.elapsed() > waitMs)
            return false;
        QTest::qWait(5);
    }
    return true;
}

// From the start to an open session with its main window.
bool enterSession(LifecycleFixture& fixture) {
    if (!waitForLine(fixture, QStringLiteral("LIFECYCLE: waitingForLogin entered")))
        return false;
    fixture.dialog->login(QStringLiteral("alice"), QStringLiteral("pw-alice-77"));
    return waitForLine(fixture, QStringLiteral("LIFECYCLE: serverFunctioning entered")) &&
           fixture.app->getMainWindow() != nullptr;
}

std::shared_ptr<zazure::common::ServerControlService> controlService() {
    return InjectorHelper::getInstance()->inject<zazure::common::ServerControlService>();
}

// A session whose server went away and came back during a reconnection, ended
// by a logout; its main window is noted in the pointer.
void logOutLocallyAfterALostServer(const LifecycleOptions& options, LifecycleFixture& fixture,
                                   QPointer<QObject>& window) {
    serveSession(*fixture.server);
    fixture.app->initializePlenaLifecycle();
    QVERIFY(enterSession(fixture));
    window = dynamic_cast<QObject*>(fixture.app->getMainWindow().get());
    QVERIFY(window);

    emit controlService()->serverLost();
    QVERIFY(waitForLine(fixture, QStringLiteral("LIFECYCLE: waitingForServer entered")));
    emit controlService()->serverDisconnected(); // no transition while waiting for the server
    QCOMPARE(fixture.count(QStringLiteral("LIFECYCLE: disconnected entered")), 0);
    QVERIFY(fixture.app->getMainWindow()->getShutdownFlag());
    options.holdAdminData->open();
    QVERIFY(waitForLine(fixture, QStringLiteral("LIFECYCLE: serverFunctioning entered"), 2));

    emit fixture.app->getMainWindow()->meta()->logoutRequested();
    QVERIFY(waitForLine(fixture, QStringLiteral("LIFECYCLE: waitingForLogin entered"), 2));
    QVERIFY(fixture.logContains(QStringLiteral("Logout was not called on the server.")));
    QCOMPARE(fixture.server->requestsTo("AuthenticationService", "logout").size(), 0);
}

} // namespace

class LifecycleTest : public QObject {
    Q_OBJECT

private slots:
    void startWithoutConnectionShowsServerSelectionAndCloses() {
        LifecycleFixture fixture(LifecycleOptions::withoutConnection());
        fixture.app->initializePlenaLifecycle();
        QVERIFY(waitForLine(fixture, QStringLiteral("LIFECYCLE: disconnected entered")));
        QCOMPARE(fixture.lifecycleLines().first(), QStringLiteral("LIFECYCLE: disconnected entered"));
        QVERIFY(fixture.dialog->isVisible());

        // Nothing was probed: all three flags are clear, so the program ends.
        QPointer<QDialog> dialog(fixture.dialog);
        emit fixture.dialog->closeRequested();
        QVERIFY(waitForLine(fixture, QStringLiteral("LIFECYCLE: closing entered")));
        QVERIFY(!fixture.app->isInitializedFlagSet());
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull(), waitMs);
        QCOMPARE(fixture.count(QStringLiteral("LIFECYCLE: closing exited")), 0);
    }

    void probeOutcome_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("reachable");
        QTest::newRow("200") << 200 << true;
        QTest::newRow("204") << 204 << true;
        QTest::newRow("301 is not followed") << 301 << false;
        QTest::newRow("404") << 404 << false;
        QTest::newRow("500") << 500 << false;
    }

    void probeOutcome() {
        QFETCH(int, status);
        QFETCH(bool, reachable);
        LifecycleFixture fixture(LifecycleOptions::withVersionStatus(status));
        fixture.app->initializePlenaLifecycle();
        if (reachable) {
            QVERIFY(waitForLine(fixture, QStringLiteral("LIFECYCLE: waitingForLogin entered")));
            const QStringList expected{
                QStringLiteral("LIFECYCLE: probeServerConnection entered"),
                QStringLiteral("LIFECYCLE: probeServerConnection exited"),
                QStringLiteral("LIFECYCLE: connected entered"),
                QStringLiteral("LIFECYCLE: waitingForLogin entered"),
            };
            QCOMPARE(fixture.lifecycleLines(), expected);
            QVERIFY(fixture.app->isInitializedFlagSet());
            // The lifecycle service opened the push channel to the probed server.
            QVERIFY(fixture.server->waitForSocketClients(1, waitMs));
        } else {
            QVERIFY(waitForLine(fixture, QStringLiteral("LIFECYCLE: disconnected entered")));
            QVERIFY(fixture.logContains(QStringLiteral("Unknown error")));
            QCOMPARE(fixture.count(QStringLiteral("LIFECYCLE: connected entered")), 0);
            QVERIFY(!fixture.app->isInitializedFlagSet());
        }
        QVERIFY(fixture.logContains(QStringLiteral("Probing server: http://127.0.0.1:%1/api/version")
                                        .arg(fixture.server->httpPort())));
    }

    void probeOfAServerNotListeningFailsAtOnce() {
        LifecycleFixture fixture;
        const int closedPort = zazure::test::unusedLocalPort();
        QVERIFY(closedPort != 0);
        fixture.storeConnection(closedPort);
        fixture.app->initializePlenaLifecycle();
        QVERIFY(waitForLine(fixture, QStringLiteral("LIFECYCLE: disconnected entered")));
        QVERIFY(fixture.logContains(QStringLiteral("Probing error:")));
        // The failure is reported twice; the second report changes nothing.
        QTRY_VERIFY_WITH_TIMEOUT(
            fixture.logContains(QStringLiteral("Unable to connect to server (127.0.0.1:%1):").arg(closedPort)),
            waitMs);
        QTest::qWait(50);
        QCOMPARE(fixture.count(QStringLiteral("LIFECYCLE: disconnected entered")), 1);
        QCOMPARE(fixture.count(QStringLiteral("LIFECYCLE: probeServerConnection entered")), 1);
    }

    void sessionEntryAndLogout() {
        LifecycleFixture fixture;
        serveSession(*fixture.server);
        QSignalSpy baseLoggedIn(fixture.app.get(), &core::ZazureApplicationBase::loggedIn);
        fixture.app->initializePlenaLifecycle();
        QVERIFY(enterSession(fixture));

        QCOMPARE(baseLoggedIn.count(), 1);
        QVERIFY(fixture.app->isMainWindowOpen());
        QVERIFY(!fixture.dialog->isVisible());
        QPointer<MainWindowZazure> window(dynamic_cast<MainWindowZazure*>(fixture.app->getMainWindow().get()));
        QVERIFY(window);
        QVERIFY(!window->isPasswordChangeRequested());
        QVERIFY(!core::LoggedInAdminWidget::SHOW_COMPANY_BUTTON);
        auto helper = InjectorHelper::getInstance();
        QVERIFY(helper->isInSession());
        auto context = helper->inject<core::IAuthContext>();
        QCOMPARE(context->getLoggedInUser(), QStringLiteral("alice"));
        QCOMPARE(context->getCompanyId(), 7);
        QCOMPARE(context->getAdminGroupName(), QStringLiteral("Operators"));
        QCOMPARE(context->getFullName(), QStringLiteral("Alice Example"));
        QVERIFY(helper->inject<core::IFilterCacheClientService>()->isStarted());
        context.reset();
        // The push channel was authenticated for the session.
        QVERIFY(fixture.server->waitForAuthenticated(1, waitMs));

        emit window->meta()->logoutRequested();
        QVERIFY(waitForLine(fixture, QStringLiteral("LIFECYCLE: waitingForLogin entered"), 2));
        QCOMPARE(fixture.server->requestsTo("AuthenticationService", "logout").size(), 1);
        QVERIFY(!helper->isInSession());
        QVERIFY(!fixture.app->isMainWindowOpen());
        QVERIFY(!fixture.app->getMainWindow());
        QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), waitMs);
        QVERIFY(fixture.dialog->isVisible());
        // The lifecycle service stays initialised: no de-initialisation on logout.
        QVERIFY(fixture.app->isInitializedFlagSet());

        const QStringList expected{
            QStringLiteral("LIFECYCLE: probeServerConnection entered"),
            QStringLiteral("LIFECYCLE: probeServerConnection exited"),
            QStringLiteral("LIFECYCLE: connected entered"),
            QStringLiteral("LIFECYCLE: waitingForLogin entered"),
            QStringLiteral("LIFECYCLE: waitingForLogin exited"),
            QStringLiteral("LIFECYCLE: waitingForCompanySelection entered"),
            QStringLiteral("LIFECYCLE: waitingForCompanySelection exited"),
            QStringLiteral("LIFECYCLE: loggedIn entered"),
            QStringLiteral("LIFECYCLE: serverFunctioning entered"),
            QStringLiteral("LIFECYCLE: serverFunctioning exited"),
            QStringLiteral("LIFECYCLE: loggedIn exited"),
            QStringLiteral("LIFECYCLE: loggingOut entered"),
            QStringLiteral("LIFECYCLE: loggingOut exited"),
            QStringLiteral("LIFECYCLE: waitingForLogin entered"),
        };
        QCOMPARE(fixture.lifecycleLines(), expected);
        // Neither the password nor the session token reached the log.
        QVERIFY(!fixture.log->all().contains(QStringLiteral("pw-alice-77")));
        QVERIFY(!fixture.log->all().contains(QStringLiteral("tok-123")));
    }

    void passwordChangeIsAskedForByTheLoginReply() {
        LifecycleFixture fixture;
        serveSession(*fixture.server, true);
        fixture.app->initializePlenaLifecycle();
        QVERIFY(enterSession(fixture));
        auto* window = dynamic_cast<MainWindowZazure*>(fixture.app->getMainWindow().get());
        QVERIFY(window);
        QVERIFY(window->mustChangePassword());
        QVERIFY(window->isPasswordChangeRequested());
    }

    void companyChangeGivesANewSessionAndWindow() {
        LifecycleFixture fixture;
        serveSession(*fixture.server);
        fixture.app->initializePlenaLifecycle();
        QVERIFY(enterSession(fixture));
        QPointer<MainWindowZazure> first(dynamic_cast<MainWindowZazure*>(fixture.app->getMainWindow().get()));

        emit first->meta()->companyChangeRequested();
        QVERIFY(waitForLine(fixture, QStringLiteral("LIFECYCLE: serverFunctioning entered"), 2));
        QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), waitMs);
        QVERIFY(fixture.app->getMainWindow());
        QVERIFY(InjectorHelper::getInstance()->isInSession());
        QCOMPARE(fixture.count(QStringLiteral("LIFECYCLE: waitingForCompanySelection entered")), 2);
        QCOMPARE(fixture.count(QStringLiteral("LIFECYCLE: connected exited")), 0);
    }

    void serverDisconnectedEndsTheSession() {
        LifecycleFixture fixture;
        serveSession(*fixture.server);
        fixture.app->initializePlenaLifecycle();
        QVERIFY(enterSession(fixture));
        QPointer<MainWindowZazure> window(dynamic_cast<MainWindowZazure*>(fixture.app->getMainWindow().get()));
        // A message box still open when the server goes is closed.
        fixture.app->showDatabaseErrorMessage(QStringLiteral("pending"));
        QPointer<QMessageBox> box;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<QMessageBox*>(widget))
                box = found;
        QVERIFY(box && box->isVisible());

        emit controlService()->serverDisconnected();
        QVERIFY(box.isNull() || !box->isVisible());
        QVERIFY(fixture.log->linesContaining(QStringLiteral("One found."), QtCriticalMsg).size() >= 1);
        QVERIFY(waitForLine(fixture, QStringLiteral("LIFECYCLE: disconnected entered")));
        const QStringList lines = fixture.lifecycleLines();
        const QStringList tail = lines.mid(lines.size() - 4);
        QCOMPARE(tail, (QStringList{QStringLiteral("LIFECYCLE: serverFunctioning exited"),
                                    QStringLiteral("LIFECYCLE: loggedIn exited"),
                                    QStringLiteral("LIFECYCLE: connected exited"),
                                    QStringLiteral("LIFECYCLE: disconnected entered")}));
        // The window was marked before it went: the session counts as lost.
        QVERIFY(fixture.app->isSessionLost());
        QVERIFY(!fixture.app->getMainWindow());
        QVERIFY(!InjectorHelper::getInstance()->isInSession());
        QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), waitMs);
        const auto result = fixture.dialog->getConnectionResult();
        QVERIFY(result.second);
        QCOMPARE(result.second->first, -9);
        QVERIFY(fixture.dialog->isVisible());
        // The de-initialisation ran.
        QTRY_VERIFY_WITH_TIMEOUT(!fixture.app->isInitializedFlagSet(), waitMs);
    }

    void reconnectionBringsTheSessionBack() {
        LifecycleOptions options;
        options.holdAdminData = std::make_shared<zazure::test::Gate>();
        LifecycleFixture fixture(options);
        serveSession(*fixture.server);
        using Reply = LoopbackServer::ScriptedReply;
        fixture.server->replyOnce("AuthenticationService", "getAdminData", Reply::status(503));
        fixture.server->replyOnce("AuthenticationService", "getAdminData", Reply::status(503));
        fixture.app->initializePlenaLifecycle();
        QVERIFY(enterSession(fixture));
        QPointer<MainWindowZazure> window(dynamic_cast<MainWindowZazure*>(fixture.app->getMainWindow().get()));

        emit controlService()->serverLost();
        emit controlService()->serverLost();
        QVERIFY(waitForLine(fixture, QStringLiteral("LIFECYCLE: waitingForServer entered")));
        QVERIFY(fixture.app->isReconnecting());
        QVERIFY(window->findChild<ReconnectDialog*>());
        options.holdAdminData->open();

        QVERIFY(waitForLine(fixture, QStringLiteral("LIFECYCLE: serverFunctioning entered"), 2));
        QVERIFY(fixture.server->requestsTo("AuthenticationService", "getAdminData").size() >= 3);
        QCOMPARE(fixture.log->linesContaining(QStringLiteral("Reconnecting to signal server..."),
                                              QtWarningMsg)
                     .size(),
                 1);
        QVERIFY(!fixture.app->isReconnecting());
        QTRY_VERIFY_WITH_TIMEOUT(!window->findChild<ReconnectDialog*>(), waitMs);
        QVERIFY(fixture.app->getMainWindow());
        QVERIFY(!fixture.app->isSessionLost());
    }

    // The server stops under an open session: the remote layer notices it
    // (the push channel closes, the calls are refused), the session waits for
    // the server behind the wait dialog, and goes on once it is back.
    void stoppedServerIsWaitedForUntilItIsBack() {
        LifecycleFixture fixture;
        serveSession(*fixture.server);
        fixture.app->initializePlenaLifecycle();
        QVERIFY(enterSession(fixture));
        QVERIFY(fixture.server->waitForAuthenticated(1, waitMs));
        QPointer<MainWindowZazure> window(
            dynamic_cast<MainWindowZazure*>(fixture.app->getMainWindow().get()));
        const quint16 httpPort = fixture.server->httpPort();
        const quint16 signalingPort = fixture.server->signalingPort();
        // The channel alone would wait long to reopen: the reconnection reopens it.
        InjectorHelper::getInstance()->inject<zazure::remote::SignalClient>()->setReconnectDelays(
            60000, 60000);

        fixture.server.reset();
        QVERIFY(waitForLine(fixture, QStringLiteral("LIFECYCLE: waitingForServer entered")));
        QVERIFY(fixture.app->isReconnecting());
        QPointer<ReconnectDialog> waitDialog = window->findChild<ReconnectDialog*>();
        QVERIFY(waitDialog);
        QVERIFY(waitDialog->isVisible());
        // The loss shows at the default log level.
        QCOMPARE(fixture.log->linesContaining(QStringLiteral("Connection to the server lost:"),
                                              QtWarningMsg)
                     .size(),
                 1);
        QCOMPARE(fixture.log->linesContaining(QStringLiteral("Reconnecting to signal server..."),
                                              QtWarningMsg)
                     .size(),
                 1);
        // Attempts fail while the server is away; the session stays.
        QTRY_VERIFY_WITH_TIMEOUT(fixture.logContains(QStringLiteral("Server still not available.")),
                                 waitMs);
        QCOMPARE(fixture.count(QStringLiteral("LIFECYCLE: serverFunctioning entered")), 1);
        QCOMPARE(fixture.count(QStringLiteral("LIFECYCLE: loggedIn exited")), 0);

        fixture.server = std::make_unique<LoopbackServer>(httpPort, signalingPort);
        QCOMPARE(fixture.server->httpPort(), httpPort);
        serveSession(*fixture.server);
        QVERIFY(waitForLine(fixture, QStringLiteral("LIFECYCLE: serverFunctioning entered"), 2));
        QTRY_VERIFY_WITH_TIMEOUT(waitDialog.isNull(), waitMs);
        QVERIFY(!fixture.app->isReconnecting());
        QVERIFY(window);
        QCOMPARE(dynamic_cast<MainWindowZazure*>(fixture.app->getMainWindow().get()),
                 window.data());
        // The push channel is open again and authenticated with the session.
        QVERIFY(fixture.server->waitForAuthenticated(1, waitMs));
        QVERIFY(!fixture.log->all().contains(QStringLiteral("tok-123")));

        // A second loss is noticed like the first.
        fixture.server->closeSockets();
        QVERIFY(waitForLine(fixture, QStringLiteral("LIFECYCLE: waitingForServer entered"), 2));
        QVERIFY(waitForLine(fixture, QStringLiteral("LIFECYCLE: serverFunctioning entered"), 3));
    }

    // Ends of a session that the operator asked for lose no server, even when
    // the server closes the push channel on its side.
    void endingTheSessionLosesNoServer_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("logout, then the channel closes") << "logout";
        QTest::newRow("the channel closes during the logout") << "closed during logout";
        QTest::newRow("closing the main window") << "close";
    }

    void endingTheSessionLosesNoServer() {
        QFETCH(QString, how);
        LifecycleFixture fixture;
        serveSession(*fixture.server);
        if (how == QLatin1String("closed during logout")) {
            // Long enough for the channel to be closed while the logout waits.
            auto slowLogout = LoopbackServer::ScriptedReply::envelope();
            slowLogout.delayMs = 1500;
            fixture.server->reply("AuthenticationService", "logout", slowLogout);
        }
        fixture.app->initializePlenaLifecycle();
        QVERIFY(enterSession(fixture));
        QVERIFY(fixture.server->waitForAuthenticated(1, waitMs));
        auto* meta = fixture.app->getMainWindow()->meta();

        if (how == QLatin1String("close")) {
            emit meta->closeWindowRequested();
            QVERIFY(waitForLine(fixture, QStringLiteral("LIFECYCLE: closing entered")));
            QTRY_VERIFY_WITH_TIMEOUT(!fixture.app->isInitializedFlagSet(), waitMs);
        } else {
            emit meta->logoutRequested();
            if (how == QLatin1String("logout")) {
                QVERIFY(waitForLine(fixture, QStringLiteral("LIFECYCLE: waitingForLogin entered"),
                                    2));
            }
            QTRY_VERIFY_WITH_TIMEOUT(
                !fixture.server->requestsTo("AuthenticationService", "logout").isEmpty(), waitMs);
            fixture.server->closeSockets();
            // The channel comes back; a loss would have been reported by then.
            QVERIFY(fixture.server->waitForSocketClients(1, waitMs));
            QVERIFY(waitForLine(fixture, QStringLiteral("LIFECYCLE: waitingForLogin entered"), 2));
        }
        QCoreApplication::processEvents();
        QCOMPARE(fixture.count(QStringLiteral("LIFECYCLE: waitingForServer entered")), 0);
        QVERIFY(!fixture.app->isReconnecting());
        QVERIFY(!fixture.logContains(QStringLiteral("Connection to the server lost")));
        QVERIFY(!fixture.logContains(QStringLiteral("Reconnecting to signal server...")));
    }

    void reconnectionGivesUpAtItsLimit() {
        LifecycleFixture fixture;
        serveSession(*fixture.server);
        fixture.app->initializePlenaLifecycle();
        QVERIFY(enterSession(fixture));
        fixture.server->reply("AuthenticationService", "getAdminData",
                              LoopbackServer::ScriptedReply::status(503));
        fixture.app->setReconnectionTiming(40, 400);

        emit controlService()->serverLost();
        QVERIFY(waitForLine(fixture, QStringLiteral("LIFECYCLE: disconnected entered")));
        bool asked = false;
        for (const auto& question : fixture.answers->questions())
            if (question.title == QLatin1String("Connection Error") &&
                question.text == QLatin1String("Reconnection has timed out."))
                asked = true;
        QVERIFY(asked);
        QVERIFY(fixture.logContains(QStringLiteral("Reconnection timeout.")));
        QVERIFY(!fixture.app->isReconnecting());
        QVERIFY(!fixture.app->getMainWindow());
    }

    // A server that restarted without its sessions answers the attempt with
    // HTTP 401: the operator is told and the session ends at once, without
    // waiting for the reconnection's limit.
    void serverThatForgotTheTokenEndsTheSession() {
        LifecycleFixture fixture;
        serveSession(*fixture.server);
        fixture.app->initializePlenaLifecycle();
        QVERIFY(enterSession(fixture));
        fixture.server->setTokenCheck([](const QString&) { return false; });
        fixture.app->setReconnectionTiming(40, 60000);

        emit controlService()->serverLost();
        QVERIFY(waitForLine(fixture, QStringLiteral("LIFECYCLE: disconnected entered")));
        bool asked = false;
        for (const auto& question : fixture.answers->questions())
            if (question.title == QLatin1String("Connection Error") &&
                question.text == QLatin1String("The server forgot your token. Please login again."))
                asked = true;
        QVERIFY(asked);
        QVERIFY(fixture.logContains(QStringLiteral("Server forgot us.")));
        QVERIFY(!fixture.logContains(QStringLiteral("Reconnection timeout.")));
        QVERIFY(!fixture.app->isReconnecting());
        QVERIFY(!fixture.app->getMainWindow());
    }

    void reconnectionSwitchedOffStartsNoMore() {
        LifecycleFixture fixture;
        fixture.app->initializePlenaLifecycle();
        QVERIFY(waitForLine(fixture, QStringLiteral("LIFECYCLE: waitingForLogin entered")));
        QSignalSpy reconnected(fixture.app.get(), &ZazureApplication::serverReconnected);
        emit fixture.app->stopReconnect();
        QCOMPARE(reconnected.count(), 1);
        emit controlService()->serverLost();
        emit controlService()->serverLost();
        QCOMPARE(fixture.log->linesContaining(QStringLiteral("We would reconnect but it is turned off"),
                                              QtDebugMsg)
                     .size(),
                 1);
        QCOMPARE(fixture.log->linesContaining(QStringLiteral("Reconnecting to signal server..."),
                                              QtWarningMsg)
                     .size(),
                 0);
    }

    // The server went away during a reconnection and came back: the logout
    // only drops the local token.
    void logoutAfterALostServerIsLocal() {
        QPointer<QObject> window;
        {
            LifecycleOptions options;
            options.holdAdminData = std::make_shared<zazure::test::Gate>();
            LifecycleFixture fixture(options);
            logOutLocallyAfterALostServer(options, fixture, window);
            if (QTest::currentTestFailed())
                return;
        }
        // The ended session's window was deleted before the application went.
        QVERIFY(window.isNull());
    }

    void closingTheMainWindowEndsTheProgram() {
        LifecycleFixture fixture;
        serveSession(*fixture.server);
        fixture.app->initializePlenaLifecycle();
        QVERIFY(enterSession(fixture));
        QPointer<QDialog> dialog(fixture.dialog);

        emit fixture.app->getMainWindow()->meta()->closeWindowRequested();
        QVERIFY(waitForLine(fixture, QStringLiteral("LIFECYCLE: closing entered")));
        const QStringList lines = fixture.lifecycleLines();
        QCOMPARE(lines.mid(lines.size() - 4),
                 (QStringList{QStringLiteral("LIFECYCLE: serverFunctioning exited"),
                              QStringLiteral("LIFECYCLE: loggedIn exited"),
                              QStringLiteral("LIFECYCLE: connected exited"),
                              QStringLiteral("LIFECYCLE: closing entered")}));
        // The program ends once the de-initialisation is done and no task runs.
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull(), waitMs);
        QVERIFY(!fixture.app->isInitializedFlagSet());
        QVERIFY(!fixture.app->areTasksRunning());
        QVERIFY(!fixture.app->isMainWindowOpen());
    }

    void closingDuringTheProbeDoesNothing() {
        LifecycleOptions options;
        options.holdVersion = std::make_shared<zazure::test::Gate>();
        LifecycleFixture fixture(options);
        fixture.app->initializePlenaLifecycle();
        QVERIFY(waitForLine(fixture, QStringLiteral("LIFECYCLE: probeServerConnection entered")));
        emit fixture.app->shutdownRequested();
        options.holdVersion->open();
        QVERIFY(waitForLine(fixture, QStringLiteral("LIFECYCLE: waitingForLogin entered")));
        QCOMPARE(fixture.count(QStringLiteral("LIFECYCLE: closing entered")), 0);
        // Afterwards the same request ends the program.
        emit fixture.dialog->closeRequested();
        QVERIFY(waitForLine(fixture, QStringLiteral("LIFECYCLE: closing entered")));
    }

    void showingTheLoginScreenTwiceConnectsItsCloseOnce() {
        LifecycleFixture fixture;
        fixture.app->initializePlenaLifecycle();
        QVERIFY(waitForLine(fixture, QStringLiteral("LIFECYCLE: waitingForLogin entered")));
        fixture.app->showLoginScreen();
        QSignalSpy shutdown(fixture.app.get(), &ZazureApplication::shutdownRequested);
        emit fixture.dialog->closeRequested();
        QCOMPARE(shutdown.count(), 1);
    }

    void autoLoginOptions_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("connection");
        const QString none;
        QTest::newRow("none") << QStringList() << none << none << none << none << none << none;
        QTest::newRow("all three")
            << QStringList{"--username", "admin", "--password", "s3cret-pw", "--connection", "Office"}
            << none << none << none << "admin" << "s3cret-pw" << "Office";
        QTest::newRow("lastuser without setting")
            << QStringList{"--lastuser"} << none << none << none << none << none << none;
        QTest::newRow("username then lastuser")
            << QStringList{"--username", "alice", "--lastuser"} << "bob" << none << none << "bob"
            << none << none;
        QTest::newRow("lastuser then username")
            << QStringList{"--lastuser", "--username", "alice"} << "bob" << none << none << "alice"
            << none << none;
        QTest::newRow("value looks like an option")
            << QStringList{"--username", "--lastuser"} << "bob" << none << none << "--lastuser"
            << none << none;
        QTest::newRow("option names in any case")
            << QStringList{"--UserName", "Admin"} << none << none << none << "Admin" << none << none;
        QTest::newRow("trailing option without value")
            << QStringList{"--username"} << none << none << none << none << none << none;
        QTest::newRow("password from the environment")
            << QStringList{"--username", "admin"} << none << "from-env" << "typed" << "admin"
            << "from-env" << none;
        QTest::newRow("password typed at the terminal")
            << QStringList{"--username", "admin"} << none << none << "typed" << "admin" << "typed"
            << none;
    }

    void autoLoginOptions() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, stored);
        QFETCH(QString, environment);
        QFETCH(QString, typed);
        QFETCH(QString, username);
        QFETCH(QString, password);
        QFETCH(QString, connection);
        QTemporaryDir config;
        zazure::test::useSettingsFolder(config.path());
        if (!stored.isEmpty()) {
            QSettings settings(QStringLiteral("Morvane Solutions"), QStringLiteral("Zazure Plena"));
            settings.setValue(QStringLiteral("lastLoggedInAdmin"), stored);
        }
        if (!environment.isEmpty())
            qputenv("ZAZURE_PASSWORD", environment.toUtf8());
        LifecycleOptions options;
        options.storedConnection = false;
        options.extraArguments = arguments;
        options.configPath = config.path();
        options.passwordPrompt = [typed](const QString&) {
            return typed.isEmpty() ? std::optional<QString>() : std::optional<QString>(typed);
        };
        LifecycleFixture fixture(options);
        const auto params = fixture.app->getAutoLoginParams();
        QCOMPARE(params.username, username);
        QCOMPARE(params.password, password);
        QCOMPARE(params.connection, connection);
        // Taken once, the variable is gone for programs started later.
        QVERIFY(!qEnvironmentVariableIsSet("ZAZURE_PASSWORD"));
        // The password reaches no log line.
        if (!password.isEmpty())
            QVERIFY(!fixture.log->all().contains(password));
    }

    void threadNameAndHistoryButtons() {
        LifecycleFixture fixture(LifecycleOptions::withoutConnection());
        QVERIFY(ZazureApplication::printThreadName().endsWith(QLatin1String(" main thread")));
        QVERIFY(ZazureApplication::printThreadName().startsWith(QLatin1String("0x")));
        QString other;
        std::unique_ptr<QThread> thread(QThread::create([&other] { other = ZazureApplication::printThreadName(); }));
        thread->setObjectName(QStringLiteral("worker"));
        thread->start();
        QVERIFY(thread->wait(waitMs));
        QVERIFY(other.endsWith(QLatin1String(" worker")));

        QSignalSpy back(fixture.app.get(), &ZazureApplication::globalHistoryBack);
        QSignalSpy forward(fixture.app.get(), &ZazureApplication::globalHistoryForward);
        QWidget widget;
        widget.show();
        struct Presses : QObject {
            int count = 0;
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::MouseButtonPress)
                    ++count;
                return false;
            }
        } presses;
        widget.installEventFilter(&presses);
        QTest::mousePress(&widget, Qt::BackButton);
        QTest::mousePress(&widget, Qt::ForwardButton);
        QTest::mousePress(&widget, Qt::LeftButton);
        QCOMPARE(back.count(), 1);
        QCOMPARE(forward.count(), 1);
        QCOMPARE(presses.count, 3);
    }

    void oneDatabaseErrorBoxAtATime() {
        LifecycleFixture fixture(LifecycleOptions::withoutConnection());
        auto boxes = [] {
            QList<QPointer<QMessageBox>> found;
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(widget))
                    found.append(box);
            return found;
        };
        fixture.app->showDatabaseErrorMessage(QStringLiteral("first"));
        fixture.app->showDatabaseErrorMessage(QStringLiteral("second"));
        QCOMPARE(boxes().size(), 1);
        QPointer<QMessageBox> first = boxes().first();
        QCOMPARE(first->text(), QStringLiteral("Error during connecting to database: first"));
        first->close();
        QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), waitMs);
        fixture.app->showDatabaseErrorMessage(QStringLiteral("third"));
        QCOMPARE(boxes().size(), 1);
        QCOMPARE(boxes().first()->text(), QStringLiteral("Error during connecting to database: third"));
        boxes().first()->close();
    }

    // Between the fixtures no application object exists, as at the end of the
    // program: a task service let go then keeps nothing its hooks held.
    void taskServiceLetGoWithoutApplicationKeepsNothing() {
        QVERIFY(!QCoreApplication::instance());
        using tovk::common::AsyncTask;
        auto service = zazure::test::makeTaskService(1);
        auto token = std::make_shared<int>(0);
        const std::weak_ptr<int> watch = token;
        zazure::test::Gate ended;
        service->createTask([](std::shared_ptr<AsyncTask> task) { task->reportProgress(1); })
            ->onProgress([token](int) {}, true)
            ->onEnded([&ended](std::shared_ptr<AsyncTask>, bool) { ended.open(); })
            ->runUnmanaged();
        token.reset();
        QVERIFY(ended.wait());
        // The progress waits for the main thread, whose event loop does not turn.
        QVERIFY(!watch.expired());
        // The worker may still hold the service while it finishes the ended
        // task; the last owner must be this thread, as in a real shutdown.
        for (int i = 0; i < 1000 && service.use_count() > 1; ++i)
            QThread::msleep(10);
        QCOMPARE(service.use_count(), 1L);
        service.reset();
        QVERIFY(watch.expired());
    }
};

QTEST_APPLESS_MAIN(LifecycleTest)
#include "tst_lifecycle.moc"
