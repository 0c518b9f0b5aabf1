#include "zazure_common/ForeignInjectorRegistry.h"

#include <utility>

namespace zazure::common {

std::mutex& ForeignInjectorRegistry::mutex() {
    static std::mutex instance;
    return instance;
}

std::map<std::type_index, std::shared_ptr<sauce::Injector>>& ForeignInjectorRegistry::injectors() {
    static std::map<std::type_index, std::shared_ptr<sauce::Injector>> instance;
    return instance;
}

std::shared_ptr<sauce::Injector> ForeignInjectorRegistry::getForeignInjector(const std::type_index& type,
                                                                            bool) {
    std::lock_guard<std::mutex> lock(mutex());
    const auto found = injectors().find(type);
    return found == injectors().end() ? nullptr : found->second;
}

void ForeignInjectorRegistry::registerForeignInjector(const std::type_index& type,
                                                      std::shared_ptr<sauce::Injector> injector) {
    std::lock_guard<std::mutex> lock(mutex());
    injectors()[type] = std::move(injector);
}

void ForeignInjectorRegistry::unregisterForeignInjector(const std::type_index& type) {
    std::shared_ptr<sauce::Injector> released;
    {
        std::lock_guard<std::mutex> lock(mutex());
        const auto found = injectors().find(type);
        if (found == injectors().end())
            return;
        released = std::move(found->second);
        injectors().erase(found);
    }
}

} // namespace zazure::common
