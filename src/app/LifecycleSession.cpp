// The login screens, the operator's session with its main window, the logout,
// the de-initialisation and the end of the program.

#include "app/ZazureApplication.h"

#include "async/AsyncFunction.h"
#include "zazure_client_core/IAdminPreferenceCache.h"
#include "zazure_client_core/IAuthContext.h"
#include "zazure_client_core/IFilterCacheClientService.h"
#include "zazure_client_core/IMainWindow.h"
#include "zazure_client_core/InjectorHelper.h"
#include "zazure_client_core/LoggedInAdminWidget.h"
#include "zazure_common/CallerContext.h"
#include "zazure_common/DatabaseHelper.h"
#include "zazure_common/ServerConfiguration.h"
#include "zazure_common/ServerControlService.h"
#include "zazure_remote_common/RemoteServiceBase.h"
#include "zazure_common/Localizer.h"
#include "zazure_common/services/IAuthenticationService.h"
#include "zazure_common/services/ILifecycleService.h"

#include <QDebug>
#include <QTimer>
#include <QWidget>

namespace zazure::client {

void ZazureApplication::openLoginDialog() {
    if (!loginDialog || loginDialog->isVisible())
        return;
    loginDialog->open();
    loginDialogCloseConnection = connect(loginDialog.data(), &AbstractLoginDialog::closeRequested,
                                         this, &ZazureApplication::shutdownRequested);
    // Reopening the dialog must not double the forwarding of its logout.
    disconnect(loginDialogLogoutConnection);
    loginDialogLogoutConnection = connect(loginDialog.data(), &AbstractLoginDialog::logoutRequested,
                                          this, &ZazureApplication::logoutRequested);
}

void ZazureApplication::closeLoginDialog() {
    if (!loginDialog || !loginDialog->isVisible())
        return;
    disconnect(loginDialogCloseConnection);
    loginDialog->enableClose();
    loginDialog->close();
}

void ZazureApplication::showServerSelector() {
    openLoginDialog();
    if (loginDialog)
        loginDialog->switchToServerSelector();
}

void ZazureApplication::showCompanySelectorScreen() {
    openLoginDialog();
    if (loginDialog)
        loginDialog->switchToCompanySelector();
}

void ZazureApplication::showLoginScreen() {
    openLoginDialog();
    if (!loginDialog)
        return;
    loginDialog->switchToLoginScreen();
    if (autoLoginParams.isEmpty())
        return;
    // After the other entry actions of the state: the remote layer is set up
    // by one of them, and the login request needs it.
    QPointer<AbstractLoginDialog> dialog(loginDialog);
    QTimer::singleShot(0, loginDialog, [this, dialog] {
        if (dialog && !autoLoginParams.isEmpty() && dialog->handleAutoLogin(autoLoginParams))
            autoLoginParams.clear();
    });
}

void ZazureApplication::initializePlena() {
    if (deferredDeinitialization) {
        disconnect(deferredDeinitialization);
        deferredDeinitialization = {};
    }
    // The remote layer talks to the server that was probed.
    if (const auto current = zazure::common::DatabaseHelper::getCurrentDatabaseConnection())
        zazure::remote::RemoteServiceBase::setConfig(std::make_shared<zazure::common::ServerConfiguration>(
            zazure::common::DatabaseHelper::serverConfiguration(*current)));
    lifecycleService->initialize()->runUnmanaged();
}

void ZazureApplication::enterSession() {
    auto injector = InjectorHelper::getInstance();
    injector->enterSessionScope();
    const auto response = loginDialog->getLoginResponse();
    const auto company = loginDialog->getSelectedCompany();
    injector->inject<core::IAuthContext>()->setSessionIdentity(
        response.token, loginDialog->getLoggedInUser(), company.adminGroupId_,
        company.adminGroupName_, response.fullName, response.externalId, response.ldapId,
        company.companyId_, company.companyName_);
    // The operator's rights guard every page of the session.
    if (auto privileges = injector->inject<core::IAuthContext>()->loadPrivileges())
        privileges->runUnmanaged();
    // The after-login steps check the operator's e-mail address and help state.
    auto preferences = std::dynamic_pointer_cast<core::AdminPreferenceCache>(
        injector->inject<core::IAdminPreferenceCache>());
    if (preferences) {
        if (auto operatorData = preferences->loadOperatorData())
            operatorData->runUnmanaged();
    }
    injector->inject<core::IFilterCacheClientService>()->start();
}

void ZazureApplication::authenticateSignalSockets() {
    lifecycleService->authenticateSignalSockets()->runUnmanaged();
}

void ZazureApplication::openMainWindow() {
    closeLoginDialog();
    mainWindowOpen = true;
    if (mainWindow)
        return;
    const auto response = loginDialog->getLoginResponse();
    currentLanguage = zazure::common::Localizer::getLocaleForLanguageKey(response.language).language();
    loadLanguage(currentLanguage);
    core::LoggedInAdminWidget::SHOW_COMPANY_BUTTON = loginDialog->getCompanies().size() > 1;

    mainWindow = InjectorHelper::getInstance()->inject<core::IMainWindow>();
    auto* meta = mainWindow->meta();
    connect(meta, &core::details::IMainWindowMeta::logoutRequested, this,
            &ZazureApplication::logoutRequested);
    connect(meta, &core::details::IMainWindowMeta::companyChangeRequested, this,
            &ZazureApplication::companyChangeRequested);
    mainWindowCloseConnection = connect(meta, &core::details::IMainWindowMeta::closeWindowRequested,
                                        this, &ZazureApplication::shutdownRequested);
    mainWindow->widget()->update();
    if (response.mustChangePassword)
        mainWindow->changePassword(loginDialog->getEnteredPassword(), true, false);
}

void ZazureApplication::cleanUpMainWindow() {
    if (loginDialog)
        loginDialog->setLanguage(static_cast<int>(currentLanguage));
    if (!mainWindow) {
        mainWindowOpen = false;
        return;
    }
    sessionLost = mainWindow->getShutdownFlag();
    forceCleanMainWindow();
}

void ZazureApplication::forceCleanMainWindow() {
    if (mainWindow) {
        auto* meta = mainWindow->meta();
        disconnect(mainWindowCloseConnection);
        // The window's other listeners learn that it goes; the program stays.
        emit meta->closeWindowRequested();
        // The application's own forwarding goes with the window.
        disconnect(meta, nullptr, this, nullptr);
        mainWindow->clearPage();
        mainWindow.reset();
    }
    mainWindowOpen = false;
}

void ZazureApplication::exitSession() {
    // What fails from now on (the logout on a lost server, say) loses no session.
    serverControlService->setSessionOpen(false);
    InjectorHelper::getInstance()->exitScope();
}

void ZazureApplication::sendLogout() {
    QPointer<ZazureApplication> self(this);
    if (sessionLost) {
        qWarning() << "Logout was not called on the server.";
        authenticationService->forgetLocalToken()->runUnmanaged();
        emit loggedOut();
        emit shutdownStateChanged();
        return;
    }
    zazure::common::CallerContext context;
    context.user = loginDialog ? loginDialog->getLoggedInUser() : QString();
    context.client = loginDialog ? loginDialog->getSelectedCompany().companyName_ : QString();
    context.session = loginDialog ? loginDialog->getSelectedCompany().companyId_ : -1;
    auto task = authenticationService->logout(context);
    // Whatever the server says, the session ends here.
    task->onEnded(
        [self](std::shared_ptr<tovk::common::AsyncTask>, bool) {
            if (!self)
                return;
            emit self->loggedOut();
            emit self->shutdownStateChanged();
        },
        true);
    task->runUnmanaged();
}

bool ZazureApplication::deinitializeConditionHolds() const {
    return !tasksRunning && !mainWindowOpen && initializedFlag;
}

bool ZazureApplication::shutdownConditionHolds() const {
    return !tasksRunning && !mainWindowOpen && !initializedFlag;
}

void ZazureApplication::runWhenSettled(QMetaObject::Connection& pending, bool (ZazureApplication::*ready)() const,
                                       void (ZazureApplication::*action)()) {
    if ((this->*ready)()) {
        (this->*action)();
        return;
    }
    // One wait at a time: it re-checks on every change of the shutdown state.
    if (pending)
        return;
    pending = connect(
        this, &ZazureApplication::shutdownStateChanged, this,
        [this, &pending, ready, action] {
            if (!pending || !(this->*ready)())
                return;
            disconnect(pending);
            pending = {};
            (this->*action)();
        },
        Qt::DirectConnection);
}

void ZazureApplication::deinitialize() {
    runWhenSettled(deferredDeinitialization, &ZazureApplication::deinitializeConditionHolds,
                   &ZazureApplication::runDeinitialization);
}

void ZazureApplication::runDeinitialization() {
    QPointer<ZazureApplication> self(this);
    auto task = lifecycleService->deinitialize();
    // Also after a failure: the program must still be able to end.
    task->onEnded(
        [self](std::shared_ptr<tovk::common::AsyncTask>, bool) {
            if (!self)
                return;
            self->initializedFlag = false;
            emit self->shutdownStateChanged();
        },
        true);
    task->runUnmanaged();
}

void ZazureApplication::shutdown() {
    runWhenSettled(deferredShutdown, &ZazureApplication::shutdownConditionHolds,
                   &ZazureApplication::finishShutdown);
}

void ZazureApplication::finishShutdown() {
    if (!loginDialog) {
        quit();
        return;
    }
    AbstractLoginDialog* dialog = loginDialog.data();
    connect(dialog, &QObject::destroyed, this, &QCoreApplication::quit);
    QTimer::singleShot(1000, dialog, [dialog] { dialog->deleteLater(); });
}

} // namespace zazure::client
