#pragma once

// Member definitions of LoginDialogBase; include after the generated form.

#include "pages/login/LoginDialogBase.h"

#include "zazure_common/AppConfig.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include <stdexcept>

namespace zazure::client {

template <class Form>
LoginDialogBase<Form>::LoginDialogBase(QLocale::Language* language,
                                       std::function<void(QLocale::Language)> setter)
    : AbstractLoginDialog(language, std::move(setter)), ui(new Form) {}

template <class Form>
LoginDialogBase<Form>::LoginDialogBase(QLocale::Language* language,
                                       std::function<void(QLocale::Language)> setter,
                                       Services services)
    : AbstractLoginDialog(language, std::move(setter), std::move(services)), ui(new Form) {}

template <class Form> LoginDialogBase<Form>::~LoginDialogBase() { delete ui; }

template <class Form> void LoginDialogBase<Form>::setLanguage(int language) {
    if (currentLanguage)
        *currentLanguage = static_cast<QLocale::Language>(language);
    ui->retranslateUi(this);
    applyEditionTexts();
    const int entry = ui->connectionTypeComboBox->currentIndex();
    initServerMode(entry < 0 ? 1 : entry);
    refreshCopyright();
    updateConnectionName();
}

template <class Form> QLayout* LoginDialogBase<Form>::wizardHolderLayout() { return ui->verticalLayout_3; }
template <class Form> QStackedWidget* LoginDialogBase<Form>::stackedWidget() { return ui->stackedWidget; }
template <class Form> QStackedWidget* LoginDialogBase<Form>::serverStackedWidget() { return ui->stackedWidget_2; }
template <class Form> QListWidget* LoginDialogBase<Form>::recentDatabasesList() { return ui->recentDatabasesList; }
template <class Form> QLabel* LoginDialogBase<Form>::errorLabel() { return ui->errorLabel; }
template <class Form> QLabel* LoginDialogBase<Form>::connectionTestResultLabel() { return ui->connectionTestResult; }
template <class Form> QLabel* LoginDialogBase<Form>::connectionOkLabel() { return ui->connectionOkLabel; }
template <class Form> QLabel* LoginDialogBase<Form>::connectionName() { return ui->connectionName; }
template <class Form> QLineEdit* LoginDialogBase<Form>::userNameEdit() { return ui->tfUserName; }
template <class Form> QLineEdit* LoginDialogBase<Form>::passwordEdit() { return ui->tfPassword; }
template <class Form> QLineEdit* LoginDialogBase<Form>::serverNameEdit() { return ui->serverNameEdit; }
template <class Form> QLineEdit* LoginDialogBase<Form>::serverUrlEdit() { return ui->serverUrlEdit; }
template <class Form> QLineEdit* LoginDialogBase<Form>::serverPortEdit() { return ui->serverPortEdit; }
template <class Form> QLineEdit* LoginDialogBase<Form>::serverSignalingPortEdit() { return ui->serverSignalingPortEdit; }
template <class Form> QLineEdit* LoginDialogBase<Form>::pgHostEdit() { return ui->pgHostEdit; }
template <class Form> QLineEdit* LoginDialogBase<Form>::pgDatabaseEdit() { return ui->pgDatabaseEdit; }
template <class Form> QLineEdit* LoginDialogBase<Form>::pgUsernameEdit() { return ui->pgUsernameEdit; }
template <class Form> QLineEdit* LoginDialogBase<Form>::pgPasswordEdit() { return ui->pgPasswordEdit; }
template <class Form> QComboBox* LoginDialogBase<Form>::connectionTypeComboBox() { return ui->connectionTypeComboBox; }
template <class Form> QRadioButton* LoginDialogBase<Form>::pgsqlRadioButton() { return ui->pgsqlRadioButton; }
template <class Form> QRadioButton* LoginDialogBase<Form>::sqliteRadioButton() { return ui->sqliteRadioButton; }
template <class Form> QPushButton* LoginDialogBase<Form>::changeButton() { return ui->changeButton; }

template <class Form> QString LoginDialogBase<Form>::getCopyrightText() {
    return QStringLiteral("\u00A9 2014-%1 ").arg(QDate::currentDate().year()) +
           zazure::common::AppConfig::getProductEditionString() + QLatin1Char(' ') +
           QCoreApplication::translate("LoginDialog", "version") + QLatin1Char(' ') +
           (hasVersionText ? versionText : zazure::common::AppConfig::VersionNumber);
}

template <class Form> void LoginDialogBase<Form>::setVersionNumber(QString version) {
    versionText = version;
    hasVersionText = true;
    refreshCopyright();
}

template <class Form> void LoginDialogBase<Form>::populateLanguageButtons() {
    if (!currentLanguage || !languageSetter)
        throw std::runtime_error("No language manager!");
}

template <class Form> void LoginDialogBase<Form>::onReturnKeyPressed() {
    if (ui->stackedWidget_3->currentIndex() == 1)
        onCompanyChosen();
    else
        onLogInButtonClicked();
}

template <class Form> void LoginDialogBase<Form>::refreshCopyright() {
    ui->loginLevLabel->setText(getCopyrightText());
    ui->dbchangeLevLabel->setText(ui->loginLevLabel->text());
}

template <class Form> void LoginDialogBase<Form>::applyEditionTexts() {
    const bool server = zazure::common::AppConfig::ProductEdition == 1;
    ui->changeButton->setText(server ? QCoreApplication::translate("LoginDialog", "Change server")
                                     : QCoreApplication::translate("LoginDialog", "Change database"));
    ui->recentlyUsedLabel->setText(
        server ? QCoreApplication::translate("LoginDialog", "Recently used servers")
               : QCoreApplication::translate("LoginDialog", "Recently used databases"));
}

} // namespace zazure::client
