#include "app/PatrolNotificationWidget.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace zazure::client {

PatrolNotificationWidget::PatrolNotificationWidget(std::shared_ptr<core::IAuthContext> authContext,
                                                   QWidget* parent)
    : QFrame(parent), m_authContext(std::move(authContext)), m_title(new QLabel(tr("Patrols in progress"), this)),
      m_subtitle(new QLabel(tr("Ongoing patrols"), this)), m_routesLabel(new QLabel(this)) {
    setObjectName(QStringLiteral("patrolNotificationWidget"));
    setCursor(Qt::PointingHandCursor);
    m_title->setObjectName(QStringLiteral("patrolTitle"));
    m_subtitle->setObjectName(QStringLiteral("patrolSubtitle"));
    m_routesLabel->setObjectName(QStringLiteral("patrolRoutes"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 6, 12, 6);
    layout->setSpacing(0);
    layout->addWidget(m_title);
    layout->addWidget(m_subtitle);
    layout->addWidget(m_routesLabel);
    setOngoingRoutes(0);
}

QString PatrolNotificationWidget::routesText() const { return m_routesLabel->text(); }

void PatrolNotificationWidget::setOngoingRoutes(int routes) {
    m_routes = routes;
    m_routesLabel->setText(tr("%1 routes").arg(routes));
    setVisible(routes > 0);
}

void PatrolNotificationWidget::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !rect().contains(event->pos()))
        return;
    emit navigationRequested();
    reload();
}

void PatrolNotificationWidget::reload() { setOngoingRoutes(m_routes); }

} // namespace zazure::client
