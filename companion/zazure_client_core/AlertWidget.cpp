#include "zazure_client_core/AlertWidget.h"

#include "zazure_client_core/IAlertsManager.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>

namespace zazure::client {

namespace {
constexpr int kMargin = 12;
}

AlertWidget::AlertWidget(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("AlertWidget"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("alertCountLabel"));
    layout->addWidget(m_label);
    refresh();
}

AlertWidget::~AlertWidget() = default;

void AlertWidget::setAlertsManager(std::shared_ptr<core::IAlertsManager> manager) {
    if (m_manager)
        disconnect(m_manager.get(), nullptr, this, nullptr);
    m_manager = std::move(manager);
    if (m_manager) {
        connect(m_manager.get(), &core::IAlertsManager::alertAdded, this, [this] { refresh(); });
        connect(m_manager.get(), &core::IAlertsManager::alertDismissed, this, [this] { refresh(); });
    }
    refresh();
}

void AlertWidget::refresh() {
    m_count = m_manager ? m_manager->getAlertCount() : 0;
    m_label->setText(QCoreApplication::translate("zazure::client::AlertWidget", "Alerts: %1").arg(m_count));
    setVisible(m_count > 0);
    raise();
}

void AlertWidget::onMainWindowResized(QRect geometry) {
    adjustSize();
    // Placed in the parent's coordinates: the top right corner of the window.
    move(qMax(0, geometry.width() - width() - kMargin), kMargin);
    raise();
}

} // namespace zazure::client
