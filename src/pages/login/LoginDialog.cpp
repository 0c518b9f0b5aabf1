#include "pages/login/LoginDialog.h"

#include "ui_LoginDialog.h"

#include "pages/login/LoginDialogBase.inl"

#include "zazure_client_core/IClientHookRegistry.h"

#include <QLineEdit>
#include <QSizePolicy>
#include <QValidator>

namespace zazure::client {

namespace {

// A port is a number from 1 to 65535: nothing else can be typed, and a
// number above it is refused at the key that makes it one.
class PortValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override {
        if (input.isEmpty())
            return Intermediate;
        if (input.size() > 5)
            return Invalid;
        for (const QChar c : input)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return Invalid;
        const int value = input.toInt();
        if (value > 65535)
            return Invalid;
        return value == 0 ? Intermediate : Acceptable;
    }
};

} // namespace

template class LoginDialogBase<Ui::LoginDialog>;

LoginDialog::LoginDialog(QLocale::Language* language, std::function<void(QLocale::Language)> setter)
    : LoginDialogBase<Ui::LoginDialog>(language, std::move(setter)) {
    construct();
}

LoginDialog::LoginDialog(QLocale::Language* language, std::function<void(QLocale::Language)> setter,
                         Services services)
    : LoginDialogBase<Ui::LoginDialog>(language, std::move(setter), std::move(services)) {
    construct();
}

LoginDialog::~LoginDialog() = default;

void LoginDialog::construct() {
    initUi();
    connect(ui->btnForgotPass, &QPushButton::clicked, this, &LoginDialog::on_btnForgotPass_clicked);
    if (auto registry = getHookRegistry())
        registry->setLoginDialog(this);
    setZazureLoginEnabled(true);
    setOIDCLoginEnabled(false);
    connect(ui->btnlogout, &QPushButton::clicked, this, &AbstractLoginDialog::logoutRequested);
    connect(ui->selectCompanyButton, &QPushButton::clicked, this, &LoginDialog::onCompanyChosen);

    ui->btnDownloadClientInstaller->hide();
    ui->btnDownloadClientInstaller->setProperty("type", "link");
    ui->btnDownloadClientInstaller->setProperty("errorLabel", "true");
    ui->btnDownloadClientInstaller->setProperty("bg", "dark");
    ui->btnDownloadClientInstaller_2->hide();
    ui->btnDownloadClientInstaller_2->setProperty("type", "link");
    ui->btnDownloadClientInstaller_2->setProperty("errorLabel", "true");
    for (QPushButton* button : downloadClientButtons())
        connect(button, &QPushButton::clicked, this, &LoginDialog::downloadClientInstallerVersion);
}

void LoginDialog::initUi() {
    ui->setupUi(this);
    qDebug() << "AbstractLoginDialog::initUi";
    const bool server = zazure::common::AppConfig::ProductEdition == 1;
    ui->page1->setObjectName(QStringLiteral("loginDialog"));
    ui->page2->setObjectName(QStringLiteral("dbChangeDialog"));
    ui->btnForgotPass->setCursor(Qt::PointingHandCursor);
    setWindowFlags(Qt::WindowCloseButtonHint);
    applyEditionTexts();
    ui->connectionOkLabel->hide();
    refreshCopyright();
    populateLanguageButtons();

    ui->emailLabel->hide();
    ui->tfEmail->hide();
    ui->passAgainLabel->hide();
    ui->tfPassAgain->hide();
    ui->tokenLabel->hide();
    ui->tfToken->hide();
    ui->resetPasswordLoginFrame->hide();
    ui->changePasswordLoginFrame->hide();
    ui->errorLabel->setProperty("bg", "dark");

    connect(ui->connectButton, &QPushButton::clicked, this, &LoginDialog::onBackButtonPressed);
    connect(ui->connectToServerButton, &QPushButton::clicked, this, &LoginDialog::onBackButtonPressed);
    connect(ui->changeButton, &QPushButton::clicked, this, &LoginDialog::onChangeDatabaseButtonClicked);
    connect(ui->btnLogIn, &QPushButton::clicked, this, &LoginDialog::onLogInButtonClicked);
    connect(ui->testConnectionButton, &QPushButton::clicked, this, [this] { testConnection(); });
    connect(ui->serverTestButton, &QPushButton::clicked, this, [this] { testConnection(); });
    connect(ui->recentDatabasesList, &QListWidget::itemSelectionChanged, this,
            &LoginDialog::recentListSelectionHandler);
    connect(ui->recentDatabasesList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        item->setSelected(true);
        onBackButtonPressed();
    });

    for (QLineEdit* edit : {ui->serverPortEdit, ui->serverSignalingPortEdit})
        edit->setValidator(new PortValidator(edit));

    QSizePolicy policy = ui->connectionTestResult->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    ui->connectionTestResult->setSizePolicy(policy);
    ui->connectionTestResult->hide();

    reloadRecentDatabases();
    if (server) {
        ui->changeDbTypeLabel->hide();
        ui->radioButtonsFrame->hide();
        ui->stackedWidget->setCurrentIndex(0);
        initServerMode(1);
    } else {
        ui->sqliteRadioButton->click();
        ui->btnForgotPass->hide();
    }
    ui->tfUserName->setFocus();
    updateConnectionName();
    if (!server) {
        ui->dbConnDetails->hide();
        ui->stackedWidget_2->hide();
        ui->changeDbTypeLabel->hide();
        ui->radioButtonsFrame->hide();
        initWizard();
    }
}

void LoginDialog::initWizard() { AbstractLoginDialog::initWizard(); }

QStackedWidget* LoginDialog::companyStackedWidget() { return ui->stackedWidget_3; }
QComboBox* LoginDialog::companyComboBox() { return ui->companyComboBox; }
QPushButton* LoginDialog::companySelectedButton() { return ui->selectCompanyButton; }

QList<QPushButton*> LoginDialog::downloadClientButtons() {
    return {ui->btnDownloadClientInstaller, ui->btnDownloadClientInstaller_2};
}

void LoginDialog::setZazureLoginEnabled(bool enabled) {
    ui->tfUserName->setVisible(enabled);
    ui->tfPassword->setVisible(enabled);
    ui->usernameLabel->setVisible(enabled);
    ui->passwordLabel->setVisible(enabled);
    ui->btnLogIn->setVisible(enabled);
    // The password-reset flow is not part of this build: its button stays
    // hidden rather than doing nothing.
    ui->btnForgotPass->setVisible(false);
}

void LoginDialog::setOIDCLoginEnabled(bool enabled) {
    ui->horizontalFrame->setVisible(enabled);
}

void LoginDialog::on_btnForgotPass_clicked() {}

} // namespace zazure::client
