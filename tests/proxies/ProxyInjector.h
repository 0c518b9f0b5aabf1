#pragma once

// The injector the client builds from the remote layer's five modules, with
// a test module in place of the client core's: it binds the task service and
// the server-control service under their unnamed keys.

#include "remote/ModuleProviders.h"
#include "support/TaskTestSupport.h"
#include "zazure_common/ServerControlService.h"
#include "zazure_common/services/ServiceTags.h"
#include "zazure_remote_common/RemoteServiceBase.h"

#include <sauce/sauce.h>

#include <memory>

namespace zazure::test {

inline sauce::Modules remoteModules() {
    using zazure::common::ModuleProviders;
    sauce::Modules modules;
    for (const auto& slot :
         {ModuleProviders::remoteModuleProvider, ModuleProviders::apiProxyModuleProvider,
          ModuleProviders::controlProxyModuleProvider, ModuleProviders::miscProxyModuleProvider,
          ModuleProviders::persistenceProxyModuleProvider}) {
        modules.add([slot](sauce::Binder& binder) { (*slot)(binder); });
    }
    return modules;
}

inline std::shared_ptr<sauce::Injector>
makeProxyInjector(std::shared_ptr<tovk::common::AsyncTaskService> tasks) {
    zazure::remote::initializeModuleProviders();
    return remoteModules()
        .add([tasks](sauce::Binder& binder) {
            binder.bind<tovk::common::AsyncTaskService>().toInstance(tasks);
            binder.bind<zazure::common::ServerControlService>()
                .in<sauce::SingletonScope>()
                .to<zazure::common::ServerControlService()>();
        })
        .createInjector();
}

template <class I> std::shared_ptr<I> proxyOf(sauce::Injector& injector) {
    return injector.get<sauce::Named<I, zazure::common::svctag::ServiceProxy>>();
}

// What a proxy was built with; the base keeps it to itself.
struct ProxyParts : zazure::remote::RemoteServiceBase {
    static std::shared_ptr<zazure::remote::SignalClient> signalClientOf(const RemoteServiceBase& proxy) {
        return (proxy.*(&ProxyParts::getSignalClient))();
    }
    static std::shared_ptr<tovk::common::AsyncTaskService> taskServiceOf(const RemoteServiceBase& proxy) {
        return (proxy.*(&ProxyParts::getTaskService))();
    }
    static std::shared_ptr<zazure::common::ServerControlService>
    serverControlOf(const RemoteServiceBase& proxy) {
        return (proxy.*(&ProxyParts::getServerControlService))();
    }
};

} // namespace zazure::test
