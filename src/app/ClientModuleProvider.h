#pragma once

// The client program's injector module: the session's main window.

#include "zazure_client_core/IMainWindow.h"
#include "zazure_common/services/ModuleProviders.h"

#include <memory>

namespace zazure::common {
class IAdditionalAPIService;
class IMonitorAPIService;
class ISettingsAPIService;
class IUploadAPIService;
} // namespace zazure::common

namespace zazure::client {

namespace core {
class IAdminPreferenceCache;
class IAlertsManager;
class IAuthContext;
class IClientHookRegistry;
class IStylesheetLoader;
class ITaskRegistry;
} // namespace core

// Binds IMainWindow in the session scope to MainWindowProvider.
class ClientModuleProvider : public zazure::common::IModuleProvider {
public:
    ~ClientModuleProvider() override;
    void operator()(sauce::Binder& binder) override;
};

class MainWindowProvider : public sauce::AbstractProvider<core::IMainWindow> {
public:
    MainWindowProvider(std::shared_ptr<zazure::common::IMonitorAPIService> monitorService,
                       std::shared_ptr<zazure::common::ISettingsAPIService> settingsService,
                       std::shared_ptr<zazure::common::IAdditionalAPIService> additionalService,
                       std::shared_ptr<zazure::common::IUploadAPIService> uploadService,
                       std::shared_ptr<core::IStylesheetLoader> stylesheetLoader,
                       std::shared_ptr<core::IAuthContext> authContext,
                       std::shared_ptr<core::IAdminPreferenceCache> adminPreferenceCache,
                       std::shared_ptr<core::IAlertsManager> alertsManager,
                       std::shared_ptr<core::ITaskRegistry> taskRegistry,
                       std::shared_ptr<core::IClientHookRegistry> hookRegistry);
    ~MainWindowProvider() override;

    core::IMainWindow* provide() override;
    // Deferred: the window goes once the current event is done.
    void dispose(core::IMainWindow* window) override;

private:
    std::shared_ptr<zazure::common::IMonitorAPIService> m_monitorService;
    std::shared_ptr<zazure::common::ISettingsAPIService> m_settingsService;
    std::shared_ptr<zazure::common::IAdditionalAPIService> m_additionalService;
    std::shared_ptr<zazure::common::IUploadAPIService> m_uploadService;
    std::shared_ptr<core::IStylesheetLoader> m_stylesheetLoader;
    std::shared_ptr<core::IAuthContext> m_authContext;
    std::shared_ptr<core::IAdminPreferenceCache> m_adminPreferenceCache;
    std::shared_ptr<core::IAlertsManager> m_alertsManager;
    std::shared_ptr<core::ITaskRegistry> m_taskRegistry;
    std::shared_ptr<core::IClientHookRegistry> m_hookRegistry;
};

// Puts a new ClientModuleProvider into the client-core slot.
void initializeModuleProviders();

} // namespace zazure::client
