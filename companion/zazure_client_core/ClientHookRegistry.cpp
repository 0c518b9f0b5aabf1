#include "zazure_client_core/IClientHookRegistry.h"

namespace zazure::client::core {

ClientHookRegistry::~ClientHookRegistry() = default;

void ClientHookRegistry::setLoginDialog(ILoginDialog* dialog) { m_loginDialog = dialog; }

ILoginDialog* ClientHookRegistry::getLoginDialog() const { return m_loginDialog; }

void ClientHookRegistry::setMainWindow(IMainWindow* window) { m_mainWindow = window; }

IMainWindow* ClientHookRegistry::getMainWindow() const { return m_mainWindow; }

} // namespace zazure::client::core
