#include "app/ChangePasswordDialog.h"

#include "async/AsyncFunction.h"
#include "ui_ChangePasswordDialog.h"
#include "zazure_client_core/IAdminPreferenceCache.h"
#include "zazure_client_core/IAuthContext.h"
#include "zazure_client_core/IClientHookRegistry.h"
#include "zazure_client_core/InjectorHelper.h"
#include "zazure_client_core/IMainWindow.h"
#include "zazure_common/AppConfig.h"
#include "zazure_common/RemoteExceptions.h"
#include "zazure_common/services/IAuthenticationService.h"
#include "zazure_widgets/ModalSeam.h"

#include <QCryptographicHash>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtDebug>

namespace zazure::client {

namespace {

QString trDialog(const char* text) {
    return QCoreApplication::translate("zazure::client::ChangePasswordDialog", text);
}

bool fullyMatches(const QString& pattern, const QString& text) {
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch();
}

const char* const kEmailPattern = "[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}";
const char* const kNamePattern = ".{2,50}";
const char* const kPasswordPattern = ".{5,50}";

void setErrorStyle(QWidget* field, bool error) {
    field->setProperty("validation-error", error);
    field->setStyleSheet(error ? QStringLiteral("border: 1px solid rgb(255, 0, 0);") : QString());
}

// A session service for the dialog the UI factory builds; null (and a
// warning) outside a session.
template <class T> std::shared_ptr<T> sessionService() {
    try {
        return InjectorHelper::getInstance()->inject<T>();
    } catch (const std::exception& error) {
        qWarning().noquote() << "The operator settings lack a session service:" << error.what();
        return nullptr;
    }
}

core::IMainWindow* sessionWindow() {
    const auto hooks = sessionService<core::IClientHookRegistry>();
    return hooks ? hooks->getMainWindow() : nullptr;
}

} // namespace

ChangePasswordDialog::ChangePasswordDialog(
    std::shared_ptr<zazure::common::IAuthenticationService> authenticationService_,
    const QMap<QString, QVariant>& parameters)
    : ChangePasswordDialog(std::move(authenticationService_), sessionService<core::IAuthContext>(),
                           sessionService<core::IAdminPreferenceCache>(), sessionWindow(), parameters,
                           nullptr) {}

ChangePasswordDialog::ChangePasswordDialog(
    std::shared_ptr<zazure::common::IAuthenticationService> authenticationService_,
    std::shared_ptr<core::IAuthContext> authContext_,
    std::shared_ptr<core::IAdminPreferenceCache> preferences_, core::IMainWindow* mainWindow_,
    const QVariantMap& parameters, QWidget* parent)
    : QDialog(parent), ui(new Ui_ChangePasswordDialog),
      authenticationService(std::move(authenticationService_)), authContext(std::move(authContext_)),
      preferences(std::move(preferences_)), mainWindow(mainWindow_) {
    ui->setupUi(this);
    oldPassword = parameters.value(QStringLiteral("OldPassword")).toString();
    emailStart = parameters.value(QStringLiteral("EmailStart")).toBool();
    mustChangePassword = parameters.value(QStringLiteral("MustChangePassword")).toBool();
    if (preferences && preferences->getLanguage().isEmpty())
        preferences->setLanguage(QStringLiteral("English"));
    initUi();
}

ChangePasswordDialog::~ChangePasswordDialog() { delete ui; }

QString ChangePasswordDialog::passwordDigest(const QString& password) {
    return QString::fromLatin1(
        QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex());
}

void ChangePasswordDialog::initUi() {
    ui->buttonBox->button(QDialogButtonBox::Ok)->setProperty("highlight", QStringLiteral("default"));
    const QList<QWidget*> headers{ui->fullNameLabel,    ui->confirmPasswordLabel, ui->languageLabel,
                                  ui->newPasswordLabel, ui->oldPasswordLabel,     ui->emailHeader};
    for (QWidget* header : headers)
        header->setProperty("dialog-header", QStringLiteral("h3"));
    for (QWidget* field : {ui->tbxOldPassword, ui->tbxNewPassword, ui->tbxConfirm})
        field->setProperty("type", QStringLiteral("h3"));

    ui->languageComboBox->addItem(QStringLiteral("English"), int(QLocale::English));
    ui->languageComboBox->addItem(QStringLiteral("Magyar"), int(QLocale::Hungarian));
    if (preferences) {
        ui->languageComboBox->setCurrentIndex(
            ui->languageComboBox->findText(preferences->getLanguage(), Qt::MatchExactly | Qt::MatchCaseSensitive));
        ui->fullNameEdit->setText(preferences->getName());
        ui->email->setText(preferences->getEmail());
    }

    ui->validationLabel->hide();
    if (mustChangePassword && ui->tbxNewPassword->text().isEmpty())
        refuse(trDialog("You must change your password."), {ui->tbxNewPassword});

    // The password typed at login is not asked for again.
    if (!emailStart && !oldPassword.isEmpty()) {
        ui->tbxOldPassword->setText(oldPassword);
        ui->tbxOldPassword->setEnabled(false);
    }
    // The first focus once the dialog is up.
    QTimer::singleShot(0, this, [this] {
        if (emailStart)
            ui->email->setFocus(Qt::OtherFocusReason);
        else if (oldPassword.isEmpty())
            ui->fullNameEdit->setFocus(Qt::OtherFocusReason);
        else
            ui->tbxNewPassword->setFocus(Qt::OtherFocusReason);
    });
}

void ChangePasswordDialog::refuse(const QString& message, std::initializer_list<QWidget*> fields) {
    ui->validationLabel->setText(message);
    ui->validationLabel->show();
    for (QWidget* field : fields)
        setErrorStyle(field, true);
}

bool ChangePasswordDialog::accepting() {
    for (QWidget* field : {ui->tbxOldPassword, ui->tbxNewPassword, ui->tbxConfirm, ui->email, ui->fullNameEdit})
        setErrorStyle(field, false);
    ui->validationLabel->hide();

    const QString newPassword = ui->tbxNewPassword->text();
    if (mustChangePassword && newPassword.isEmpty()) {
        refuse(trDialog("You must change your password."), {ui->tbxNewPassword});
        return false;
    }
    if (!newPassword.isEmpty()) {
        if (!fullyMatches(QString::fromLatin1(kPasswordPattern), newPassword)) {
            refuse(trDialog("Password must be 5-50 characters long."), {ui->tbxNewPassword});
            return false;
        }
        if (ui->tbxConfirm->text() != newPassword) {
            refuse(trDialog("The password and its confirmation must be the same."),
                   {ui->tbxNewPassword, ui->tbxConfirm});
            return false;
        }
        if (ui->tbxOldPassword->text() == newPassword) {
            refuse(trDialog("A previous password cannot be used as new password"),
                   {ui->tbxNewPassword, ui->tbxOldPassword, ui->tbxConfirm});
            return false;
        }
    }
    if (zazure::common::AppConfig::ProductEdition == 1 &&
        !fullyMatches(QString::fromLatin1(kEmailPattern), ui->email->text())) {
        refuse(trDialog("The e-mail address must look like name@example.com."), {ui->email});
        return false;
    }
    if (!fullyMatches(QString::fromLatin1(kNamePattern), ui->fullNameEdit->text())) {
        refuse(trDialog("Full name must be a name between 2 and 50 characters."), {ui->fullNameEdit});
        return false;
    }
    return true;
}

void ChangePasswordDialog::accept() {
    if (property("modalSeamBusy").toBool() || !accepting())
        return;
    auto check = authenticationService
                     ? authenticationService->checkAdminEmailDuplication(
                           authContext ? authContext->getCallerContext() : zazure::common::CallerContext{},
                           ui->email->text())
                     : nullptr;
    if (!check) {
        persist();
        return;
    }
    // The address must not belong to another operator; the server knows.
    setBusy(true);
    QPointer<ChangePasswordDialog> self(this);
    check->onEnded([self](std::shared_ptr<tovk::common::AsyncTask> ended, bool success) {
        if (!self)
            return;
        self->setBusy(false);
        if (success) {
            self->persist();
            return;
        }
        // Only the server's refusal says the address is taken; a call that got
        // no answer says so, and nothing is saved.
        const QString reason = transportFailure(ended->getStoredException());
        if (reason.isEmpty()) {
            self->refuse(trDialog("Another operator already has this email address."),
                         {self->ui->email});
            return;
        }
        qWarning().noquote() << "The e-mail address could not be checked:" << reason;
        self->refuse(tr("The e-mail address could not be checked.") + QLatin1Char(' ') + reason, {});
    }, true);
    check->runUnmanaged();
}

// Why a call got no verdict from the server, as a sentence; empty when the
// server did answer (with an API error: its verdict).
QString ChangePasswordDialog::transportFailure(std::exception_ptr failure) {
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const zazure::common::APIException&) {
        return QString();
    } catch (const zazure::common::RemoteException& e) {
        if (e.getType() == QLatin1String("NetworkException"))
            return tr("The server cannot be reached.");
        return tr("The server failed to answer the request (%1).").arg(e.getMessage());
    } catch (...) {
    }
    return tr("The request failed.");
}

