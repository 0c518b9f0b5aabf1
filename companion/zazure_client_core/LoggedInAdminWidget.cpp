#include "zazure_client_core/LoggedInAdminWidget.h"

#include "zazure_client_core/IAuthContext.h"

#include <QBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace zazure::client::core {

bool LoggedInAdminWidget::SHOW_COMPANY_BUTTON = false;

LoggedInAdminWidget::LoggedInAdminWidget(Qt::Orientation orientation, std::shared_ptr<IAuthContext> authContext,
                                         QWidget* parent)
    : QFrame(parent), m_authContext(std::move(authContext)), m_name(new QLabel(this)),
      m_companyName(new QLabel(this)), m_preferences(new QToolButton(this)),
      m_companyButton(new QToolButton(this)), m_logout(new QToolButton(this)) {
    setObjectName(QStringLiteral("loggedInAdminWidget"));
    m_name->setObjectName(QStringLiteral("adminNameLabel"));
    m_companyName->setObjectName(QStringLiteral("adminCompanyLabel"));
    m_name->setWordWrap(true);
    m_companyName->setWordWrap(true);

    const auto setUp = [](QToolButton* button, const QString& name, const QString& icon, const QString& tip) {
        button->setObjectName(name);
        button->setIcon(QIcon(icon));
        button->setIconSize(QSize(18, 18));
        button->setToolTip(tip);
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
    };
    setUp(m_preferences, QStringLiteral("adminPreferencesButton"), QStringLiteral(":/images/panel/operator.png"),
          tr("Operator settings"));
    setUp(m_companyButton, QStringLiteral("changeCompanyButton"), QStringLiteral(":/images/panel/company.png"),
          tr("Change company"));
    setUp(m_logout, QStringLiteral("logoutButton"), QStringLiteral(":/images/panel/logout.png"), tr("Log out"));
    m_companyButton->setVisible(SHOW_COMPANY_BUTTON);

    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    names->addWidget(m_name);
    names->addWidget(m_companyName);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    buttons->addWidget(m_preferences);
    buttons->addWidget(m_companyButton);
    buttons->addWidget(m_logout);
    QBoxLayout* layout = orientation == Qt::Vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(this))
                                                     : static_cast<QBoxLayout*>(new QHBoxLayout(this));
    layout->setContentsMargins(16, 4, 8, 4);
    layout->setSpacing(4);
    layout->addLayout(names);
    if (orientation == Qt::Vertical)
        buttons->addStretch();
    layout->addLayout(buttons);

    if (m_authContext) {
        const QString fullName = m_authContext->getFullName();
        m_name->setText(fullName.isEmpty() ? m_authContext->getLoggedInUser() : fullName);
        m_companyName->setText(m_authContext->getCompanyName());
    }
    m_companyName->setVisible(!m_companyName->text().isEmpty());

    connect(m_preferences, &QToolButton::clicked, this, &LoggedInAdminWidget::adminPreferencesRequested);
    connect(m_companyButton, &QToolButton::clicked, this, &LoggedInAdminWidget::changeCompanyRequested);
    connect(m_logout, &QToolButton::clicked, this, &LoggedInAdminWidget::logoutRequested);
}

LoggedInAdminWidget::~LoggedInAdminWidget() = default;

void LoggedInAdminWidget::setAdminDisplayname(const QString& name) { m_name->setText(name); }

QString LoggedInAdminWidget::adminDisplayname() const { return m_name->text(); }

} // namespace zazure::client::core
