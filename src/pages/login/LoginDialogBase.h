#pragma once

// The login dialog's widget accessors and set-up over a generated form. The
// members are defined in LoginDialogBase.inl, which only the translation unit
// that knows the form includes (and instantiates the template there).

#include "pages/login/AbstractLoginDialog.h"

#include <QMap>

namespace zazure::client {

template <class Form> class LoginDialogBase : public AbstractLoginDialog {
public:
    LoginDialogBase(QLocale::Language* language, std::function<void(QLocale::Language)> setter);
    LoginDialogBase(QLocale::Language* language, std::function<void(QLocale::Language)> setter,
                    Services services);
    ~LoginDialogBase() override;

    void setLanguage(int language) override;
    QLayout* wizardHolderLayout() override;
    QStackedWidget* stackedWidget() override;
    QStackedWidget* serverStackedWidget() override;
    QListWidget* recentDatabasesList() override;
    QLabel* errorLabel() override;
    QLabel* connectionTestResultLabel() override;
    QLabel* connectionOkLabel() override;
    QLabel* connectionName() override;
    QLineEdit* userNameEdit() override;
    QLineEdit* passwordEdit() override;
    QLineEdit* serverNameEdit() override;
    QLineEdit* serverUrlEdit() override;
    QLineEdit* serverPortEdit() override;
    QLineEdit* serverSignalingPortEdit() override;
    QLineEdit* pgHostEdit() override;
    QLineEdit* pgDatabaseEdit() override;
    QLineEdit* pgUsernameEdit() override;
    QLineEdit* pgPasswordEdit() override;
    QComboBox* connectionTypeComboBox() override;
    QRadioButton* pgsqlRadioButton() override;
    QRadioButton* sqliteRadioButton() override;
    QPushButton* changeButton() override;

    virtual QString getCopyrightText();
    void setVersionNumber(QString version) override;

protected:
    // The language flags need the application's language; without it the
    // dialog cannot work.
    virtual void populateLanguageButtons();
    void onReturnKeyPressed() override;
    void refreshCopyright();
    void applyEditionTexts();

    Form* ui;
    QMap<int, QString> languageFlags;
    QString versionText;
    bool hasVersionText = false;
};

} // namespace zazure::client
