#pragma once

// The single access point to the client's dependency injector.

#include "zazure_common/ForeignInjectorRegistry.h"
#include "zazure_common/services/ServiceTags.h"

#include "async/ServiceBases.h"

#include <sauce/sauce.h>

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>

namespace zazure::client {

namespace details {

// A server service is reached through its proxy binding, anything else
// through its own type.
template <class T, bool IsClientService = std::is_base_of<tovk::common::IClientService, T>::value>
struct InjectionKey {
    using type = T;
};
template <class T> struct InjectionKey<T, true> {
    using type = sauce::Named<T, zazure::common::svctag::ServiceProxy>;
};

} // namespace details

class InjectorHelper {
public:
    using InjectorFactory = std::function<std::shared_ptr<sauce::Injector>()>;

    // The helper of the process, made at the first call. Its injector comes
    // from the factory when one is given at that call, else from the
    // registered module providers (the common library's slots, the client's
    // module and the client-core module).
    static std::shared_ptr<InjectorHelper> getInstance(InjectorFactory factory = {});
    // Releases the helper and its injector; a later getInstance makes a new one.
    static void resetInstance();

    template <class T> std::shared_ptr<T> inject() {
        using Key = typename details::InjectionKey<T>::type;
        std::shared_ptr<sauce::Injector> injector =
            zazure::common::ForeignInjectorRegistry::getForeignInjector(std::type_index(typeid(T)),
                                                                        false);
        if (!injector)
            injector = m_injector;
        std::shared_ptr<T> instance;
        injector->template inject<Key>(instance, sauce::unnamed());
        return instance;
    }

    void eagerlyInjectSingletonScopeServices();
    void enterSessionScope();
    void exitScope();
    bool isInSession() const;

    std::shared_ptr<sauce::Injector> getInjector() const { return m_injector; }

    explicit InjectorHelper(std::shared_ptr<sauce::Injector> injector);
    ~InjectorHelper();
    InjectorHelper(const InjectorHelper&) = delete;
    InjectorHelper& operator=(const InjectorHelper&) = delete;

private:
    static std::shared_ptr<sauce::Injector> buildFromModuleProviders();

    std::shared_ptr<sauce::Injector> m_injector;
};

} // namespace zazure::client
