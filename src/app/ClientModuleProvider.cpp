#include "app/ClientModuleProvider.h"

#include "app/MainWindowZazure.h"
#include "app/ZazureApplication.h"
#include "zazure_client_core/IAdminPreferenceCache.h"
#include "zazure_client_core/IAlertsManager.h"
#include "zazure_client_core/IAuthContext.h"
#include "zazure_client_core/IClientHookRegistry.h"
#include "zazure_client_core/ITaskRegistry.h"
#include "zazure_client_core/ModuleProviders.h"
#include "zazure_client_core/StylesheetLoader.h"
#include "zazure_common/services/IAdditionalAPIService.h"
#include "zazure_common/services/IMonitorAPIService.h"
#include "zazure_common/services/ISettingsAPIService.h"
#include "zazure_common/services/IUploadAPIService.h"
#include "zazure_common/services/ServiceTags.h"

#include <QObject>

#include <utility>

namespace zazure::client {

ClientModuleProvider::~ClientModuleProvider() = default;

void ClientModuleProvider::operator()(sauce::Binder& binder) {
    using zazure::common::svctag::ServiceProxy;
    binder.bind<core::IMainWindow>()
        .in<sauce::SessionScope>()
        .toProvider<MainWindowProvider(
            sauce::Named<zazure::common::IMonitorAPIService, ServiceProxy>,
            sauce::Named<zazure::common::ISettingsAPIService, ServiceProxy>,
            sauce::Named<zazure::common::IAdditionalAPIService, ServiceProxy>,
            sauce::Named<zazure::common::IUploadAPIService, ServiceProxy>,
            std::shared_ptr<core::IStylesheetLoader>, std::shared_ptr<core::IAuthContext>,
            std::shared_ptr<core::IAdminPreferenceCache>, std::shared_ptr<core::IAlertsManager>,
            std::shared_ptr<core::ITaskRegistry>, std::shared_ptr<core::IClientHookRegistry>)>();
}

MainWindowProvider::MainWindowProvider(
    std::shared_ptr<zazure::common::IMonitorAPIService> monitorService,
    std::shared_ptr<zazure::common::ISettingsAPIService> settingsService,
    std::shared_ptr<zazure::common::IAdditionalAPIService> additionalService,
    std::shared_ptr<zazure::common::IUploadAPIService> uploadService,
    std::shared_ptr<core::IStylesheetLoader> stylesheetLoader,
    std::shared_ptr<core::IAuthContext> authContext,
    std::shared_ptr<core::IAdminPreferenceCache> adminPreferenceCache,
    std::shared_ptr<core::IAlertsManager> alertsManager,
    std::shared_ptr<core::ITaskRegistry> taskRegistry,
    std::shared_ptr<core::IClientHookRegistry> hookRegistry)
    : m_monitorService(std::move(monitorService)), m_settingsService(std::move(settingsService)),
      m_additionalService(std::move(additionalService)), m_uploadService(std::move(uploadService)),
      m_stylesheetLoader(std::move(stylesheetLoader)), m_authContext(std::move(authContext)),
      m_adminPreferenceCache(std::move(adminPreferenceCache)),
      m_alertsManager(std::move(alertsManager)), m_taskRegistry(std::move(taskRegistry)),
      m_hookRegistry(std::move(hookRegistry)) {}

MainWindowProvider::~MainWindowProvider() = default;

core::IMainWindow* MainWindowProvider::provide() {
    ZazureApplication* application = ZazureApplication::getInstance();
    QLocale::Language* language = application ? application->getCurrentLanguagePointer() : nullptr;
    bool mustChangePassword = false;
    if (application && application->getLoginDialog())
        mustChangePassword = application->getLoginDialog()->getLoginResponse().mustChangePassword;
    return new MainWindowZazure(m_monitorService, m_settingsService, m_additionalService,
                                m_uploadService, m_stylesheetLoader, m_authContext,
                                m_adminPreferenceCache, m_alertsManager, m_taskRegistry,
                                m_hookRegistry, language, mustChangePassword, nullptr);
}

void MainWindowProvider::dispose(core::IMainWindow* window) {
    if (!window)
        return;
    if (auto* object = dynamic_cast<QObject*>(window))
        object->deleteLater();
}

void initializeModuleProviders() {
    core::ModuleProviders::clientServiceProvider = std::make_shared<ClientModuleProvider>();
}

} // namespace zazure::client
