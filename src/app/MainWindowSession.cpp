// The session features of the main window: the e-mail check and welcome
// message after login, alerts, operator settings, language, style refresh,
// info bars and upload requests.

#include "app/MainWindowZazure.h"

#include "app/ChangePasswordDialog.h"
#include "async/AsyncFunction.h"
#include "records/Callback.h"
#include "zazure_client_core/AlertWidget.h"
#include "zazure_client_core/IAdminPreferenceCache.h"
#include "zazure_client_core/IAlertsManager.h"
#include "zazure_client_core/IAuthContext.h"
#include "zazure_client_core/IClientHookRegistry.h"
#include "zazure_client_core/UIFactory.h"
#include "zazure_client_core/ITaskRegistry.h"
#include "zazure_client_core/InfoBar.h"
#include "zazure_client_core/InjectorHelper.h"
#include "zazure_client_core/MainMenu.h"
#include "zazure_client_core/PageInterfaces.h"
#include "zazure_client_core/StylesheetLoader.h"
#include "zazure_common/AppConfig.h"
#include "zazure_common/Localizer.h"
#include "zazure_common/RemoteExceptions.h"
#include "zazure_common/services/IAuthenticationService.h"
#include "zazure_common/services/IUploadAPIService.h"
#include "zazure_entity/Enums.h"
#include "zazure_widgets/ModalSeam.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTimer>
#include <QtDebug>

