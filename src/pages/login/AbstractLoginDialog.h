#pragma once

// The logic of the login dialog: server choice, connection test, password
// login and company choice. The concrete form reaches it only through the
// widget accessors below; the session lifecycle drives it through its public
// slots and reacts to its signals. The dialog never starts a session itself.

#include "records/LoginRecords.h"
#include "zazure_common/CallerContext.h"
#include "tovk_common/TaskManager.h"
#include "zazure_client_core/ILoginDialog.h"
#include "zazure_common/DatabaseNode.h"

#include <QDialog>
#include <QList>
#include <QLocale>
#include <QPair>
#include <QPointer>
#include <QString>

#include <experimental/optional>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSettings;
class QStackedWidget;

namespace tovk::common {
class AsyncTaskService;
template <class T> class AsyncFunction;
} // namespace tovk::common

namespace zazure::common {
class IAuthenticationService;
} // namespace zazure::common

namespace zazure::client {

namespace core {
class ClientPluginLoader;
class IClientHookRegistry;
} // namespace core

class AbstractLoginDialog : public QDialog,
                            public tovk::common::TaskManager<tovk::common::WaitOnExitEnabledRoot>,
                            public core::ILoginDialog {
    Q_OBJECT

public:
    // (code, message) of a failed connection or login.
    using ConnectionError = QPair<int, QString>;
    // (reachable, error): the outcome of the last connection test or login.
    using ConnectionResult = QPair<bool, std::experimental::optional<ConnectionError>>;

    // User name, password and connection name handed over from the command line.
    struct AutoLoginParams {
        QString username;
        QString password;
        QString connection;

        bool isEmpty() const { return username.isEmpty() && connection.isEmpty(); }
        void clear() {
            username.clear();
            password.clear();
            connection.clear();
        }
    };

    // The services the dialog works with. The two-argument constructor takes
    // them from the injector; tests hand in their own.
    struct Services {
        std::shared_ptr<zazure::common::IAuthenticationService> authenticationService;
        std::shared_ptr<tovk::common::AsyncTaskService> taskService;
        std::shared_ptr<core::ClientPluginLoader> pluginLoader;
        std::shared_ptr<core::IClientHookRegistry> hookRegistry;
    };

    // Settings key of the company chosen last from the list.
    static const QString DEFAULT_COMPANY;

    AbstractLoginDialog(QLocale::Language* currentLanguage,
                        std::function<void(QLocale::Language)> languageSetter);
    AbstractLoginDialog(QLocale::Language* currentLanguage,
                        std::function<void(QLocale::Language)> languageSetter, Services services);
    ~AbstractLoginDialog() override;

    int exec() override;

    // Lets the next close of the window happen; the lifecycle calls it right
    // before it closes the dialog itself.
    void enableClose();
    // The server went away during a session: the connection side will say so.
    void setConnectionLost();
    void enableDatabaseChange();
    void updateConnectionName();

    // Session data the lifecycle reads after companySelected().
    QString getLoggedInUser() const;
    QString getEnteredPassword() const;
    zazure::common::LoginResponse getLoginResponse() const;
    QList<zazure::common::CompanyAndRelatedAdminGroup> getCompanies() const;
    zazure::common::CompanyAndRelatedAdminGroup getSelectedCompany() const;
    zazure::common::DatabaseNode getCurrentConnection() const;
    ConnectionResult getConnectionResult() const;

    // Connection side.
    void initServerMode(int connectionType);
    void testConnection(std::function<void()> onSuccess = [] {});
    std::shared_ptr<tovk::common::AsyncFunction<ConnectionResult>> testSelectedServerConnection();
    QString getConnectionErrorMessage(bool success,
                                      std::experimental::optional<ConnectionError> error);
    void downloadClientInstallerVersion();
    void loadData();
    void reloadRecentDatabases();
    void deleteDatabaseNode(zazure::common::DatabaseNode node);

    // The form's widgets, implemented by the concrete dialog.
    virtual void initWizard();
    virtual void setLanguage(int language) = 0;
    virtual QLayout* wizardHolderLayout() = 0;
    virtual QStackedWidget* stackedWidget() = 0;
    virtual QStackedWidget* serverStackedWidget() = 0;
    virtual QStackedWidget* companyStackedWidget() = 0;
    virtual QListWidget* recentDatabasesList() = 0;
    virtual QComboBox* companyComboBox() = 0;
    virtual QLabel* errorLabel() = 0;
    virtual QLabel* connectionTestResultLabel() = 0;
    virtual QLabel* connectionOkLabel() = 0;
    virtual QLabel* connectionName() = 0;
    virtual QLineEdit* userNameEdit() = 0;
    virtual QLineEdit* passwordEdit() = 0;
    virtual QLineEdit* serverNameEdit() = 0;
    virtual QLineEdit* serverUrlEdit() = 0;
    virtual QLineEdit* serverPortEdit() = 0;
    virtual QLineEdit* serverSignalingPortEdit() = 0;
    virtual QLineEdit* pgHostEdit() = 0;
    virtual QLineEdit* pgDatabaseEdit() = 0;
    virtual QLineEdit* pgUsernameEdit() = 0;
    virtual QLineEdit* pgPasswordEdit() = 0;
    virtual QComboBox* connectionTypeComboBox() = 0;
    virtual QRadioButton* pgsqlRadioButton() = 0;
    virtual QRadioButton* sqliteRadioButton() = 0;
    virtual QPushButton* changeButton() = 0;
    virtual QPushButton* companySelectedButton() = 0;
    virtual QList<QPushButton*> downloadClientButtons() = 0;
    virtual void setZazureLoginEnabled(bool enabled) = 0;
    virtual void setOIDCLoginEnabled(bool enabled) = 0;

signals:
    void databaseSelected();
    void serverSelected();
    void goingToSelectDatabase();
    void goingToSelectServer();
    void loggedIn();
    void companySelected();
    void closeRequested();
    void logoutRequested();

public slots:
    void switchToLoginScreen();
    void switchToDatabaseSelector();
    void switchToServerSelector();
    void switchToCompanySelector();
    // True when the parameters are used up; false when a switch of connection
    // was started and they must be offered again on the next login screen.
    bool handleAutoLogin(zazure::client::AbstractLoginDialog::AutoLoginParams params);

protected slots:
    void doLogin(QString username, QString password);
    void onLoginResponse(zazure::common::LoginResponse response);
    virtual void onReturnKeyPressed() = 0;
    void onLogInButtonClicked();
    void onCompanyChosen();
    void onChangeDatabaseButtonClicked();
    void onBackButtonPressed();
    void recentListSelectionHandler();
    void deleteItem(zazure::common::DatabaseNode item);
    void showInShell(QString path);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    QSettings* clientSettings() const { return settings; }
    std::shared_ptr<core::IClientHookRegistry> getHookRegistry() const { return hookRegistry; }

    QLocale::Language* currentLanguage = nullptr;
    std::function<void(QLocale::Language)> languageSetter;

private:
    struct CertificateNote;

    void onConnectionSelected(zazure::common::DatabaseNode node);
    void showTestResult(const ConnectionResult& result, const std::function<void()>& onSuccess);
    bool serverFormPortsValid();
    void showFailureText(const QString& text);
    void refuseLogin();
    bool offerCertificatePinning(const std::shared_ptr<CertificateNote>& note);
    zazure::common::DatabaseNode nodeFromServerForm() const;
    void sendCompanyChoice(int companyId);
    void warnAboutPlainHttp(const zazure::common::DatabaseNode& node);
    zazure::common::CallerContext callerContext(int companyId) const;
    void applyPinnedCertificate(zazure::common::DatabaseNode& node) const;
    std::shared_ptr<QObject> makeSpinner();

    bool closeAllowed = false;
    zazure::common::LoginResponse loginResponse;
    QList<zazure::common::CompanyAndRelatedAdminGroup> companies;
    zazure::common::CompanyAndRelatedAdminGroup selectedCompany;
    ConnectionResult connectionResult{true, {}};
    std::shared_ptr<zazure::common::IAuthenticationService> authenticationService;
    std::shared_ptr<tovk::common::AsyncTaskService> taskService;
    std::shared_ptr<core::ClientPluginLoader> pluginLoader;
    std::shared_ptr<core::IClientHookRegistry> hookRegistry;
    QList<zazure::common::DatabaseNode> recentConnections;
    zazure::common::DatabaseNode currentConnection;
    QString loggedInUser;
    QString enteredPassword;
    std::function<std::shared_ptr<tovk::common::AsyncFunction<ConnectionResult>>()>
        connectionTester;
    QSettings* settings = nullptr;
    QString serverVersion;
    QString warnedUnknownConnection;
    // The certificate the operator accepted for the server in the form.
    QByteArray formPinnedCertificate;
    QString formPinnedFor;
    std::shared_ptr<CertificateNote> lastCertificateNote;
};

} // namespace zazure::client

Q_DECLARE_METATYPE(zazure::client::AbstractLoginDialog::AutoLoginParams)
