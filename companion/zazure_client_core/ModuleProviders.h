#pragma once

#include "zazure_common/services/ModuleProviders.h"

#include <memory>

namespace zazure::client::core {

// The client program's own module (the main window), set at start-up.
class ModuleProviders {
public:
    static std::shared_ptr<zazure::common::IModuleProvider> clientServiceProvider;
};

// The client-core library's bindings: the task service, the server control
// service and the session services of this library.
class CoreModuleProvider : public zazure::common::IModuleProvider {
public:
    ~CoreModuleProvider() override;
    void operator()(sauce::Binder& binder) override;
};

} // namespace zazure::client::core
