#include "zazure_client_core/InjectorHelper.h"

#include "zazure_client_core/ModuleProviders.h"

#include <mutex>
#include <utility>
#include <vector>

namespace zazure::client {

namespace {

std::mutex& instanceMutex() {
    static std::mutex instance;
    return instance;
}

std::shared_ptr<InjectorHelper>& instanceSlot() {
    static std::shared_ptr<InjectorHelper> instance;
    return instance;
}

sauce::Module moduleOf(const std::shared_ptr<zazure::common::IModuleProvider>& provider) {
    if (!provider)
        return {};
    return [provider](sauce::Binder& binder) { (*provider)(binder); };
}

} // namespace

InjectorHelper::InjectorHelper(std::shared_ptr<sauce::Injector> injector)
    : m_injector(std::move(injector)) {}

InjectorHelper::~InjectorHelper() = default;

std::shared_ptr<InjectorHelper> InjectorHelper::getInstance(InjectorFactory factory) {
    std::lock_guard<std::mutex> lock(instanceMutex());
    auto& slot = instanceSlot();
    if (!slot) {
        std::shared_ptr<sauce::Injector> injector = factory ? factory() : buildFromModuleProviders();
        slot = std::make_shared<InjectorHelper>(std::move(injector));
    }
    return slot;
}

void InjectorHelper::resetInstance() {
    std::shared_ptr<InjectorHelper> released;
    {
        std::lock_guard<std::mutex> lock(instanceMutex());
        released = std::move(instanceSlot());
    }
    // The services go outside the lock: their destructors may ask for the helper.
    released.reset();
}

std::shared_ptr<sauce::Injector> InjectorHelper::buildFromModuleProviders() {
    using zazure::common::ModuleProviders;
    std::vector<sauce::Module> modules{
        moduleOf(ModuleProviders::remoteModuleProvider),
        moduleOf(ModuleProviders::apiProxyModuleProvider),
        moduleOf(ModuleProviders::controlProxyModuleProvider),
        moduleOf(ModuleProviders::miscProxyModuleProvider),
        moduleOf(ModuleProviders::persistenceProxyModuleProvider),
        moduleOf(core::ModuleProviders::clientServiceProvider),
        moduleOf(std::make_shared<core::CoreModuleProvider>()),
    };
    return std::make_shared<sauce::Injector>(modules);
}

void InjectorHelper::eagerlyInjectSingletonScopeServices() {
    m_injector->eagerlyInject<sauce::SingletonScope>();
}

void InjectorHelper::enterSessionScope() { m_injector->enter<sauce::SessionScope>(); }

void InjectorHelper::exitScope() { m_injector->exit<sauce::SessionScope>(); }

bool InjectorHelper::isInSession() const { return m_injector->isEntered<sauce::SessionScope>(); }

} // namespace zazure::client
