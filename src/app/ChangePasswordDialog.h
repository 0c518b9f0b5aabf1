#pragma once

// The operator settings dialog: the logged-in operator's full name, e-mail
// address, UI language and password.

#include "zazure_client_core/ChangePasswordDialogInterface.h"

#include <QDialog>
#include <QVariantMap>

#include <exception>
#include <memory>

namespace tovk::common {
class AsyncTask;
}

namespace zazure::common {
class IAuthenticationService;
}

namespace zazure::client {

class Ui_ChangePasswordDialog;

namespace core {
class IAdminPreferenceCache;
class IAuthContext;
class IMainWindow;
} // namespace core

class ChangePasswordDialog : public QDialog, public zazure::common::IChangePasswordDialog {
    Q_OBJECT

public:
    // As the UI factory builds it: the session's services and window come
    // from the injector.
    ChangePasswordDialog(std::shared_ptr<zazure::common::IAuthenticationService> authenticationService,
                         const QMap<QString, QVariant>& parameters);
    // The parameters: "OldPassword" (text), "EmailStart" and
    // "MustChangePassword" (bool); a missing key keeps the default.
    ChangePasswordDialog(std::shared_ptr<zazure::common::IAuthenticationService> authenticationService,
                         std::shared_ptr<core::IAuthContext> authContext,
                         std::shared_ptr<core::IAdminPreferenceCache> preferences,
                         core::IMainWindow* mainWindow, const QVariantMap& parameters,
                         QWidget* parent = nullptr);
    ~ChangePasswordDialog() override;

    QDialog* dialog() override { return this; }
    std::type_index getDialogType() const override {
        return std::type_index(typeid(zazure::common::IChangePasswordDialog));
    }

    Ui_ChangePasswordDialog* form() const { return ui; }
    // The password sent to the server: the MD5 digest of the UTF-8 text.
    static QString passwordDigest(const QString& password);

public slots:
    void accept() override;

private:
    void initUi();
    // The checks before saving; a refusal shows its message.
    bool accepting();
    void refuse(const QString& message, std::initializer_list<QWidget*> fields);
    void persist();
    void changePasswordOnServer();
    void passwordChanged();
    // Runs one saving step; next follows its success, a failure keeps the
    // dialog open with the message.
    void runStep(std::shared_ptr<tovk::common::AsyncTask> task, void (ChangePasswordDialog::*next)(),
                 const QString& failure, QWidget* field);
    void setBusy(bool busy);
    static QString transportFailure(std::exception_ptr failure);

    Ui_ChangePasswordDialog* ui = nullptr;
    std::shared_ptr<zazure::common::IAuthenticationService> authenticationService;
    std::shared_ptr<core::IAuthContext> authContext;
    std::shared_ptr<core::IAdminPreferenceCache> preferences;
    core::IMainWindow* mainWindow = nullptr;
    QString oldPassword;
    bool emailStart = false;
    bool mustChangePassword = false;
};

} // namespace zazure::client
