// The session features of the main window: the e-mail check and welcome
// message after login, alerts, operator settings, language and info bars.

#include "app/MainWindowZazure.h"

#include "zazure_client_core/IClientHookRegistry.h"

namespace zazure::client {

void MainWindowZazure::checkEmailAddress() {}

void MainWindowZazure::updateHelpButton() {}

void MainWindowZazure::showWelcomeMessageIfWanted() {}

void MainWindowZazure::initAlerts() {}

void MainWindowZazure::loadInfobarPreferences() {}

void MainWindowZazure::runAfterLoginHook() {}

void MainWindowZazure::changePassword(QString, bool, bool) {
    // The operator settings dialog comes with its own work; the request is
    // kept so the flow can be started from it.
    m_passwordChangeRequested = true;
}

} // namespace zazure::client