void ChangePasswordDialog::setBusy(bool busy) {
    // The modal seam waits while a save is under way.
    setProperty("modalSeamBusy", busy);
    ui->buttonBox->setEnabled(!busy);
}

void ChangePasswordDialog::persist() {
    const QVariant language = ui->languageComboBox->currentData();
    if (mainWindow && language.isValid())
        mainWindow->setLanguage(QLocale::Language(language.toInt()));
    if (preferences) {
        preferences->setName(ui->fullNameEdit->text());
        preferences->setEmail(ui->email->text());
        preferences->setLanguage(ui->languageComboBox->currentText());
    }
    // The name and address go to the server too, or the next login would
    // not know them.
    const zazure::common::CallerContext context =
        authContext ? authContext->getCallerContext() : zazure::common::CallerContext{};
    auto save = authenticationService ? authenticationService->setAdminData(context, ui->fullNameEdit->text(),
                                                                            std::experimental::nullopt,
                                                                            ui->email->text())
                                      : nullptr;
    if (!save) {
        changePasswordOnServer();
        return;
    }
    runStep(save, &ChangePasswordDialog::changePasswordOnServer,
            trDialog("The operator settings could not be saved."), ui->email);
}

void ChangePasswordDialog::changePasswordOnServer() {
    const QString newPassword = ui->tbxNewPassword->text();
    if (newPassword.isEmpty()) {
        QDialog::accept();
        return;
    }
    auto task = authenticationService
                    ? authenticationService->changePassword(authContext ? authContext->getLoggedInUser() : QString(),
                                                            passwordDigest(ui->tbxOldPassword->text()),
                                                            passwordDigest(newPassword))
                    : nullptr;
    if (!task) {
        refuse(trDialog("The password could not be changed."), {ui->tbxNewPassword});
        return;
    }
    runStep(task, &ChangePasswordDialog::passwordChanged, trDialog("The password could not be changed."),
            ui->tbxOldPassword);
}

void ChangePasswordDialog::passwordChanged() {
    QWidget* over = mainWindow ? mainWindow->widget() : parentWidget();
    ModalSeam::information(over, trDialog("Password changed"), trDialog("Your password is successfully changed."));
    QDialog::accept();
}

void ChangePasswordDialog::runStep(std::shared_ptr<tovk::common::AsyncTask> task, void (ChangePasswordDialog::*next)(),
                                   const QString& failure, QWidget* field) {
    setBusy(true);
    QPointer<ChangePasswordDialog> self(this);
    task->onEnded([self, next, failure, field](std::shared_ptr<tovk::common::AsyncTask> ended,
                                               bool success) {
        if (!self)
            return;
        self->setBusy(false);
        if (success) {
            (self.data()->*next)();
            return;
        }
        // The server's reason stays out of the log: it may quote the request.
        qWarning() << "Saving the operator settings failed.";
        // The dialog stays open for another try; a call that got no answer
        // says why.
        const QString reason = transportFailure(ended->getStoredException());
        self->refuse(reason.isEmpty() ? failure : failure + QLatin1Char(' ') + reason, {field});
    }, true);
    task->runUnmanaged();
}

} // namespace zazure::client
