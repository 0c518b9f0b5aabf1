#include "zazure_client_core/IAlertsManager.h"

#include "records/EventProjection.h"

#include <algorithm>

namespace zazure::client::core {

namespace {
// Alerts may be reported from the push threads: queued deliveries need the types.
[[maybe_unused]] const int alertTypeId = qRegisterMetaType<IAlertsManager::Alert>();
[[maybe_unused]] const int managerTypeId = qRegisterMetaType<std::shared_ptr<IAlertsManager>>();
} // namespace

int IAlertsManager::doorIdOf(const Alert& alert) { return alert && alert->doorId ? *alert->doorId : 0; }

AlertsManager::~AlertsManager() = default;

void AlertsManager::start() { m_started = true; }

void AlertsManager::stop() { m_started = false; }

void AlertsManager::beforeSessionExit() {
    m_started = false;
    m_alerts.clear();
}

void AlertsManager::addAlert(const Alert& alert) {
    if (!alert)
        return;
    const bool held = std::any_of(m_alerts.cbegin(), m_alerts.cend(),
                                  [&alert](const Alert& a) { return a->id == alert->id; });
    if (held)
        return;
    m_alerts.append(alert);
    emit alertAdded(alert);
}

bool AlertsManager::dismissAlert(int eventId) {
    for (int i = 0; i < m_alerts.size(); ++i) {
        if (m_alerts.at(i)->id != eventId)
            continue;
        // Removed first, so that listeners counting alerts see the new count.
        const Alert alert = m_alerts.takeAt(i);
        emit alertDismissed(alert);
        return true;
    }
    return false;
}

} // namespace zazure::client::core
