#pragma once

// Injectors of other origin that serve particular types in place of the
// client's own injector.

#include <map>
#include <memory>
#include <mutex>
#include <typeindex>

namespace sauce {
class Injector;
} // namespace sauce

namespace zazure::common {

class ForeignInjectorRegistry {
public:
    // The injector registered for the type, or null. The flag asks for
    // injectors registered only for exactly this type (false: the client's
    // only use).
    static std::shared_ptr<sauce::Injector> getForeignInjector(const std::type_index& type,
                                                               bool exactOnly);
    static void registerForeignInjector(const std::type_index& type,
                                        std::shared_ptr<sauce::Injector> injector);
    static void unregisterForeignInjector(const std::type_index& type);

private:
    static std::mutex& mutex();
    static std::map<std::type_index, std::shared_ptr<sauce::Injector>>& injectors();
};

} // namespace zazure::common
