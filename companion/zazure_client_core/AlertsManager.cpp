#include "zazure_client_core/IAlertsManager.h"

namespace zazure::client::core {

AlertsManager::~AlertsManager() = default;

void AlertsManager::start() { m_started = true; }

void AlertsManager::stop() { m_started = false; }

void AlertsManager::beforeSessionExit() {
    m_started = false;
    m_alerts.clear();
}

QList<QVariant> AlertsManager::getCurrentAlerts() const { return m_alerts; }

} // namespace zazure::client::core