namespace zazure::client {

namespace {

QString trMain(const char* text) { return QCoreApplication::translate("zazure::client::MainWindow", text); }

// The kind of view preference that holds the acknowledged information bars.
constexpr int kInfoBarPreferenceKind = 3;

} // namespace

void MainWindowZazure::checkEmailAddress() {
    if (zazure::common::AppConfig::ProductEdition != 1 || !m_adminPreferenceCache)
        return;
    // A login that demanded a new password opens the settings itself.
    if (m_mustChangePassword || !m_adminPreferenceCache->getEmail().isEmpty())
        return;
    QTimer::singleShot(20, this, [this] {
        QPointer<MainWindowZazure> self(this);
        ModalSeam::warning(this, trMain("E-mail address field is mandatory"),
                           trMain("Please enter a valid e-mail address before continuing."));
        // The session may have ended while the box was open.
        if (self)
            changePassword(QString(), false, true);
    });
}

void MainWindowZazure::updateHelpButton() {
    if (m_mainMenu && m_adminPreferenceCache)
        m_mainMenu->setHelpState(m_adminPreferenceCache->getHelpState());
}

void MainWindowZazure::showWelcomeMessageIfWanted() {
    if (!m_adminPreferenceCache || m_adminPreferenceCache->getHelpState())
        return;
    QTimer::singleShot(0, this, [this] { showWelcomeMessage(); });
}

void MainWindowZazure::showWelcomeMessage() {
    ModalQuestion question;
    question.title = trMain("Accessing the manual");
    question.icon = QMessageBox::Information;
    question.text = trMain("Welcome!") + QLatin1Char('\n') +
                    trMain("If there are any questions regarding the operation of the software, please "
                           "check the user manual, which can be accessed from the Help menu.");
    question.checkBoxText = trMain("Do not show this again.");
    question.customButtons = {{trMain("Go to manual"), QMessageBox::NoRole},
                              {trMain("OK"), QMessageBox::YesRole}};
    QPointer<MainWindowZazure> self(this);
    const ModalAnswer answer = ModalSeam::messageBox(this, question);
    if (!self)
        return; // the session ended while the box was open
    if (m_adminPreferenceCache)
        m_adminPreferenceCache->setHelpState(answer.checkBoxChecked);
    if (m_mainMenu)
        m_mainMenu->setHelpState(answer.checkBoxChecked);
    if (answer.customButton == 0)
        naviageToShortcut(zazure::common::PageShortcut{std::type_index(typeid(zazure::common::IHelpPage)), {}});
}

void MainWindowZazure::initAlerts() {
    if (!shouldHandleAlerts() || !m_alertsManager)
        return;
    m_alertsManager->start();
    if (m_taskRegistry) {
        m_taskRegistry->start();
        connect(m_taskRegistry.get(), &core::ITaskRegistry::automatedReportStateChanged, this,
                [this](bool running) {
                    if (m_mainMenu)
                        m_mainMenu->setIsAutomatedReportGenerating(running);
                });
    }
    emit alertsModelChanged(m_alertsManager);

    m_alertWidget = new AlertWidget(this);
    m_alertWidget->setAlertsManager(m_alertsManager);
    m_alertWidget->onMainWindowResized(geometry());
    connect(this, &MainWindowZazure::mainWindowResized, m_alertWidget, &AlertWidget::onMainWindowResized);

    connect(m_alertsManager.get(), &core::IAlertsManager::alertAdded, this, &MainWindowZazure::onAlertsChanged);
    connect(m_alertsManager.get(), &core::IAlertsManager::alertDismissed, this,
            &MainWindowZazure::onAlertsChanged);
}

QList<std::shared_ptr<zazure::common::EventProjection>> MainWindowZazure::getAlerts() const {
    return m_alertsManager ? m_alertsManager->getCurrentAlerts()
                           : QList<std::shared_ptr<zazure::common::EventProjection>>();
}

void MainWindowZazure::onAlertsChanged(std::shared_ptr<zazure::common::EventProjection> alert) {
    emit m_meta.alertsChanged(core::IAlertsManager::doorIdOf(alert));

    stopHeaderColorCycle();
    const QColor target =
        m_alertsManager && m_alertsManager->getAlertCount() > 0 ? m_alertHeaderColor : m_defaultHeaderColor;
    if (m_headerColor == target)
        return;
    auto* animation = new QPropertyAnimation(this, "headerColor", this);
    animation->setDuration(500);
    animation->setStartValue(m_headerColor);
    animation->setEndValue(target);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void MainWindowZazure::loadInfobarPreferences() {
    if (!m_adminPreferenceCache)
        return;
    const QMap<QString, QString> stored = m_adminPreferenceCache->getViewPreferences(kInfoBarPreferenceKind);
    // QMap iterates in ascending key order.
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        for (const QString& part : it.value().split(QLatin1Char(',')))
            acknowledgeInfo(it.key(), part.toInt()); // not a number: 0
    }
}

void MainWindowZazure::acknowledgeInfo(QString infoBarKey, int id) { m_acknowledgedInfos[infoBarKey].append(id); }

void MainWindowZazure::acknowledgeInfo(std::type_index component, QString name, int id) {
    acknowledgeInfo(InfoBar::getInfoBarKey(component, name), id);
}

bool MainWindowZazure::isInfoAcknowledged(std::type_index component, QString name, int id) {
    const auto found = m_acknowledgedInfos.constFind(InfoBar::getInfoBarKey(component, name));
    return found != m_acknowledgedInfos.constEnd() && found->contains(id);
}

void MainWindowZazure::runAfterLoginHook() {
    if (m_hookRegistry)
        m_hookRegistry->setMainWindow(this);
}

void MainWindowZazure::changePassword(QString currentPassword, bool logoutIfRejected, bool startOnEmail) {
    m_passwordChangeRequested = true;
    QTimer::singleShot(0, this, [this, currentPassword, logoutIfRejected, startOnEmail] {
        openOperatorSettings(currentPassword, logoutIfRejected, startOnEmail);
    });
}

void MainWindowZazure::openOperatorSettings(const QString& oldPass, bool logoutIfRejected, bool startOnEmail) {
    QVariantMap parameters;
    parameters.insert(QStringLiteral("OldPassword"), oldPass);
    parameters.insert(QStringLiteral("EmailStart"), startOnEmail);
    if (logoutIfRejected)
        parameters.insert(QStringLiteral("MustChangePassword"), true);

    QPointer<MainWindowZazure> self(this);
    UIFactory::openDialog<zazure::common::IChangePasswordDialog>(
        this,
        std::function<void(zazure::common::IChangePasswordDialog*)>(
            [self, logoutIfRejected](zazure::common::IChangePasswordDialog* created) {
                QPointer<QDialog> dialog(created ? created->dialog() : nullptr);
                if (!self || !dialog)
                    return;
                // Centred over the window and gone with it; deleted here once
                // its result is read, not when it closes.
                dialog->setParent(self, dialog->windowFlags());
                dialog->setAttribute(Qt::WA_DeleteOnClose, false);
                dialog->setWindowTitle(QCoreApplication::translate("QObject", "Operator settings"));
                dialog->setModal(true);
                if (logoutIfRejected)
                    connect(dialog.data(), &QDialog::rejected, self.data(), &MainWindowZazure::doLogout);
                const int result = ModalSeam::exec(dialog);
                // The session may have ended while the dialog was open; the
                // dialog went with the window.
                if (!self)
                    return;
                if (result == QDialog::Accepted && self->m_adminPreferenceCache) {
                    self->setLoggedInName(self->m_adminPreferenceCache->getName());
                    emit self->loggedInNameChanged(self->m_adminPreferenceCache->getName());
                }
                delete dialog.data();
            }),
        parameters);
}

void MainWindowZazure::setLanguage(QLocale::Language language) {
    if (!m_currentLanguage)
        return;
    const QLocale::Language previous = *m_currentLanguage;
    *m_currentLanguage = language;
    if (previous == language)
        return;
    const auto translators =
        zazure::common::Localizer::getTranslatorsForLanguage(QLocale(language, QLocale::AnyCountry));
    const QString title = zazure::common::Localizer::tran(QStringLiteral("Language changed"), "MainWindow", translators);
    const QString text = zazure::common::Localizer::tran(
        QStringLiteral("Please log out and log in again to change language."), "MainWindow", translators);
    ModalSeam::information(this, title, text);
}

void MainWindowZazure::refreshStylesheetsStart() {
    m_savedWindowTitle = windowTitle();
    setWindowTitle(m_savedWindowTitle + QStringLiteral(" - Refreshing"));
}

void MainWindowZazure::refreshStylesheetsEnd() { setWindowTitle(m_savedWindowTitle); }

bool MainWindowZazure::requestsUploadInstead(std::type_index type) const {
    if (!(QGuiApplication::keyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
        return false;
    return type == std::type_index(typeid(core::UploadMenu)) ||
           type == std::type_index(typeid(zazure::common::IUploadPage)) ||
           type == std::type_index(typeid(zazure::common::IUploadHistoryPage));
}

void MainWindowZazure::initUpload() {
    if (!m_authContext || !m_uploadService ||
        !m_authContext->hasPrivilege(uploadPrivilege(), zazure::db::AdminPrivilegeAccessLevel(2)))
        return;
    auto task = m_uploadService->initUpload({}, m_authContext->getCallerContext(), nullptr);
    if (!task)
        return;
    QPointer<MainWindowZazure> self(this);
    task->onFinished([self](std::shared_ptr<tovk::common::AsyncTask>) {
        if (self)
            ModalSeam::information(self, trMain("Upload requested"),
                                   trMain("The pending changes will be uploaded to controllers soon."));
    }, true);
    task->onFailed([self](std::shared_ptr<tovk::common::AsyncTask> failed) {
        if (!self)
            return;
        const auto error = zazure::common::APIException::extractFromExceptionPtr(failed->getStoredException());
        if (error) {
            qWarning().noquote() << "Upload request failed:" << error->second;
            if (error->first == zazure::common::APIException::ResourceNotAvailable)
                return;
        } else {
            qWarning() << "Unknown error occurred while completing an upload request.";
        }
        ModalSeam::warning(self, trMain("Unable to request an upload"),
                           trMain("Unable to request an upload right now. Please try again later."));
    }, true);
    task->runUnmanaged();
}

} // namespace zazure::client
