#pragma once

#include <QFrame>

#include <memory>

class QLabel;
class QToolButton;

namespace zazure::client::core {

class IAuthContext;

// The main window's corner showing the logged-in operator, with the way to
// the operator's settings, to another company and out of the session. The
// session entry tells it whether a change of company is worth offering.
class LoggedInAdminWidget : public QFrame {
    Q_OBJECT

public:
    LoggedInAdminWidget(Qt::Orientation orientation, std::shared_ptr<IAuthContext> authContext,
                        QWidget* parent = nullptr);
    ~LoggedInAdminWidget() override;

    void setAdminDisplayname(const QString& name);
    QString adminDisplayname() const;
    QToolButton* preferencesButton() const { return m_preferences; }
    QToolButton* companyButton() const { return m_companyButton; }
    QToolButton* logoutButton() const { return m_logout; }

    // True when the operator may enter more than one company.
    static bool SHOW_COMPANY_BUTTON;

signals:
    void logoutRequested();
    void changeCompanyRequested();
    void adminPreferencesRequested();

private:
    std::shared_ptr<IAuthContext> m_authContext;
    QLabel* m_name = nullptr;
    QLabel* m_companyName = nullptr;
    QToolButton* m_preferences = nullptr;
    QToolButton* m_companyButton = nullptr;
    QToolButton* m_logout = nullptr;
};

} // namespace zazure::client::core

namespace zazure::client {
using LoggedInAdminWidget = core::LoggedInAdminWidget;
} // namespace zazure::client
