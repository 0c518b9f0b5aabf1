#include "zazure_client_core/ModuleProviders.h"

#include "async/AsyncFunction.h"
#include "zazure_client_core/AuthContext.h"
#include "zazure_client_core/ClientPluginLoader.h"
#include "zazure_client_core/IAdminPreferenceCache.h"
#include "zazure_client_core/IAlertsManager.h"
#include "zazure_client_core/IClientHookRegistry.h"
#include "zazure_client_core/IFilterCacheClientService.h"
#include "zazure_client_core/ITaskRegistry.h"
#include "zazure_client_core/StylesheetLoader.h"
#include "zazure_common/ServerControlService.h"
#include "zazure_common/services/IAuthenticationService.h"
#include "zazure_common/services/ServiceTags.h"

namespace zazure::client::core {

std::shared_ptr<zazure::common::IModuleProvider> ModuleProviders::clientServiceProvider;

CoreModuleProvider::~CoreModuleProvider() = default;

void CoreModuleProvider::operator()(sauce::Binder& binder) {
    using zazure::common::svctag::ServiceProxy;
    binder.bind<tovk::common::AsyncTaskService>()
        .in<sauce::SingletonScope>()
        .to<tovk::common::AsyncTaskService()>();
    binder.bind<zazure::common::ServerControlService>()
        .in<sauce::SingletonScope>()
        .to<zazure::common::ServerControlService()>();
    binder.bind<ClientPluginLoader>().in<sauce::SingletonScope>().to<ClientPluginLoader()>();
    binder.bind<IStylesheetLoader>().in<sauce::SingletonScope>().to<StylesheetLoader()>();
    binder.bind<IClientHookRegistry>().in<sauce::SingletonScope>().to<ClientHookRegistry()>();
    binder.bind<ITaskRegistry>().in<sauce::SingletonScope>().to<TaskRegistry()>();
    // What belongs to one operator's session starts afresh with each session.
    binder.bind<IAuthContext>()
        .in<sauce::SessionScope>()
        .to<AuthContext(sauce::Named<zazure::common::IAuthenticationService, ServiceProxy>)>();
    binder.bind<IAdminPreferenceCache>()
        .in<sauce::SessionScope>()
        .to<AdminPreferenceCache(std::shared_ptr<IAuthContext>,
                                 sauce::Named<zazure::common::IAuthenticationService, ServiceProxy>)>();
    binder.bind<IAlertsManager>().in<sauce::SessionScope>().to<AlertsManager()>();
    binder.bind<IFilterCacheClientService>()
        .in<sauce::SessionScope>()
        .to<FilterCacheClientService()>();
}

} // namespace zazure::client::core
