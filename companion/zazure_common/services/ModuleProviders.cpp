#include "zazure_common/services/ModuleProviders.h"

namespace zazure::common {

std::shared_ptr<IModuleProvider> ModuleProviders::remoteModuleProvider;
std::shared_ptr<IModuleProvider> ModuleProviders::apiProxyModuleProvider;
std::shared_ptr<IModuleProvider> ModuleProviders::controlProxyModuleProvider;
std::shared_ptr<IModuleProvider> ModuleProviders::miscProxyModuleProvider;
std::shared_ptr<IModuleProvider> ModuleProviders::persistenceProxyModuleProvider;

} // namespace zazure::common
