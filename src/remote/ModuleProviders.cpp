#include "remote/ModuleProviders.h"

#include "remote/proxies/RemoteAccessControlAPIService.h"
#include "remote/proxies/RemoteAdditionalAPIService.h"
#include "remote/proxies/RemoteAdvancedControlAPIService.h"
#include "remote/proxies/RemoteAttendanceAPIService.h"
#include "remote/proxies/RemoteAuthenticationService.h"
#include "remote/proxies/RemoteBackgroundTaskService.h"
#include "remote/proxies/RemoteBenchmarkAPIService.h"
#include "remote/proxies/RemoteDatabaseControlService.h"
#include "remote/proxies/RemoteEmailService.h"
#include "remote/proxies/RemoteEntitySignalService.h"
#include "remote/proxies/RemoteFilterCacheAPIService.h"
#include "remote/proxies/RemoteGetCardService.h"
#include "remote/proxies/RemoteHRAPIService.h"
#include "remote/proxies/RemoteLifecycleService.h"
#include "remote/proxies/RemoteMobileAPIService.h"
#include "remote/proxies/RemoteMonitorAPIService.h"
#include "remote/proxies/RemotePersonalWebAPIService.h"
#include "remote/proxies/RemoteResourceLockService.h"
#include "remote/proxies/RemoteSettingsAPIService.h"
#include "remote/proxies/RemoteSettingsService.h"
#include "remote/proxies/RemoteTerminalAPIService.h"
#include "remote/proxies/RemoteUploadAPIService.h"
#include "remote/proxies/RemoteUploadFileService.h"
#include "remote/proxies/RemoteUsersAPIService.h"
#include "remote/proxies/RemoteVenueAdmissionWebAPIService.h"

#include "zazure_common/ServerControlService.h"
#include "zazure_common/services/ServiceTags.h"
#include "zazure_remote_common/SignalClient.h"

#include <memory>

namespace zazure::remote {

namespace {

// Interface I under the proxy tag, one Proxy per injector, built from the
// three services every proxy takes.
template <class I, class Proxy> void bindProxy(sauce::Binder& binder) {
    binder.bind<I>()
        .template named<zazure::common::svctag::ServiceProxy>()
        .template in<sauce::SingletonScope>()
        .template to<Proxy(std::shared_ptr<tovk::common::AsyncTaskService>,
                           std::shared_ptr<zazure::common::ServerControlService>,
                           std::shared_ptr<SignalClient>)>();
}

} // namespace

RemoteModuleProvider::~RemoteModuleProvider() = default;

void RemoteModuleProvider::operator()(sauce::Binder& binder) {
    binder.bind<SignalClient>().in<sauce::SingletonScope>().to<SignalClient()>();
}

PersistenceProxyModuleProvider::~PersistenceProxyModuleProvider() = default;

void PersistenceProxyModuleProvider::operator()(sauce::Binder& binder) {
    bindProxy<zazure::common::IEntitySignalService, RemoteEntitySignalService>(binder);
}

ControlProxyModuleProvider::~ControlProxyModuleProvider() = default;

void ControlProxyModuleProvider::operator()(sauce::Binder& binder) {
    bindProxy<zazure::common::IDatabaseControlService, RemoteDatabaseControlService>(binder);
}

MiscProxyModuleProvider::~MiscProxyModuleProvider() = default;

void MiscProxyModuleProvider::operator()(sauce::Binder& binder) {
    using namespace zazure::common;
    bindProxy<IAuthenticationService, RemoteAuthenticationService>(binder);
    bindProxy<IBackgroundTaskService, RemoteBackgroundTaskService>(binder);
    bindProxy<IEmailService, RemoteEmailService>(binder);
    bindProxy<IGetCardService, RemoteGetCardService>(binder);
    bindProxy<ILifecycleService, RemoteLifecycleService>(binder);
    bindProxy<IResourceLockService, RemoteResourceLockService>(binder);
    bindProxy<ISettingsService, RemoteSettingsService>(binder);
    bindProxy<IUploadFileService, RemoteUploadFileService>(binder);
}

APIProxyModuleProvider::~APIProxyModuleProvider() = default;

void APIProxyModuleProvider::operator()(sauce::Binder& binder) {
    using namespace zazure::common;
    bindProxy<IAccessControlAPIService, RemoteAccessControlAPIService>(binder);
    bindProxy<IAdditionalAPIService, RemoteAdditionalAPIService>(binder);
    bindProxy<IAdvancedControlAPIService, RemoteAdvancedControlAPIService>(binder);
    bindProxy<IAttendanceAPIService, RemoteAttendanceAPIService>(binder);
    bindProxy<IBenchmarkAPIService, RemoteBenchmarkAPIService>(binder);
    bindProxy<IFilterCacheAPIService, RemoteFilterCacheAPIService>(binder);
    bindProxy<IHRAPIService, RemoteHRAPIService>(binder);
    bindProxy<IMobileAPIService, RemoteMobileAPIService>(binder);
    bindProxy<IMonitorAPIService, RemoteMonitorAPIService>(binder);
    bindProxy<IPersonalWebAPIService, RemotePersonalWebAPIService>(binder);
    bindProxy<ISettingsAPIService, RemoteSettingsAPIService>(binder);
    bindProxy<ITerminalAPIService, RemoteTerminalAPIService>(binder);
    bindProxy<IUploadAPIService, RemoteUploadAPIService>(binder);
    bindProxy<IUsersAPIService, RemoteUsersAPIService>(binder);
    bindProxy<IVenueAdmissionWebAPIService, RemoteVenueAdmissionWebAPIService>(binder);
}

void initializeModuleProviders() {
    using zazure::common::ModuleProviders;
    ModuleProviders::remoteModuleProvider = std::make_shared<RemoteModuleProvider>();
    ModuleProviders::apiProxyModuleProvider = std::make_shared<APIProxyModuleProvider>();
    ModuleProviders::controlProxyModuleProvider = std::make_shared<ControlProxyModuleProvider>();
    ModuleProviders::miscProxyModuleProvider = std::make_shared<MiscProxyModuleProvider>();
    ModuleProviders::persistenceProxyModuleProvider =
        std::make_shared<PersistenceProxyModuleProvider>();
}

} // namespace zazure::remote
