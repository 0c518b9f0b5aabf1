#pragma once

#include <sauce/sauce.h>

#include <memory>

namespace zazure::common {

// One module of the injector: adds its bindings to the binder.
class IModuleProvider {
public:
    virtual ~IModuleProvider() = default;
    virtual void operator()(sauce::Binder& binder) = 0;
};

// The modules of the libraries below the client core, set at start-up; the
// client core builds its injector from them together with its own modules.
class ModuleProviders {
public:
    static std::shared_ptr<IModuleProvider> remoteModuleProvider;
    static std::shared_ptr<IModuleProvider> apiProxyModuleProvider;
    static std::shared_ptr<IModuleProvider> controlProxyModuleProvider;
    static std::shared_ptr<IModuleProvider> miscProxyModuleProvider;
    static std::shared_ptr<IModuleProvider> persistenceProxyModuleProvider;
};

} // namespace zazure::common
