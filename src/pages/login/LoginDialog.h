#pragma once

// The login dialog the application shows: the generated form with its
// set-up and wiring.

#include "pages/login/LoginDialogBase.h"

#include <QList>

namespace zazure::client {

namespace Ui {
class LoginDialog;
} // namespace Ui

class LoginDialog : public LoginDialogBase<Ui::LoginDialog> {
    Q_OBJECT

public:
    LoginDialog(QLocale::Language* language, std::function<void(QLocale::Language)> setter);
    // With the services given instead of injected (tests, tools).
    LoginDialog(QLocale::Language* language, std::function<void(QLocale::Language)> setter,
                Services services);
    ~LoginDialog() override;

    void initWizard() override;
    QStackedWidget* companyStackedWidget() override;
    QComboBox* companyComboBox() override;
    QPushButton* companySelectedButton() override;
    QList<QPushButton*> downloadClientButtons() override;
    void setZazureLoginEnabled(bool enabled) override;
    void setOIDCLoginEnabled(bool enabled) override;

protected slots:
    void on_btnForgotPass_clicked();

private:
    void construct();
    void initUi();
};

} // namespace zazure::client
